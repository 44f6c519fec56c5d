#include "platform/render/render_types.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"

namespace Platform {

void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<Camera>();
    registry.Add<SpriteRenderer>();
    registry.Add<SortingGroup>();
    registry.Add<MeshRenderer>();
    registry.Add<Light>();
    registry.Add<ParticleSystem>();
    registry.Add<Volume>();
    registry.Add<VolumeProfile>();
    registry.Add<TextureAsset>();
    registry.Add<Sprite>();
    registry.Add<ShaderAsset>();
}

} // namespace Platform
