/*
 * Describes the menu asset's fields and brings its keyboard flags into line with the input method,
 * once per asset.
 */
#include "core/managers/menu_manager.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "interface/menus/menu.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

void MenuManager::Describe(Platform::Type<MenuManager>& type) {
    FIELDS(type, uiNavigationTemplate, menus, globalDepth, pauseTexture, scaleTextEffects,
           keyboardControlWhenPaused, keyboardControlWhenCutscene, keyboardControlWhenDialogOptions,
           autoSelectValidRaycasts, horizontalInputAxis, verticalInputAxis, hasUpgraded);
}
DEFINE_TYPE(MenuManager)

MenuManager::MenuManager() = default;
// Defined here, where `Menu` is complete, because destroying the `unique_ptr` list needs the full
// type.
MenuManager::~MenuManager() = default;

void MenuManager::Upgrade() {
    SettingsManager* settings = KickStarter::settingsManager();
    // With no settings the flag stays unset, so a later call can still do the work.
    if (!settings || hasUpgraded) {
        return;
    }
    bool keys = settings->inputMethod == InputMethod::KeyboardOrController;
    keyboardControlWhenPaused = keys;
    keyboardControlWhenDialogOptions = keys;
    hasUpgraded = true;
}

} // namespace Tovel
