#include "platform/ui/graphic.h"

#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Platform {

void Graphic::Describe(Type<Graphic>& type) {
    FIELDS(type, color, raycastTarget);
}
DEFINE_TYPE(Graphic)

void UiImage::Describe(Type<UiImage>& type) {
    FIELDS(type, sprite, type, border, pixelsPerUnit, fillMethod, fillOrigin, fillAmount);
}
DEFINE_TYPE(UiImage)

void RawImage::Describe(Type<RawImage>& type) {
    FIELDS(type, texture, uvRect);
}
DEFINE_TYPE(RawImage)

void Mask::Describe(Type<Mask>& type) {
    FIELDS(type, showMaskGraphic);
}
DEFINE_TYPE(Mask)

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

bool Graphic::HitsLocal(Vector2 local) const {
    const RectTransform* rect = GetRectTransform();
    return rect && rect->GetRect().Contains(local);
}

const TextureAsset* UiImage::Picture(Rect& uv, Vector2& pixels) const {
    uv = {0, 0, 1, 1};
    pixels = {1.0f, 1.0f};
    const Sprite* shown = sprite.Get();
    if (!shown) {
        return nullptr;
    }
    Rect bounds;
    const TextureAsset* picture = shown->Geometry(bounds, uv);
    if (picture) {
        pixels = {uv.width * static_cast<float>(picture->Width()),
                  uv.height * static_cast<float>(picture->Height())};
    }
    return picture;
}

UiQuad UiImage::Quad(const Rect& rect, const Rect& uv) const {
    UiQuad quad;
    quad.rect = rect;
    quad.uv = uv;
    quad.color = DrawColor();
    Rect unused;
    Vector2 pixels;
    quad.texture = Picture(unused, pixels);
    quad.source = quad.texture ? QuadSource::Texture : QuadSource::White;
    return quad;
}

void UiImage::Populate(std::vector<UiQuad>& quads) {
    const RectTransform* transform = GetRectTransform();
    if (!transform) {
        return;
    }
    Rect rect = transform->GetRect();
    Rect uv;
    Vector2 pixels;
    Picture(uv, pixels);
    switch (type) {
    case ImageType::Simple:
        quads.push_back(Quad(rect, uv));
        break;
    case ImageType::Sliced:
        PopulateSliced(rect, uv, quads);
        break;
    case ImageType::Filled:
        PopulateFilled(rect, uv, quads);
        break;
    }
}

Vector2 UiImage::PreferredSize() const {
    Rect uv;
    Vector2 pixels;
    if (!Picture(uv, pixels)) {
        return {0.0f, 0.0f};
    }
    return pixels * pixelsPerUnit;
}

void UiImage::PopulateSliced(const Rect& rect, const Rect& uvRect, std::vector<UiQuad>& quads) const {
    Rect whole;
    Vector2 pixels;
    Picture(whole, pixels);
    // Texture pixels per unit of coordinates, so borders in pixels become coordinates.
    Vector2 texels = pixels / Vector2{uvRect.width != 0.0f ? uvRect.width : 1.0f,
                                      uvRect.height != 0.0f ? uvRect.height : 1.0f};
    // Corners in canvas units; they shrink together when the rectangle is smaller than both of them.
    Vector2 low{border.x * pixelsPerUnit, border.y * pixelsPerUnit};
    Vector2 high{border.z * pixelsPerUnit, border.w * pixelsPerUnit};
    for (int axis = 0; axis < 2; ++axis) {
        float total = low[axis] + high[axis];
        float room = rect.size()[axis];
        if (total > room && total > 0.0f) {
            float shrink = room / total;
            low[axis] *= shrink;
            high[axis] *= shrink;
        }
    }
    float xs[4] = {rect.xMin(), rect.xMin() + low.x, rect.xMax() - high.x, rect.xMax()};
    float ys[4] = {rect.yMin(), rect.yMin() + low.y, rect.yMax() - high.y, rect.yMax()};
    float us[4] = {uvRect.xMin(), uvRect.xMin() + border.x / texels.x, uvRect.xMax() - border.z / texels.x,
                   uvRect.xMax()};
    float vs[4] = {uvRect.yMin(), uvRect.yMin() + border.y / texels.y, uvRect.yMax() - border.w / texels.y,
                   uvRect.yMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Rect piece = Rect::MinMax(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            if (piece.width <= 0.0f || piece.height <= 0.0f) {
                continue;
            }
            quads.push_back(Quad(piece, Rect::MinMax(us[column], vs[row], us[column + 1], vs[row + 1])));
        }
    }
}

void UiImage::PopulateFilled(const Rect& rect, const Rect& uvRect, std::vector<UiQuad>& quads) const {
    float amount = Math::Clamp01(fillAmount);
    if (amount <= 0.0f) {
        return;
    }
    Rect piece = rect;
    Rect uv = uvRect;
    if (fillMethod == FillMethod::Horizontal) {
        piece.width *= amount;
        uv.width *= amount;
        if (fillOrigin == 1) {
            piece.x = rect.xMax() - piece.width;
            uv.x = uvRect.xMax() - uv.width;
        }
    } else {
        piece.height *= amount;
        uv.height *= amount;
        if (fillOrigin == 1) {
            piece.y = rect.yMax() - piece.height;
            uv.y = uvRect.yMax() - uv.height;
        }
    }
    quads.push_back(Quad(piece, uv));
}

void RawImage::Populate(std::vector<UiQuad>& quads) {
    const RectTransform* transform = GetRectTransform();
    if (!transform) {
        return;
    }
    UiQuad quad;
    quad.rect = transform->GetRect();
    quad.uv = uvRect;
    quad.color = DrawColor();
    quad.texture = texture.Get();
    quad.source = quad.texture ? QuadSource::Texture : QuadSource::White;
    quads.push_back(quad);
}

} // namespace Platform
