#include "core/managers/menu_manager.h"

namespace Tovel {

void MenuManager::Describe(Platform::Type<MenuManager>& type) {
    FIELDS(type, scaleTextEffects);
}
DEFINE_TYPE(MenuManager)

} // namespace Tovel
