#include "world/navigation_manager.h"

namespace Tovel {

void NavigationManager::Describe(Platform::Type<NavigationManager>& type) {
    // TODO(NavigationManager): describe the stored fields.
}
DEFINE_TYPE(NavigationManager)

void NavigationManager::OnAwake(NavigationMesh* navMesh) {
    // TODO(NavigationManager): reset the navigation engine on the scene's mesh.
    (void)navMesh;
}

} // namespace Tovel
