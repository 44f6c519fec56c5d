/*
 * Gates the debug menus while the game runs. On its first frame the switch decides how the menu
 * "DebugMenuInGame" appears and whether it is locked, and the title canvas asks the same flag
 * whether to stay. The hold button keeps a single countdown routine, which a press restarts and a
 * release stops, and fades over to "DebugMenu" when the wait runs out.
 */
#include "game/flow/debugging/debug_setting.h"

#include "core/kick_starter.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/scene/scene_object.h"

namespace Quorrin::Debugging {

void DebugSetting::Describe(Platform::Type<DebugSetting>& type) {
    FIELDS(type, isDebugBuild);
}
DEFINE_TYPE(DebugSetting)

void DebugSetting::OnFirstFrame() {
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("DebugMenuInGame");
    if (!menu) {
        return;
    }
    // Both branches set both fields, so the outcome does not depend on how the menu was authored.
    if (isDebugBuild) {
        menu->appearType = Tovel::AppearType::DuringGameplay;
        menu->isLocked = false;
    } else {
        menu->appearType = Tovel::AppearType::Manual;
        menu->isLocked = true;
    }
}

void DebugButton::Describe(Platform::Type<DebugButton>& type) {
    METHODS(type, StartPress, EndPress);
}
DEFINE_TYPE(DebugButton)

void DebugButton::StartPress() {
    // A second press without a release would otherwise overwrite the handle and leave the older
    // count running, out of reach of EndPress.
    StopRoutine(runningRoutine);
    runningRoutine = StartRoutine(PressCountDownRoutine());
}

void DebugButton::EndPress() {
    StopRoutine(runningRoutine);
    runningRoutine = {};
}

void DebugButton::OnPointerDown(Platform::PointerEventData&) {
    StartPress();
}

void DebugButton::OnPointerUp(Platform::PointerEventData&) {
    EndPress();
}

Platform::Task<> DebugButton::PressCountDownRoutine() {
    // A release after 0.6 seconds stops the routine here, so nothing below runs. The menu is
    // looked up only after the wait, so no raw pointer is held across it.
    co_await Platform::Seconds(HoldSeconds);
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("DebugMenu");
    Tovel::PlayerMenus* menus = Tovel::KickStarter::playerMenus();
    if (menu && menus) {
        menus->CrossFade(menu);
    }
}

void TitleDebugCanvas::Describe(Platform::Type<TitleDebugCanvas>&) {}
DEFINE_TYPE(TitleDebugCanvas)

void TitleDebugCanvas::OnFirstFrame() {
    // Asking for the switch logs when there is none, which a release build may well have: look quietly.
    auto* setting = Platform::Runtime::Current().FindComponent<DebugSetting>();
    // A missing switch counts as a release build.
    if (!setting || !setting->IsDebugBuild()) {
        Owner().Destroy();
    }
}

} // namespace Quorrin::Debugging
