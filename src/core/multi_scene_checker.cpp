/*
 * Starts the framework in a main scene and turns a scene opened on top of another into a
 * sub-scene. Creation checks the managers, starts the hub and holds saves; the first frame then
 * passes control to the save system's scene start. `runStart` links these steps: it is set at
 * creation, cleared on the first frame, and tells destruction whether the hold is still this
 * object's to release. Enabling and disabling bind the hub to the state handler and undo that.
 */
#include "core/multi_scene_checker.h"

#include "core/engine_version_handler.h"
#include "core/kick_starter.h"
#include "core/managers/actions_manager.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/menu_manager.h"
#include "core/managers/references.h"
#include "core/managers/scene_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "core/state_handler.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/save_system.h"

namespace Tovel {

void MultiSceneChecker::Describe(Platform::Type<MultiSceneChecker>& type) {
    // Before every other component, for creation and for the first frame.
    type.ExecutionOrder(-10000);
}
DEFINE_TYPE(MultiSceneChecker)

void MultiSceneChecker::OnCreate() {
    // Only the active scene runs the start-up. For another scene the `SubScene` goes on a new
    // object and is given this checker, and `runStart` stays false, so `OnFirstFrame` does
    // nothing.
    if (!EngineVersionHandler::ObjectIsInActiveScene(&Owner(), true)) {
        Platform::SceneObject& object = Platform::SceneObject::Create("SubScene");
        object.AddComponent<SubScene>().Initialise(*this);
        return;
    }
    // The managers are tested before the hub starts; if one is missing, neither the hub nor the
    // save hold is begun.
    if (TestManagerPresence()) {
        if (KickStarter* hub = GetComponent<KickStarter>()) {
            hub->Initialise();
        }
        runStart = true;
        HoldSavesUntilRestored(true);
    }
}

void MultiSceneChecker::HoldSavesUntilRestored(bool hold) {
    // A save made before the scene's stored state is back would store the scene unrestored over the good
    // record; the scene start, which restores it, lets saves go on.
    SaveSystem* saveSystem = KickStarter::saveSystem();
    SettingsManager* settings = KickStarter::settingsManager();
    // The loading scene never reaches `InitAfterLoad`, so a hold taken there would have nothing to
    // end it.
    if (saveSystem && settings && !settings->IsInLoadingScene()) {
        saveSystem->HoldSaves(hold);
    }
}

void MultiSceneChecker::OnDestroy() {
    if (runStart) {
        // Gone before its first frame: its start will never let saves go on.
        HoldSavesUntilRestored(false);
    }
}

void MultiSceneChecker::OnEnable() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler && EngineVersionHandler::ObjectIsInActiveScene(&Owner(), true)) {
        stateHandler->Register(GetComponent<KickStarter>());
    }
}

void MultiSceneChecker::OnDisable() {
    // There is no active-scene test here as in `OnEnable`, because another scene may have become
    // the active one since then.
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Unregister(GetComponent<KickStarter>());
    }
}

void MultiSceneChecker::OnFirstFrame() {
    if (!runStart) {
        return;
    }
    // Cleared before the early returns, so the start is tried once and `OnDestroy` no longer
    // releases the hold.
    runStart = false;
    SaveSystem* saveSystem = KickStarter::saveSystem();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!EngineVersionHandler::ObjectIsInActiveScene(&Owner(), true) || !settings || !saveSystem) {
        // `InitAfterLoad` will not run on this path, so the hold from `OnCreate` is released here.
        HoldSavesUntilRestored(false);
        return;
    }
    if (settings->IsInLoadingScene()) {
        TovelDebug::Log("Bypassing regular Tovel startup because the current scene is the 'Loading' scene.");
        return;
    }
    saveSystem->InitAfterLoad();
}

bool MultiSceneChecker::TestManagerPresence() {
    References* references = VundGame::GetReferences();
    if (!references) {
        TovelDebug::LogError("No References object found. Please set one using the main Tovelkit window");
        return false;
    }
    std::vector<std::string> missing;
    // Gathers the names instead of stopping at the first gap: with Speech and Menu unassigned, the
    // single error lists "Speech, Menu".
    auto check = [&missing](bool present, const char* name) {
        if (!present) {
            missing.emplace_back(name);
        }
    };
    check(bool(references->sceneManager), "Scene");
    check(bool(references->settingsManager), "Settings");
    check(bool(references->actionsManager), "Actions");
    check(bool(references->variablesManager), "Variables");
    check(bool(references->inventoryManager), "Inventory");
    check(bool(references->speechManager), "Speech");
    check(bool(references->cursorManager), "Cursor");
    check(bool(references->menuManager), "Menu");
    if (missing.empty()) {
        return true;
    }
    TovelDebug::LogError(
        "Unassigned Tovel Manager(s): " + Platform::Text::Join(missing, ", ") +
        " - all Managers must be assigned in the Tovel Game Editor window for Tovel to initialise");
    return false;
}

MultiSceneChecker* MultiSceneChecker::GetSceneInstance(const Platform::Scene& scene) {
    return EngineVersionHandler::GetSceneInstance<MultiSceneChecker>(scene);
}

} // namespace Tovel
