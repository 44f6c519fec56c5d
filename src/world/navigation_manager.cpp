#include "world/navigation_manager.h"

namespace Tovel {

void NavigationManager::Describe(Platform::Type<NavigationManager>& type) {
    // TODO(NavigationManager): describe the stored fields.
}
DEFINE_TYPE(NavigationManager)

} // namespace Tovel
