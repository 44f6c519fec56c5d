/*
 * Turns a camera's rectangle into GL state: rounds it to whole pixels, sets the viewport and
 * scissor to it, then clears the buffers the camera asks for. The scissor test is left on, which
 * holds later drawing to the same pixels.
 */
#include "platform/render/camera_view.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace Platform {

void BeginCamera(const CameraView& camera, const Rect* within) {
    Rect rect = camera.PixelRect();
    auto x = static_cast<GLint>(std::lround(rect.x));
    auto y = static_cast<GLint>(std::lround(rect.y));
    auto width = static_cast<GLsizei>(std::lround(rect.width));
    auto height = static_cast<GLsizei>(std::lround(rect.height));
    glViewport(x, y, width, height);
    // Clearing fills the whole framebuffer unless held to the camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    if (within != nullptr) {
        auto x0 = std::max(x, static_cast<GLint>(within->xMin()));
        auto y0 = std::max(y, static_cast<GLint>(within->yMin()));
        auto x1 = std::min(x + width, static_cast<GLint>(within->xMax()));
        auto y1 = std::min(y + height, static_cast<GLint>(within->yMax()));
        // Where the two rectangles miss each other, say x0 = 150 and x1 = 100, the size is held at
        // 0: GL refuses a negative size and would keep the previous scissor.
        glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
        glScissor(x, y, width, height);
    }
    // A depth clear obeys the depth mask, so writes left off by earlier drawing would leave old
    // depths in place.
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
    case CameraClear::SolidColor:
    case CameraClear::Skybox:
        glClearColor(Math::Clamp01(camera.background.r), Math::Clamp01(camera.background.g),
                     Math::Clamp01(camera.background.b), Math::Clamp01(camera.background.a));
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }
}

} // namespace Platform
