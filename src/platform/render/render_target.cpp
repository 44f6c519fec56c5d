/*
 * Wraps an OpenGL framebuffer around a colour texture, adds a depth and stencil buffer on request,
 * and copies or reads back the pixels. The calls that create or extend a target, and the target's
 * own pixel read, save the framebuffer binding and put it back, so they can run in the middle of a
 * frame. Binding and the copies change the binding for good: after a copy the window's framebuffer
 * is bound, and a caller must bind its target again before drawing on. A target owns its
 * framebuffer and depth buffer by name, with 0 meaning none, and moving hands those names over.
 */
#include "platform/render/render_target.h"

#include "platform/base/log.h"
#include "platform/render/image.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <utility>

namespace Platform {
namespace {

// Leaves the new framebuffer bound, which the completeness check after it relies on. Callers
// therefore read the old binding before they call this.
GLuint AttachColor(GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}

// Looks at whichever framebuffer is bound now. An incomplete one is only logged, and the caller
// goes on with the target as it is.
void CheckComplete(int width, int height) {
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Render target of {}x{} is incomplete (status 0x{:x})", width, height, status);
    }
}

} // namespace

// The colour texture is declared before the sizes and so is built first, which lets the sizes be
// taken from the texture itself.
RenderTarget::RenderTarget(int width, int height, FilterMode filter)
    : color(Vector2Int{width, height}, filter, WrapMode::Clamp), width(color.Width()),
      height(color.Height()) {
    color.MarkDrawnInto();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    framebuffer = AttachColor(color.Handle());
    CheckComplete(width, height);
    // Starts transparent, cleared by the driver rather than filled from a blank picture; the state that
    // the clear needs is put back as it was.
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // A clear obeys the scissor and the colour mask, so either one left over from earlier drawing
    // would leave part of the new texture undefined.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void RenderTarget::NeedDepth() {
    // A second call costs nothing. Without a framebuffer of its own, the target would bind 0
    // below, which is the window's.
    if (depth != 0 || framebuffer == 0) {
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer);
    depth = buffer;
    CheckComplete(width, height);
    // Cleared whole, the state that the clear needs put back as it was.
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    GLint stencilMask = 0;
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilMask);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Depth and stencil clears obey their write masks: with depth writing off, the new buffer
    // would keep undefined values. The mask 0xff covers all 8 stencil bits.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glStencilMask(static_cast<GLuint>(stencilMask));
    glDepthMask(depthMask);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// The colour member stays empty, so the target owns the framebuffer alone and the caller must keep
// the texture alive while using it.
RenderTarget RenderTarget::Wrapping(const Texture& texture) {
    RenderTarget target;
    target.width = texture.Width();
    target.height = texture.Height();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    target.framebuffer = AttachColor(texture.Handle());
    CheckComplete(target.width, target.height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return target;
}

// Does the constructor's work without the clear, so it suits a caller that writes the pixels
// before reading them.
RenderTarget RenderTarget::ColorOnly(int width, int height, FilterMode filter) {
    RenderTarget target;
    target.color = Texture(Vector2Int{width, height}, filter, WrapMode::Clamp);
    target.color.MarkDrawnInto();
    target.width = target.color.Width();
    target.height = target.color.Height();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    target.framebuffer = AttachColor(target.color.Handle());
    CheckComplete(target.width, target.height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return target;
}

// The source is left with zeros, so its destructor deletes nothing.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : framebuffer(std::exchange(other.framebuffer, 0)), depth(std::exchange(other.depth, 0)),
      color(std::move(other.color)), width(std::exchange(other.width, 0)),
      height(std::exchange(other.height, 0)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // The names held so far are deleted first, as overwriting them would leak the GL objects.
        // The check for self-assignment keeps this from destroying the very target being moved.
        Release();
        framebuffer = std::exchange(other.framebuffer, 0);
        depth = std::exchange(other.depth, 0);
        color = std::move(other.color);
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
    }
    return *this;
}

RenderTarget::~RenderTarget() {
    Release();
}

// Zeroing each name makes a repeated call harmless. The colour texture is not touched here, being
// a member that looks after itself.
void RenderTarget::Release() {
    if (framebuffer != 0) {
        GLuint name = framebuffer;
        glDeleteFramebuffers(1, &name);
        framebuffer = 0;
    }
    if (depth != 0) {
        GLuint name = depth;
        glDeleteRenderbuffers(1, &name);
        depth = 0;
    }
}

// Resets the viewport and scissor along with the binding, since both are context state and would
// otherwise carry over from the last target. A caller that wants a scissor sets it after this
// call.
void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
}

void RenderTarget::BindScreen(Vector2Int drawableSize) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDisable(GL_SCISSOR_TEST);
}

void RenderTarget::CopyToScreen(Vector2Int drawableSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    // Only the part both share is copied, so nothing is scaled: a target of 800x600 on a window of
    // 640x720 copies 640x600 pixels and leaves the window's top 120 rows alone.
    int w = std::min(width, drawableSize.x);
    int h = std::min(height, drawableSize.y);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::CopyArea(const RenderTarget& into, int x, int y, int x1, int y1) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into.framebuffer);
    // A copy is held to the scissor as drawing is.
    glDisable(GL_SCISSOR_TEST);
    // Source and destination corners are equal, so pixels keep their place and size: (2, 3) to (5,
    // 7) copies 3 by 4 pixels.
    glBlitFramebuffer(x, y, x1, y1, x, y, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image RenderTarget::ReadPixels() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The namespace is needed, because the member of the same name hides the free function here.
    Image image = Platform::ReadPixels(0, 0, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

Image ReadPixels(int x, int y, int width, int height) {
    Image image(width, height);
    // With no pixels there is no storage to write into, so GL is not called.
    if (image.Empty()) {
        return image;
    }
    // Rows are packed to multiples of 4 bytes. An RGBA pixel takes 4, so a row of 3 pixels is 12
    // bytes and no padding comes between rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL gives the bottom row first, which is this image's order already.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels().data());
    return image;
}

} // namespace Platform
