#include "platform/render/render_queue.h"

#include "platform/base/scratch.h"
#include "platform/render/focus_blur.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

RenderQueue::RenderQueue(const RenderService& service, const CameraView& view, SpriteBatcher* batcher)
    : service(service), view(view), forward(Math::Rotate(view.rotation, Math::Forward())), batcher(batcher),
      singleLayer(service.SortingLayers().size() == 1),
      sortByDistance(view.sortMode == TransparencySortMode::Perspective) {}

int RenderQueue::LayerIndex(std::string_view name) const {
    // With one layer every name sorts on it, known or not: no name need be looked up.
    return singleLayer ? 0 : service.SortingLayerIndex(name);
}

float RenderQueue::DepthOf(Vector3 position) const {
    // Once a sprite a frame: written out so that it inlines.
    Vector3 offset = position - view.position;
    if (sortByDistance) {
        return std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    }
    return offset.x * forward.x + offset.y * forward.y + offset.z * forward.z;
}

SpriteSortKey RenderQueue::KeyFor(const Renderer& renderer, Vector3 position) const {
    SpriteSortKey key;
    key.layer = LayerIndex(renderer.sortingLayerName);
    key.order = renderer.sortingOrder;
    key.depth = DepthOf(position);
    key.creation = renderer.DrawSequence();
    // Most scenes have no sorting group, and then no renderer need look for one.
    if (service.sortingGroups.Count() == 0) {
        return key;
    }
    const auto* group = renderer.Owner().GetComponentInParent<SortingGroup>();
    if (!group) {
        return key;
    }
    key.group = group->DrawSequence();
    key.innerLayer = key.layer;
    key.innerOrder = key.order;
    key.innerDepth = key.depth;
    key.layer = LayerIndex(group->sortingLayerName);
    key.order = group->sortingOrder;
    key.depth = DepthOf(group->GetTransform().Position());
    return key;
}

SpriteSortKey RenderQueue::KeyAt(int order, Vector3 position, uint64_t creation) const {
    SpriteSortKey key;
    key.layer = LayerIndex("Default");
    key.order = order;
    key.depth = DepthOf(position);
    key.creation = creation;
    return key;
}

std::shared_ptr<const Shader> RenderQueue::DefaultShader() const {
    return batcher ? batcher->DefaultMaterial().GetShader() : nullptr;
}

void RenderQueue::AddSprite(const SpriteQuad& sprite, bool counted) {
    if (counted) {
        ++sprites;
    }
    if (!batcher) {
        return;
    }
    // A picture of one texel, an even wash, reads the same wherever the blur reaches: drawn sharp, it
    // reads once a pixel rather than seventeen times.
    bool wash = sprite.texture != nullptr && sprite.texture->Size() == Vector2Int{1, 1};
    if (focus != nullptr && sprite.material == nullptr && !sprite.inFocus && !wash) {
        AddOutOfFocus(sprite);
        return;
    }
    batcher->Add(sprite);
}

void RenderQueue::AddOutOfFocus(const SpriteQuad& sprite) {
    // A lens focuses on a plane: what counts is the distance along the axis, whatever the sort mode.
    Vector3 offset = Vector3(sprite.transform[3]) - view.position;
    SpriteQuad blurred = sprite;
    blurred.material = focus->MaterialFor(offset.x * forward.x + offset.y * forward.y + offset.z * forward.z);
    batcher->Add(blurred);
}

void RenderQueue::DrawMesh(Mesh& mesh, const Matrix4x4& model,
                           const std::vector<std::shared_ptr<Material>>& materials) {
    if (!batcher) {
        return;
    }
    // Borrowed from a pool, as every mesh of every frame comes through here.
    Scratch<const Material*> slots;
    for (const auto& material : materials) {
        slots->push_back(material ? material.get() : &batcher->DefaultMaterial());
    }
    // A mesh given no materials at all draws every part with the default one.
    if (materials.empty()) {
        slots->assign(static_cast<size_t>(std::max(mesh.SubMeshCount(), 1)), &batcher->DefaultMaterial());
    }
    meshDrawCalls += batcher->DrawMesh(mesh, view.ViewProjectionMatrix(), model, *slots);
}

} // namespace Platform
