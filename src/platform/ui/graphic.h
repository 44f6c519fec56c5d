#pragma once
/// What a canvas draws: graphics that turn their rectangle into textured quads, and masks that clip what
/// lies below them.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {

class RectTransform;
class Sprite;
class TextureAsset;

/// Which picture a quad samples.
enum class QuadSource : uint8_t { White, Texture, Glyphs };

/// One quad of a graphic, in its rectangle's units.
struct UiQuad {
    Rect rect;
    /// 0..1 from the bottom left.
    Rect uv{0, 0, 1, 1};
    Color color = Color::White();
    QuadSource source = QuadSource::White;
    const TextureAsset* texture = nullptr;
};

/// The base of everything a canvas draws and casts hits against.
class Graphic : public Component {
    DESCRIBED(Graphic, Component)

public:
    /// Kept as given; clamped only when drawn.
    Color color = Color::White();
    /// Off lets hits pass through to what lies behind.
    bool raycastTarget = true;

    /// Multiplies `color` while drawing; a control's press and hover states show through it.
    Color tint = Color::White();

    RectTransform* GetRectTransform() const;
    /// Adds this graphic's quads, in its rectangle's units, with `color` and `tint` applied.
    virtual void Populate(std::vector<UiQuad>& quads) {}
    /// Whether a point in the rectangle's units takes a hit; the whole rectangle by default.
    virtual bool HitsLocal(Vector2 local) const;
    /// The size the graphic would like for its content, for layouts and fitters; 0 where it has none.
    virtual Vector2 PreferredSize() const { return {0.0f, 0.0f}; }

protected:
    Color DrawColor() const { return color * tint; }
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

/// A picture, or a plain colour without one: stretched, cut in nine so its corners keep their size, or
/// filled part way like a progress bar.
class UiImage : public Graphic {
    DESCRIBED(UiImage, Graphic)

public:
    /// White when empty.
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    /// For sliced images: the corners' widths in the sprite's pixels, left, bottom, right and top.
    Vector4 border{0.0f};
    /// Canvas units per sprite pixel, for the corners of a sliced image and the preferred size.
    float pixelsPerUnit = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0 fills from the left or bottom, 1 from the right or top.
    int fillOrigin = 0;
    float fillAmount = 1.0f;

    void Populate(std::vector<UiQuad>& quads) override;
    Vector2 PreferredSize() const override;

private:
    void PopulateSliced(const Rect& rect, const Rect& uv, std::vector<UiQuad>& quads) const;
    void PopulateFilled(const Rect& rect, const Rect& uv, std::vector<UiQuad>& quads) const;
    UiQuad Quad(const Rect& rect, const Rect& uv) const;
    /// The sprite's picture and the part of it shown, 0..1; white and whole without a sprite.
    const TextureAsset* Picture(Rect& uv, Vector2& pixels) const;
};

/// A texture drawn whole over the rectangle, with the part of it shown as coordinates.
class RawImage : public Graphic {
    DESCRIBED(RawImage, Graphic)

public:
    /// White when empty.
    Ref<TextureAsset> texture;
    /// 0..1 from the bottom left; beyond that the texture's wrap mode decides.
    Rect uvRect{0, 0, 1, 1};

    void Populate(std::vector<UiQuad>& quads) override;
};

/// Clips the graphics below its object to its rectangle, and takes no hits for them outside it. Clipping is
/// exact for rectangles that are not turned; a turned mask clips to its bounds.
class Mask final : public Component {
    DESCRIBED(Mask, Component)

public:
    /// Whether the graphic on the mask's own object is drawn too.
    bool showMaskGraphic = true;
};

} // namespace Platform
