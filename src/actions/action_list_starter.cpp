/*
 * Turns three scene events into one action: running the chosen scene list or asset. A start event
 * goes straight to RunActionLists when runOnStart is set, while a load event first passes the
 * runOnLoad and sceneLoadCondition checks. An added sub-scene is routed through one of those same
 * two handlers, so both paths obey the same flags. RunActionLists then assigns parameter values,
 * and only afterwards interacts with the list or skips it.
 */
#include "actions/action_list_starter.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_kinds.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "save/save_system.h"

namespace Tovel {

ActionListStarter::ActionListStarter() : actionListSource(ActionListSource::InScene) {}

void ActionListStarter::Describe(Platform::Type<ActionListStarter>& type) {
    FIELDS(type, actionListSource, actionList, actionListAsset, runOnStart, runOnLoad, sceneLoadCondition,
           setParameters, runMultipleTimes, runInstantly);
    METHODS(type, RunActionList);
}
DEFINE_TYPE(ActionListStarter)

void ActionListStarter::OnEnable() {
    EventManager::OnStartScene->Subscribe(this, &ActionListStarter::OnStartScene);
    EventManager::OnAfterChangeScene->Subscribe(this, &ActionListStarter::OnAfterChangeScene);
    EventManager::OnAddSubScene->Subscribe(this, &ActionListStarter::OnAddSubScene);
}

// Mirrors OnEnable: an event added there needs its matching line here, or the handler stays
// subscribed after disabling.
void ActionListStarter::OnDisable() {
    EventManager::OnStartScene->Unsubscribe(this, &ActionListStarter::OnStartScene);
    EventManager::OnAfterChangeScene->Unsubscribe(this, &ActionListStarter::OnAfterChangeScene);
    EventManager::OnAddSubScene->Unsubscribe(this, &ActionListStarter::OnAddSubScene);
}

void ActionListStarter::OnStartScene() {
    if (runOnStart) {
        RunActionLists();
    }
}

// Covers loads only; LoadingGame::No means an ordinary start, which OnStartScene handles.
void ActionListStarter::OnAfterChangeScene(LoadingGame loadingGame) {
    if (loadingGame == LoadingGame::No || !runOnLoad) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // The condition counts only while player switching is allowed; otherwise every load runs the
    // list. With DueToLoadingSave, a JustSwitchingPlayer load returns here, while All lets both
    // kinds through.
    if (settings && settings->playerSwitching == PlayerSwitching::Allow) {
        bool switching = loadingGame == LoadingGame::JustSwitchingPlayer;
        if ((sceneLoadCondition == SceneLoadCondition::DueToLoadingSave && switching) ||
            (sceneLoadCondition == SceneLoadCondition::DueToSwitchingPlayer && !switching)) {
            return;
        }
    }
    RunActionLists();
}

void ActionListStarter::OnAddSubScene(SubScene* subScene) {
    // Reacts only to the sub-scene that holds this object, matched by scene index; -2 stands in
    // when the object has no scene.
    if (!subScene || subScene->SceneIndex() != (GetScene() ? GetScene()->BuildIndex() : -2)) {
        return;
    }
    SaveSystem* save = KickStarter::saveSystem();
    if (save && save->loadingGame() != LoadingGame::No) {
        OnAfterChangeScene(save->loadingGame());
    } else {
        OnStartScene();
    }
}

void ActionListStarter::RunActionList() {
    RunActionLists();
}

// Both conditions are needed to skip: an asset that isn't skippable runs normally even with
// runInstantly set.
void ActionListStarter::RunAsset(ActionListAsset& asset) {
    if (runInstantly && asset.IsSkippable()) {
        VundGame::SkipActionListAsset(&asset);
    } else {
        asset.Interact();
    }
}

void ActionListStarter::RunActionLists() {
    if (actionListSource == ActionListSource::InScene) {
        ActionList* list = actionList.Get();
        if (!list) {
            return;
        }
        // Values must be in place before the list starts. runMultipleTimes is not consulted for
        // scene lists.
        if (setParameters) {
            AssignParameterValues(*list, 0);
        }
        if (runInstantly && list->IsSkippable()) {
            list->Skip(0);
        } else {
            list->Interact();
        }
        return;
    }
    ActionListAsset* asset = actionListAsset.Get();
    if (!asset) {
        return;
    }
    // The runs are started one after another without waiting, so the asset must allow several
    // instances; otherwise nothing runs at all.
    if (setParameters && runMultipleTimes) {
        if (!asset->canRunMultipleInstances) {
            TovelDebug::LogWarning(
                "Cannot set run multiple parameter configurations because the ActionList asset '" +
                    asset->name + " (" + asset->TypeName() +
                    ")' has 'Can run multiple instances?' unchecked.",
                asset);
            return;
        }
        // The bound is inclusive, giving one run more than there are successive sets: two sets
        // mean indices 0, 1 and 2.
        for (int runIndex = 0; runIndex <= static_cast<int>(successiveGUIData.size()); ++runIndex) {
            AssignParameterValues(asset, runIndex);
            RunAsset(*asset);
        }
        return;
    }
    if (setParameters) {
        AssignParameterValues(asset, 0);
    }
    RunAsset(*asset);
}

// Parameter sets are searched even when setParameters is off, and an asset named twice is listed
// twice.
std::vector<ActionListAsset*> ActionListStarter::GetReferencedActionListAssets() const {
    std::vector<ActionListAsset*> found;
    auto collect = [&found](const Parameters& parameters) {
        for (const ActionParameter& parameter : parameters) {
            if (auto* asset = dynamic_cast<ActionListAsset*>(parameter.objectValue.Get())) {
                found.push_back(asset);
            }
        }
    };
    collect(initialGUIData.fromParameters);
    for (const GUIData& data : successiveGUIData) {
        collect(data.fromParameters);
    }
    if (actionListSource == ActionListSource::AssetFile && actionListAsset) {
        found.push_back(actionListAsset.Get());
    }
    return found;
}

} // namespace Tovel
