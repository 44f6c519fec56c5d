#pragma once
/// Where pictures are drawn: the screen or an offscreen framebuffer, and reading their pixels back.

#include "platform/base/math.h"
#include "platform/render/texture.h"

#include <cstdint>

namespace Platform {

class Image;

/// An offscreen framebuffer with a colour texture, and a depth buffer once drawing asks for one: a picture
/// that only sprites and copies reach never needs it, and it costs as much memory as the colour does.
/// Drawing goes to it while bound.
class RenderTarget {
public:
    RenderTarget(int width, int height, FilterMode filter = FilterMode::Bilinear);
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    /// A framebuffer over an existing texture, without depth, for reading it back.
    static RenderTarget Wrapping(const Texture& texture);
    /// A target with a colour texture alone, for keeping a copy of pictures drawn elsewhere. Its pixels are
    /// undefined until written.
    static RenderTarget ColorOnly(int width, int height, FilterMode filter);

    /// Sends drawing here, over the whole target.
    void Bind() const;
    /// Gives the target its depth buffer if it has none, at the far plane throughout, as a clear leaves
    /// it: with no depth buffer nothing has written depth. Keeps the framebuffer bound as it was.
    void NeedDepth();
    bool HasDepth() const { return depth != 0; }
    /// Sends drawing to the screen again, over `drawableSize` pixels.
    static void BindScreen(Vector2Int drawableSize);

    /// Copies the picture onto the window's pixels, one to one from the bottom left.
    void CopyToScreen(Vector2Int drawableSize) const;
    /// Copies the pixels from (`x`, `y`) to (`x1`, `y1`), the ends excluded, into the same place of `into`.
    /// Leaves no target bound for drawing.
    void CopyArea(const RenderTarget& into, int x, int y, int x1, int y1) const;
    /// The picture drawn so far.
    Image ReadPixels() const;
    const Texture& ColorTexture() const { return color; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    RenderTarget() = default;
    void Release();

    uint32_t framebuffer = 0;
    uint32_t depth = 0;
    Texture color;
    int width = 0;
    int height = 0;
};

/// Reads a rectangle of the framebuffer being drawn to, in pixels from the bottom left. On the screen
/// this is the picture of the frame so far, so reading before presenting gives the finished frame.
Image ReadPixels(int x, int y, int width, int height);

} // namespace Platform
