#include "core/scene_settings.h"

#include "world/navigation/navigation_mesh.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/manager_package.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "world/follow_sorting_map.h"
#include "world/navigation_manager.h"
#include "world/sorting_map.h"

namespace Tovel {

namespace {

void RunList(ActionListSource source, Cutscene* cutscene, ActionListAsset* asset) {
    if (source == ActionListSource::AssetFile && asset) {
        asset->Interact();
    } else if (source == ActionListSource::InScene && cutscene) {
        cutscene->Interact();
    }
}

} // namespace

void SceneSettings::Describe(Platform::Type<SceneSettings>& type) {
    FIELDS(type, actionListSource, cutsceneOnStart, cutsceneOnLoad, cutsceneOnVarChange,
           actionListAssetOnStart, actionListAssetOnLoad, actionListAssetOnVarChange,
           overrideVerticalReductionFactor, verticalReductionFactor, sharedLayerSeparationDistance,
           overrideCameraPerspective, cameraPerspective, movingTurning);
    FIELDS(type, navMesh, sortingMap, navigationMethod, customNavigationClass, requiredManagerPackage);
}
DEFINE_TYPE(SceneSettings)

void SceneSettings::OnInitGameEngine() {
    if (NavigationManager* navigation = KickStarter::navigationManager()) {
        navigation->OnAwake(navMesh.Get());
    }
}

void SceneSettings::AssignPlayerStart() {
    // TODO(PlayerStart): GetPlayerStart for the current player, and PlacePlayerAt; without one, and with
    // an active player, the warning "No default PlayerStart was found.  The Player and camera may not be
    // set up correctly until one is defined in the Scene Manager.".
}

void SceneSettings::PlayStartCutscene() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->PlayGlobalOnStart();
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnStartScene();
    }
    RunList(actionListSource, cutsceneOnStart.Get(), actionListAssetOnStart.Get());
}

void SceneSettings::OnStart() {
    AssignPlayerStart();
    PlayStartCutscene();
}

void SceneSettings::OnLoad() {
    RunList(actionListSource, cutsceneOnLoad.Get(), actionListAssetOnLoad.Get());
}

void SceneSettings::PlayVariableChangeCutscene() {
    RunList(actionListSource, cutsceneOnVarChange.Get(), actionListAssetOnVarChange.Get());
}

void SceneSettings::SetSortingMap(SortingMap* map) {
    sortingMap = map;
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->FollowSortingMaps().ForEach(
            [](FollowSortingMap& follower) { follower.UpdateSortingMap(); });
    }
}

float SceneSettings::GetVerticalReductionFactor() const {
    if (overrideVerticalReductionFactor) {
        return verticalReductionFactor;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return settings ? settings->verticalReductionFactor : verticalReductionFactor;
}

bool SceneSettings::OverridesCameraPerspective() const {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!overrideCameraPerspective || !settings) {
        return false;
    }
    if (cameraPerspective != settings->cameraPerspective) {
        return true;
    }
    return cameraPerspective == CameraPerspective::TwoD && movingTurning != settings->movingTurning;
}

CameraPerspective SceneSettings::GetCameraPerspective() {
    SceneSettings* scene = KickStarter::sceneSettings();
    if (scene && scene->OverridesCameraPerspective()) {
        return scene->cameraPerspective;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return settings ? settings->cameraPerspective : CameraPerspective::ThreeD;
}

MovingTurning SceneSettings::GetMovingTurning() {
    SceneSettings* scene = KickStarter::sceneSettings();
    if (scene && scene->OverridesCameraPerspective()) {
        return scene->movingTurning;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return settings ? settings->movingTurning : MovingTurning::WorldSpace;
}

bool SceneSettings::ActInScreenSpace() {
    MovingTurning plane = GetMovingTurning();
    return (plane == MovingTurning::ScreenSpace || plane == MovingTurning::Engine2D) &&
           GetCameraPerspective() == CameraPerspective::TwoD;
}

bool SceneSettings::IsEngine2D() {
    return GetMovingTurning() == MovingTurning::Engine2D && GetCameraPerspective() == CameraPerspective::TwoD;
}

bool SceneSettings::IsTopDown() {
    return GetMovingTurning() == MovingTurning::TopDown && GetCameraPerspective() == CameraPerspective::TwoD;
}

} // namespace Tovel
