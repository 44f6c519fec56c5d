// Sprites: a rectangle of a picture with its pivot and scale, and where it lies and what it shows of the
// picture once drawn.
#include "platform/render/render_assets.h"

#include <algorithm>

namespace Platform {

// Derives a sprite's geometry from one pixel rectangle of its texture. Scaled by pixelsPerUnit and
// shifted by the pivot, that rectangle gives the local bounds; divided by the texture's size, it
// gives the texture coordinates. The public methods resolve the texture reference once and hand
// the pointer to the helpers that do the sums.
void Sprite::Describe(Type<Sprite>& type) {
    FIELDS(type, texture, rect, pivot, pixelsPerUnit);
}
DEFINE_TYPE(Sprite)

Rect Sprite::PixelRect() const {
    return PixelRectOf(texture.Get());
}

Rect Sprite::Bounds() const {
    return BoundsOf(texture.Get());
}

Rect Sprite::TextureRect() const {
    return TextureRectOf(texture.Get());
}

// Narrows the bounds to where the picture's filled part meets the sprite's rectangle. With a 200
// by 100 rectangle at the origin, a centred pivot and 100 pixels per unit, x runs from -1 to 1; a
// part filled from pixel 50 to 150 narrows it to -0.5 to 0.5.
Rect Sprite::FilledBounds() const {
    const TextureAsset* picture = texture.Get();
    Rect bounds = BoundsOf(picture);
    if (!picture) {
        return bounds;
    }
    Rect pixels = PixelRectOf(picture);
    Rect shown = picture->FilledPart();
    float xMin = std::max(shown.xMin(), pixels.xMin());
    float yMin = std::max(shown.yMin(), pixels.yMin());
    float xMax = std::min(shown.xMax(), pixels.xMax());
    float yMax = std::min(shown.yMax(), pixels.yMax());
    // Rectangles that merely touch count as apart, and the result is then an empty rectangle at
    // the origin, not at the sprite's corner.
    if (xMin >= xMax || yMin >= yMax) {
        return {0, 0, 0, 0};
    }
    float unit = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
    return Rect::MinMax(
        bounds.xMin() + (xMin - pixels.xMin()) * unit, bounds.yMin() + (yMin - pixels.yMin()) * unit,
        bounds.xMin() + (xMax - pixels.xMin()) * unit, bounds.yMin() + (yMax - pixels.yMin()) * unit);
}

// Repeats the sums of BoundsOf and TextureRectOf, so a change to either must be made here too.
// Both outputs are set even when the result is null.
const TextureAsset* Sprite::Geometry(Rect& bounds, Rect& textureRect) const {
    const TextureAsset* picture = texture.Get();
    if (!picture) {
        bounds = BoundsOf(nullptr);
        textureRect = TextureRectOf(nullptr);
        return nullptr;
    }
    // Once a sprite a frame, so the pixel rectangle is worked out once for both answers.
    Rect pixels = PixelRectOf(picture);
    float unit = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
    bounds = {-pivot.x * pixels.width * unit, -pivot.y * pixels.height * unit, pixels.width * unit,
              pixels.height * unit};
    float width = static_cast<float>(picture->Width());
    float height = static_cast<float>(picture->Height());
    textureRect = width == 0.0f || height == 0.0f ? Rect{0, 0, 1, 1}
                                                  : Rect{pixels.x / width, pixels.y / height,
                                                         pixels.width / width, pixels.height / height};
    return picture;
}

Rect Sprite::PixelRectOf(const TextureAsset* picture) const {
    // A rectangle with both sides positive is used as it stands, without a texture and without
    // clamping to the picture; otherwise the whole picture counts.
    if (rect.width > 0.0f && rect.height > 0.0f) {
        return rect;
    }
    if (!picture) {
        return {0, 0, 0, 0};
    }
    return {0, 0, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
}

Rect Sprite::BoundsOf(const TextureAsset* picture) const {
    Rect pixels = PixelRectOf(picture);
    // A scale of zero or less shrinks the bounds to nothing instead of dividing by it.
    float unit = pixelsPerUnit > 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
    float width = pixels.width * unit;
    float height = pixels.height * unit;
    // The pivot is a fraction of the size: 64 by 32 pixels at 16 per unit is 4 by 2, and a pivot
    // of (0.5, 0) starts it at x -2, y 0.
    return {-pivot.x * width, -pivot.y * height, width, height};
}

Rect Sprite::TextureRectOf(const TextureAsset* picture) const {
    // With no size to divide by, the full 0 to 1 range stands in.
    if (!picture || picture->Width() == 0 || picture->Height() == 0) {
        return {0, 0, 1, 1};
    }
    Rect pixels = PixelRectOf(picture);
    float width = static_cast<float>(picture->Width());
    float height = static_cast<float>(picture->Height());
    return {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

} // namespace Platform
