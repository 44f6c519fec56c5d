#include "core/scene_settings.h"
#include "world/navigation/navigation_mesh.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "world/navigation_manager.h"

namespace Tovel {

void SceneSettings::Describe(Platform::Type<SceneSettings>& type) {
    FIELDS(type, actionListSource, overrideVerticalReductionFactor, verticalReductionFactor,
           sharedLayerSeparationDistance, overrideCameraPerspective, cameraPerspective, movingTurning);
    FIELDS(type, navMesh, navigationMethod, customNavigationClass);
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
    // TODO(ActionList): interact with the scene's start list or asset, as `actionListSource` says.
}

void SceneSettings::OnStart() {
    AssignPlayerStart();
    PlayStartCutscene();
}

void SceneSettings::OnLoad() {
    // TODO(ActionList): interact with the scene's on-load list or asset, as `actionListSource` says.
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
