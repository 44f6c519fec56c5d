/*
 * Keeps the materials a drawn component uses and enters the component in the render service while
 * it is enabled. Slots are filled from the content's list on first need, or set in code, and a
 * flag beside each slot tells whether its material is this renderer's own copy. Both lists must
 * keep the same length, as they are read by the same index.
 */
#include "platform/render/renderer.h"

#include "platform/render/material.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_service.h"

namespace Platform {

void Renderer::Describe(Type<Renderer>& type) {
    FIELDS(type, sortingLayerName, sortingOrder, materials);
}
DEFINE_TYPE(Renderer)

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::TakeAuthoredMaterials() const {
    // Filled slots win over the content's list, so materials set in code are not overwritten.
    if (!slots.empty() || materials.empty()) {
        return;
    }
    for (const Ref<MaterialAsset>& asset : materials) {
        MaterialAsset* source = asset.Get();
        // A missing asset still takes a slot, as null, so later slots keep their index.
        slots.push_back(source ? source->Shared() : nullptr);
    }
    owned.assign(slots.size(), false);
}

Material* Renderer::SharedMaterial() const {
    if (slots.empty() && materials.empty()) {
        return nullptr;
    }
    TakeAuthoredMaterials();
    return slots.empty() ? nullptr : slots.front().get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::SharedMaterials() const {
    TakeAuthoredMaterials();
    return slots;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    TakeAuthoredMaterials();
    if (slots.empty()) {
        slots.resize(1);
        owned.resize(1);
    }
    slots.front() = std::move(material);
    // The material may have other holders, so the next request for an own copy must copy it again.
    owned.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    slots = std::move(list);
    owned.assign(slots.size(), false);
}

void Renderer::SetMaterials(std::vector<Ref<MaterialAsset>> list) {
    materials = std::move(list);
    // Emptied first, because filled slots would keep the new list from being taken.
    slots.clear();
    owned.clear();
    TakeAuthoredMaterials();
}

Material* Renderer::GetMaterial() {
    TakeAuthoredMaterials();
    if (slots.empty() || !slots.front()) {
        return nullptr;
    }
    if (!owned.front()) {
        // Copies the shared material and lets go of it. With two renderers on one material, the
        // first to ask gets a copy and the other keeps the original.
        slots.front() = std::make_shared<Material>(*slots.front());
        owned.front() = true;
    }
    return slots.front().get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    TakeAuthoredMaterials();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot] && !owned[slot]) {
            slots[slot] = std::make_shared<Material>(*slots[slot]);
            owned[slot] = true;
        }
    }
    return slots;
}

void Renderer::PrepareMaterials(const RenderQueue& queue) {
    // Most sprites draw with the default material and have nothing to prepare.
    if (slots.empty() && materials.empty()) {
        return;
    }
    TakeAuthoredMaterials();
    for (const std::shared_ptr<Material>& slot : slots) {
        // Only materials that carry an origin are completed, and empty slots are passed over.
        if (slot && slot->origin) {
            slot->origin->Complete(*slot, queue.DefaultShader());
        }
    }
}

void Renderer::OnEnable() {
    RenderService& service = RenderService::Get();
    // The number is drawn once, so disabling and enabling again keeps the renderer's place in
    // ties.
    if (sequence == 0) {
        sequence = service.NextSequence();
    }
    service.renderers.Add(this);
}

void Renderer::OnDisable() {
    // The service may already be gone, and then there is no list to leave.
    if (RenderService* service = RenderService::Find()) {
        service->renderers.Remove(this);
    }
}

} // namespace Platform
