#include "platform/render/sprite_renderer.h"

#include "platform/render/render_assets.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_service.h"
#include "platform/scene/transform.h"

namespace Platform {
namespace {

/// Points the texture rectangle `uv` (0..1 over the whole picture) into a GPU copy that holds only `part`
/// of it. The quad stays whole: past the part the copy's edge, a clear texel, is read, as the clear
/// texels there were, so a blur across the edge draws as before. False for an empty part.
bool PointIntoPart(const Rect& part, const TextureAsset& picture, Rect& uv) {
    float width = static_cast<float>(picture.Width());
    float height = static_cast<float>(picture.Height());
    if (part.width == width && part.height == height) {
        return true;
    }
    if (part.width <= 0.0f || part.height <= 0.0f) {
        return false;
    }
    uv = {(uv.x * width - part.x) / part.width, (uv.y * height - part.y) / part.height,
          uv.width * width / part.width, uv.height * height / part.height};
    return true;
}

/// The smallest world-space rectangle in x and y around `local` under `transform`.
Rect WorldRect(const Transform& transform, const Rect& local) {
    Vector3 first = transform.TransformPoint({local.xMin(), local.yMin(), 0});
    Vector2 low(first);
    Vector2 high(first);
    for (Vector2 corner :
         {local.max(), Vector2(local.xMin(), local.yMax()), Vector2(local.xMax(), local.yMin())}) {
        Vector2 world(transform.TransformPoint({corner, 0}));
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

} // namespace

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    FIELDS(type, sprite, color, flipX, flipY, alwaysInFocus);
}
DEFINE_TYPE(SpriteRenderer)

Rect SpriteRenderer::LocalBounds() const {
    const Sprite* shown = sprite.Get();
    return shown ? shown->Bounds() : Rect{0, 0, 0, 0};
}

Rect SpriteRenderer::WorldBounds() const {
    return WorldRect(GetTransform(), LocalBounds());
}

Rect SpriteRenderer::LocalFilledBounds() const {
    const Sprite* shown = sprite.Get();
    if (!shown) {
        return {0, 0, 0, 0};
    }
    Rect part = shown->FilledBounds();
    // A flip turns the picture over inside the quad, whose place stays.
    Rect quad = shown->Bounds();
    float xMin = flipX ? quad.xMin() + quad.xMax() - part.xMax() : part.xMin();
    float yMin = flipY ? quad.yMin() + quad.yMax() - part.yMax() : part.yMin();
    return {xMin, yMin, part.width, part.height};
}

Rect SpriteRenderer::FilledWorldBounds() const {
    return WorldRect(GetTransform(), LocalFilledBounds());
}

void SpriteRenderer::Submit(RenderQueue& queue) {
    const Sprite* shown = sprite.Get();
    if (!shown) {
        return;
    }
    Rect bounds;
    Rect uv;
    const TextureAsset* picture = shown->Geometry(bounds, uv);
    if (!picture) {
        return;
    }
    // Under the default material a clear tint changes no pixel. An animation that shows one of its frames
    // by the tints of several renderers would otherwise spend a draw call on every hidden frame.
    if (!(color.a > 0.0f) && SharedMaterial() == nullptr) {
        return;
    }
    bool drawing = queue.Drawing();
    PicturePiece whole;
    std::span<const PicturePiece> pieces(&whole, 1);
    if (drawing) {
        PrepareMaterials(queue);
        const Material* material = SharedMaterial();
        // A blurred sprite is drawn from its pieces too: the focus shader measures its reach on the screen,
        // and past a piece's clear rim it reads that rim clamped, as clear as what lay there.
        if (material != nullptr && material->blend == BlendMode::Opaque) {
            whole.texture = &picture->Gpu();
        } else {
            // Every sprite shader carries the picture's alpha, so clear texels leave the screen as it was.
            pieces = picture->GpuPieces();
        }
    }
    const Matrix4x4& world = GetTransform().LocalToWorld();
    // Built in one go, so that the key is written where it stays rather than copied there.
    SpriteQuad quad{.key = queue.KeyFor(*this, Vector3(world[3])),
                    .transform = world,
                    .rect = bounds,
                    .color = color,
                    .material = SharedMaterial(),
                    .inFocus = alwaysInFocus};
    bool first = true;
    for (const PicturePiece& piece : pieces) {
        quad.uv = uv;
        if (piece.texture != whole.texture && !PointIntoPart(piece.part, *picture, quad.uv)) {
            continue;
        }
        if (flipX) {
            quad.uv = {quad.uv.xMax(), quad.uv.y, -quad.uv.width, quad.uv.height};
        }
        if (flipY) {
            quad.uv = {quad.uv.x, quad.uv.yMax(), quad.uv.width, -quad.uv.height};
        }
        quad.texture = piece.texture;
        // Each piece is a quad over the whole sprite, drawn one after another: they colour pixels apart.
        queue.AddSprite(quad, first);
        first = false;
    }
}

void SortingGroup::Describe(Type<SortingGroup>& type) {
    FIELDS(type, sortingLayerName, sortingOrder);
}
DEFINE_TYPE(SortingGroup)

SortingGroup::SortingGroup() = default;
SortingGroup::~SortingGroup() = default;

void SortingGroup::OnEnable() {
    RenderService& service = RenderService::Get();
    if (sequence == 0) {
        sequence = service.NextSequence();
    }
    service.sortingGroups.Add(this);
}

void SortingGroup::OnDisable() {
    if (RenderService* service = RenderService::Find()) {
        service->sortingGroups.Remove(this);
    }
}

} // namespace Platform
