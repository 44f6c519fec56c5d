#include "platform/render/renderer.h"

#include "platform/render/material.h"
#include "platform/render/render_service.h"

namespace Platform {

void Renderer::Describe(Type<Renderer>& type) {
    FIELDS(type, sortingLayerName, sortingOrder);
}
DEFINE_TYPE(Renderer)

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Material* Renderer::SharedMaterial() const {
    return materials.empty() ? nullptr : materials.front().get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) {
        materials.resize(1);
        owned.resize(1);
    }
    materials.front() = std::move(material);
    owned.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    owned.assign(materials.size(), false);
}

Material* Renderer::GetMaterial() {
    if (materials.empty() || !materials.front()) {
        return nullptr;
    }
    if (!owned.front()) {
        materials.front() = std::make_shared<Material>(*materials.front());
        owned.front() = true;
    }
    return materials.front().get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        if (materials[slot] && !owned[slot]) {
            materials[slot] = std::make_shared<Material>(*materials[slot]);
            owned[slot] = true;
        }
    }
    return materials;
}

void Renderer::OnEnable() {
    RenderService& service = RenderService::Get();
    if (sequence == 0) {
        sequence = service.NextSequence();
    }
    service.renderers.Add(this);
}

void Renderer::OnDisable() {
    if (RenderService* service = RenderService::Find()) {
        service->renderers.Remove(this);
    }
}

} // namespace Platform
