/*
 * Holds what one scene sets for itself and gets its play going: `OnStart` places the player and
 * then runs the start lists, while `OnLoad` runs just the load list. The scene's own lists go
 * through `RunList`, which picks between an in-scene cutscene and an asset file. Setting a sorting
 * or tint map also tells its followers at once. The static queries at the end answer for the
 * current scene, using its own perspective and movement where they override the settings
 * manager's, and the manager's otherwise.
 */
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
#include "data/inventory/inv_item.h"
#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/save_system.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"
#include "world/follow_sorting_map.h"
#include "world/navigation_manager.h"
#include "world/sorting_map.h"
#include "world/visuals/tint_map.h"

namespace Tovel {

namespace {

// The source alone decides: with `InScene` set, a filled-in asset is ignored, and an empty
// reference for the chosen source runs nothing.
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
           actionListAssetOnStart, actionListAssetOnLoad, actionListAssetOnVarChange, defaultSound, tintMap,
           attributes, overrideVerticalReductionFactor, verticalReductionFactor,
           sharedLayerSeparationDistance, overrideCameraPerspective, cameraPerspective, movingTurning);
    FIELDS(type, defaultPlayerStart, navMesh, sortingMap, navigationMethod, customNavigationClass,
           requiredManagerPackage);
}
DEFINE_TYPE(SceneSettings)

void SceneSettings::OnInitGameEngine() {
    if (NavigationManager* navigation = KickStarter::navigationManager()) {
        navigation->OnAwake(navMesh.Get());
    }
}

void SceneSettings::AssignPlayerStart() {
    SaveSystem* save = KickStarter::saveSystem();
    PlayerStart* start = GetPlayerStart(save ? save->CurrentPlayerID() : 0);
    if (!start) {
        // A scene without a player can do without a start, so the warning is kept for when there
        // is one to place.
        if (KickStarter::player()) {
            TovelDebug::LogWarning("No default PlayerStart was found.  The Player and camera may not be set "
                                   "up correctly until one is defined in the Scene Manager.",
                                   this);
        }
        return;
    }
    start->PlacePlayerAt();
}

PlayerStart* SceneSettings::GetPlayerStart(int playerID) const {
    Platform::Scene* scene = GetScene();
    for (PlayerStart* start : Platform::Runtime::Current().FindComponents<PlayerStart>()) {
        // Starts in other open scenes are passed over. The default is left out of the search,
        // since it could otherwise win over a later start that matches the previous scene; it is
        // returned when no other start matches.
        if (start != defaultPlayerStart.Get() && start->GetScene() == scene &&
            start->MatchesPreviousScene(playerID)) {
            return start;
        }
    }
    return defaultPlayerStart.Get();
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
    // The player is placed first, so that the lists started next run with the player already at
    // the start.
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
    // Stored before the followers are told, as the call hands them no map.
    sortingMap = map;
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->FollowSortingMaps().ForEach(
            [](FollowSortingMap& follower) { follower.UpdateSortingMap(); });
    }
}

void SceneSettings::SetTintMap(TintMap* map) {
    tintMap = map;
    for (FollowTintMap* follower : Platform::Runtime::Current().FindComponents<FollowTintMap>()) {
        follower->ResetTintMap();
    }
}

// Plays in one of three ways. Looping replaces the source's clip and takes precedence over
// `avoidRestarting`. With that flag alone the clip is replaced too, unless it is the one already
// playing, which is left to run on. Otherwise the clip is played as a one-shot and the source's
// own clip stays in place.
void SceneSettings::PlayDefaultSound(Platform::AudioClipAsset* clip, bool doLoop, bool avoidRestarting) {
    if (!clip) {
        return;
    }
    Sound* sound = defaultSound.Get();
    if (!sound) {
        TovelDebug::Log("Cannot play audio '" + clip->name +
                            "' since no Default Sound is defined in the scene - please assign one in the "
                            "Scene Manager.",
                        clip);
        return;
    }
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler && stateHandler->IsPaused() && !sound->playWhilePaused) {
        TovelDebug::LogWarning(
            "Cannot play audio '" + clip->name + "' on Sound '" + sound->Owner().name +
                "' while the game is paused - check 'Play while game paused?' on the Sound "
                "component's Inspector.",
            sound);
    }
    if (!defaultAudioSource) {
        defaultAudioSource = sound->audioSource();
    }
    Platform::AudioSource* source = defaultAudioSource.Get();
    if (!source) {
        // A default sound without an audio source has nothing to play through.
        return;
    }
    if (doLoop) {
        source->clip = clip;
        sound->Play(true);
    } else if (avoidRestarting) {
        if (source->clip.Get() == clip && sound->IsPlaying()) {
            return;
        }
        source->clip = clip;
        sound->Play(false);
    } else {
        sound->SetMaxVolume();
        source->PlayOneShot(clip, 1.0f);
    }
}

// The first attribute with the ID wins, and empty entries are passed over. The pointer stays owned
// by `attributes`, so callers must not delete it.
InvVar* SceneSettings::GetAttribute(int ID) const {
    if (ID < 0) {
        return nullptr;
    }
    for (const auto& attribute : attributes) {
        if (attribute && attribute->id == ID) {
            return attribute.get();
        }
    }
    return nullptr;
}

float SceneSettings::GetVerticalReductionFactor() const {
    if (overrideVerticalReductionFactor) {
        return verticalReductionFactor;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // The scene's own value also serves when there is no settings manager, even without the
    // override.
    return settings ? settings->verticalReductionFactor : verticalReductionFactor;
}

// True only when the scene's choice really differs from the settings. With TwoD in both places a
// different `movingTurning` counts; with ThreeD in both it does not, and the result is false.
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

// Uses the same test as `GetCameraPerspective`, so that the two answers belong together: if the
// scene overrides TwoD with ThreeD, both values are the scene's.
MovingTurning SceneSettings::GetMovingTurning() {
    SceneSettings* scene = KickStarter::sceneSettings();
    if (scene && scene->OverridesCameraPerspective()) {
        return scene->movingTurning;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    return settings ? settings->movingTurning : MovingTurning::WorldSpace;
}

// Engine2D counts as screen space too: together with TwoD it makes both this and `IsEngine2D`
// true, and `IsTopDown` false. The perspective is tested as well because `movingTurning` has a
// value under ThreeD too, where it must not count.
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
