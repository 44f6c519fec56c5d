#include "interface/player_menus.h"

namespace Tovel {

void PlayerMenus::Describe(Platform::Type<PlayerMenus>& type) {
    // TODO(PlayerMenus): describe the stored fields.
}
DEFINE_TYPE(PlayerMenus)

void PlayerMenus::OnInitPersistentEngine() {
    // TODO(PlayerMenus): engine-start initialisation.
}

} // namespace Tovel
