/*
 * Hands a mesh with its transform and materials to the render queue, and keeps enabled lights
 * listed with the render service. The blend shape weights live in the renderer and are copied into
 * the mesh on every `Submit`.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/mesh.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_service.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace Platform {

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    FIELDS(type, blendShapeWeights);
}
DEFINE_TYPE(MeshRenderer)

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

float MeshRenderer::BlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(blendShapeWeights.size())) {
        return 0.0f;
    }
    return blendShapeWeights[static_cast<size_t>(index)];
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) {
        return;
    }
    if (index >= static_cast<int>(blendShapeWeights.size())) {
        // Setting index 3 on an empty list makes four entries, the first three 0.
        blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    blendShapeWeights[static_cast<size_t>(index)] = std::clamp(weight, 0.0f, 100.0f);
}

void MeshRenderer::Submit(RenderQueue& queue) {
    if (!mesh) {
        return;
    }
    if (queue.Drawing()) {
        PrepareMaterials(queue);
    }
    // Writes every shape, including those this renderer has no weight for, so that a shared mesh
    // keeps none of another renderer's weights.
    for (int shape = 0; shape < mesh->BlendShapeCount(); ++shape) {
        mesh->SetBlendShapeWeight(shape, BlendShapeWeight(shape));
    }
    queue.DrawMesh(*mesh, GetTransform().LocalToWorld(), SharedMaterials());
}

void Light::Describe(Type<Light>& type) {
    FIELDS(type, kind, color, intensity, range, spotAngle, cullingMask);
}
DEFINE_TYPE(Light)

Light::Light() = default;
Light::~Light() = default;

void Light::OnEnable() {
    RenderService::Get().lights.Add(this);
}

void Light::OnDisable() {
    // With no service there is no list to leave, so null is simply skipped.
    if (RenderService* service = RenderService::Find()) {
        service->lights.Remove(this);
    }
}

} // namespace Platform
