/*
 * Decides whether a start point suits the scene a player came from, and puts the active player and
 * the camera there. MatchesPreviousScene applies the player limits first, then compares scenes by
 * name or by index, with the previous scene taken from the scene changer or from the player's own
 * record. PlacePlayerAt does the placing: fade, facing, position, camera, then the event,
 * borrowing the default start's camera when this one has none.
 */
#include "world/characters/player_start.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/scene/scene_object.h"
#include "save/player_data.h"
#include "save/save_system.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <algorithm>

namespace Tovel {

void PlayerStart::Describe(Platform::Type<PlayerStart>& type) {
    FIELDS(type, chooseSceneBy, previousScene, previousSceneName, fadeInOnStart, fadeSpeed, cameraOnStart,
           playerIDs, limitByPlayer, limitByActive);
    METHODS(type, PlacePlayerAt, SetCameraOnStart);
}
DEFINE_TYPE(PlayerStart)

PlayerStart::PlayerStart() : chooseSceneBy(ChooseSceneBy::Number) {}

namespace {

bool PlayerSwitchingAllowed() {
    SettingsManager* settings = KickStarter::settingsManager();
    // Missing settings count as switching not allowed.
    return settings && settings->playerSwitching == PlayerSwitching::Allow;
}

} // namespace

std::string PlayerStart::GetPlayerPreviousSceneName(int playerID) const {
    // Without switching there is one history, the scene changer's. With it, each player may have
    // come from a different scene, so the player's own record is asked, and no record gives an
    // empty name.
    if (!PlayerSwitchingAllowed()) {
        SceneChanger* changer = KickStarter::sceneChanger();
        return changer ? changer->PreviousSceneName() : std::string();
    }
    SaveSystem* saveSystem = KickStarter::saveSystem();
    std::shared_ptr<PlayerData> record = saveSystem ? saveSystem->GetPlayerData(playerID) : nullptr;
    return record ? record->previousSceneName : std::string();
}

int PlayerStart::GetPlayerPreviousSceneIndex(int playerID) const {
    if (!PlayerSwitchingAllowed()) {
        SceneChanger* changer = KickStarter::sceneChanger();
        return changer ? changer->PreviousSceneIndex() : -1;
    }
    SaveSystem* saveSystem = KickStarter::saveSystem();
    std::shared_ptr<PlayerData> record = saveSystem ? saveSystem->GetPlayerData(playerID) : nullptr;
    // Scene numbers that can match start at 0, so -1 stands for an unknown scene.
    return record ? record->previousScene : -1;
}

bool PlayerStart::MatchesPreviousScene(int playerID) const {
    SettingsManager* settings = KickStarter::settingsManager();
    SceneChanger* changer = KickStarter::sceneChanger();
    if (!settings || !changer) {
        return false;
    }
    if (PlayerSwitchingAllowed()) {
        // With the limit on, an empty ID list matches no player.
        if (limitByPlayer && std::find(playerIDs.begin(), playerIDs.end(), playerID) == playerIDs.end()) {
            return false;
        }
        Player* active = KickStarter::player();
        // When there is no active player, every ID counts as inactive.
        bool isActive = active && active->ID == playerID;
        if (limitByActive == PlayerStartActiveOption::InactivePlayersOnly && isActive) {
            return false;
        }
        if (limitByActive == PlayerStartActiveOption::ActivePlayerOnly && !isActive) {
            return false;
        }
    }
    // A start with an empty name or a negative number has no scene to compare and is refused
    // further down.
    bool byName = chooseSceneBy == ChooseSceneBy::Name && !previousSceneName.empty();
    bool byNumber = chooseSceneBy == ChooseSceneBy::Number && previousScene >= 0;
    // The comparison uses the form in which saves refer to scenes. A start set to number 3 is
    // turned into that scene's name when saves hold names, and a start set by name is turned into
    // an index otherwise.
    if (settings->referenceScenesInSave == ChooseSceneBy::Name) {
        if (byName) {
            return GetPlayerPreviousSceneName(playerID) == previousSceneName;
        }
        if (byNumber) {
            return GetPlayerPreviousSceneName(playerID) == changer->IndexToName(previousScene);
        }
        return false;
    }
    if (byName) {
        return GetPlayerPreviousSceneIndex(playerID) == changer->NameToIndex(previousSceneName);
    }
    if (byNumber) {
        return GetPlayerPreviousSceneIndex(playerID) == previousScene;
    }
    return false;
}

void PlayerStart::SetCameraOnStart() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!cameraOnStart || !mainCamera) {
        return;
    }
    // The camera is put in its place before the main camera takes it over; the zero duration makes
    // that a cut.
    cameraOnStart->MoveCameraInstant();
    mainCamera->SetGameCamera(cameraOnStart.Get(), 0.0f, MoveMethod::Linear);
    mainCamera->UpdateLastGameplayCamera();
}

// Without a main camera nothing happens: the player is not moved and no event is raised.
void PlayerStart::PlacePlayerAt() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!mainCamera) {
        return;
    }
    if (fadeInOnStart) {
        mainCamera->FadeIn(fadeSpeed);
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return;
    }
    Player* player = KickStarter::player();
    if (player) {
        player->SetLookDirection(ForwardDirection(), true);
        SceneChanger* changer = KickStarter::sceneChanger();
        // The scene changer may replace the marker's position with another start.
        Platform::Vector3 start = changer ? changer->GetStartPosition(Position()) : Position();
        player->Teleport(SceneSettings::ActInScreenSpace() ? VundGame::GetScreenNavMesh(start) : start);
    }
    // First-person movement views through the player, so the start's camera is not used, and its
    // absence gives no warning.
    if (settings->movementMethod == MovementMethod::FirstPerson) {
        mainCamera->SetFirstPerson();
    } else if (cameraOnStart) {
        SetCameraOnStart();
    } else {
        TovelDebug::LogWarning("PlayerStart '" + Owner().name + "' has no Camera On Start", this);
        SceneSettings* sceneSettings = KickStarter::sceneSettings();
        // The default start lends its camera alone; the player stays at this one.
        PlayerStart* fallback = sceneSettings ? sceneSettings->defaultPlayerStart.Get() : nullptr;
        if (fallback && fallback != this) {
            fallback->SetCameraOnStart();
        }
    }
    if (EventManager* events = KickStarter::eventManager()) {
        // Raised even when there is no player, so listeners can receive null.
        events->Call_OnOccupyPlayerStart(player, this);
    }
}

} // namespace Tovel
