/*
 * Hands the flow's types to the registry the caller supplies, one Add per type, in a single
 * function. A new component or object type of the flow needs its own line here to be creatable
 * through that registry.
 */
#include "game/flow/flow_types.h"

#include "game/flow/auto_save_controller.h"
#include "game/flow/credit_controller.h"
#include "game/flow/debugging/debug_menu_manager.h"
#include "game/flow/debugging/debug_setting.h"
#include "game/flow/language_setting.h"
#include "game/flow/preload_scene.h"
#include "game/flow/preload_splash.h"
#include "game/flow/result_controller.h"
#include "game/flow/title_buttons.h"
#include "game/flow/title_manager.h"
#include "platform/object/type.h"

namespace Quorrin {

void RegisterFlowTypes(Platform::TypeRegistry& registry) {
    registry.Add<PreLoadScene>();
    registry.Add<PreloadSplash>();
    // This is the component at namespace scope that scales a picture to the screen, not the struct
    // of the same name nested in PreloadSplash.
    registry.Add<SplashImage>();
    registry.Add<SoundPanel>();
    registry.Add<TitleManager>();
    registry.Add<TitleButtonCanvas>();
    registry.Add<CreditButton>();
    registry.Add<LinkButton>();
    registry.Add<ButterflyButton>();
    registry.Add<LanguageSetting>();
    registry.Add<AutoSaveController>();
    registry.Add<CreditController>();
    registry.Add<CreditCarryer>();
    registry.Add<CreditFader>();
    registry.Add<CreditText>();
    registry.Add<ResultController>();
    registry.Add<DiskResult>();
    registry.Add<Debugging::DebugSetting>();
    registry.Add<Debugging::DebugButton>();
    registry.Add<Debugging::TitleDebugCanvas>();
    registry.Add<Debugging::DebugMenuManager>();
    // A data object rather than a component, yet registered in the same way.
    registry.Add<Debugging::PresetData>();
    // The three row types are added but not DebugRow, which only serves as their base.
    registry.Add<Debugging::VariableButton>();
    registry.Add<Debugging::InventoryButton>();
    registry.Add<Debugging::PresetButton>();
}

} // namespace Quorrin
