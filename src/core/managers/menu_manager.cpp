#include "core/managers/menu_manager.h"

#include "interface/menus/menu.h"

namespace Tovel {

void MenuManager::Describe(Platform::Type<MenuManager>& type) {
    FIELDS(type, menus, scaleTextEffects);
}
DEFINE_TYPE(MenuManager)

MenuManager::MenuManager() = default;
MenuManager::~MenuManager() = default;

} // namespace Tovel
