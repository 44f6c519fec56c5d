#include "interface/player_menus.h"

#include "core/kick_starter.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

void PlayerMenus::Describe(Platform::Type<PlayerMenus>& type) {
    // TODO(PlayerMenus): describe the stored fields.
}
DEFINE_TYPE(PlayerMenus)

void PlayerMenus::OnInitPersistentEngine() {
    // TODO(PlayerMenus): engine-start initialisation.
}

void PlayerMenus::RecalculateAll() {
    if (MainCamera* camera = KickStarter::mainCamera()) {
        camera->RecalculateRects();
        camera->SetCameraRect();
    }
    // TODO(PlayerMenus): recalculate every menu.
}

void PlayerMenus::UpdateLoadingMenus() {
    // TODO(PlayerMenus): update the menus shown while loading.
}

void PlayerMenus::CheckForInput() {
    // TODO(PlayerMenus): menu input.
}

void PlayerMenus::UpdateAllMenus() {
    // TODO(PlayerMenus): update every menu.
}

void PlayerMenus::DrawLoadingMenus() {
    // TODO(PlayerMenus): draw the loading menus.
}

void PlayerMenus::DrawMenus() {
    // TODO(PlayerMenus): draw the menus.
}

bool PlayerMenus::ArePauseMenusOn(const Menu* excluding) {
    // TODO(PlayerMenus): whether a pausing menu is on.
    (void)excluding;
    return false;
}

void PlayerMenus::ShowEnabledOnStartMenus() {
    // TODO(PlayerMenus): turn on the menus that show at start.
}

void PlayerMenus::ClearParents() {
    // TODO(PlayerMenus): detach canvas menus from their parents.
}

void PlayerMenus::ResetInventoryBoxes() {
    // TODO(PlayerMenus): refresh every inventory box.
}

void PlayerMenus::ResetInventoryBoxOffsets() {
    // TODO(PlayerMenus): reset the scroll offset of every inventory box of the defined menus.
}

} // namespace Tovel
