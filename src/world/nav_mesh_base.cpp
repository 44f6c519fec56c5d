#include "world/nav_mesh_base.h"

namespace Tovel {

void NavMeshBase::Describe(Platform::Type<NavMeshBase>&) {
    // TODO(NavMeshBase): describe the stored fields.
}
DEFINE_TYPE(NavMeshBase)

void NavMeshBase::IgnoreNavMeshCollisions() {
    // TODO(NavMeshBase): ignore collisions between the mesh and the colliders of the loaded scenes.
}

} // namespace Tovel
