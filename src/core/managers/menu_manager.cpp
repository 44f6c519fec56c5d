#include "core/managers/menu_manager.h"

namespace Tovel {

void MenuManager::Describe(Platform::Type<MenuManager>& type) {
    // TODO(MenuManager): describe the stored fields.
}
DEFINE_TYPE(MenuManager)

} // namespace Tovel
