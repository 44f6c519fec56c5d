#include "interface/menu_system.h"

namespace Tovel {

void MenuSystem::Describe(Platform::Type<MenuSystem>& type) {
    // TODO(MenuSystem): describe the stored fields.
}
DEFINE_TYPE(MenuSystem)

} // namespace Tovel
