// A player record's own moves: the scene it is in, and the start it takes there.

#include "save/player_data.h"

#include "core/kick_starter.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "world/cameras/camera.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"

namespace Tovel {

// Only the turn about the vertical axis is stored, so pitch and roll come back as zero.
Platform::Quaternion PlayerData::PlayerRotation() const {
    return Platform::Math::Euler(0.0f, playerRotY, 0.0f);
}

// The shift happens only on a real change, so repeating a move to the same scene does not
// overwrite where the player came from. With current 3 and previous 1, a call with 3 changes
// nothing, while a call with 5 leaves current 5 and previous 3.
void PlayerData::UpdateCurrentAndShiftPrevious(int sceneIndex) {
    if (sceneIndex != currentScene) {
        previousScene = currentScene;
        currentScene = sceneIndex;
    }
}

// Same rule for the name pair. Index and name are tracked separately: updating one pair leaves the
// other as it was.
void PlayerData::UpdateCurrentAndShiftPrevious(const std::string& sceneName) {
    if (sceneName != currentSceneName) {
        previousSceneName = currentSceneName;
        currentSceneName = sceneName;
    }
}

void PlayerData::UpdateCurrentAndShiftPrevious(int sceneIndex, const std::string& sceneName) {
    UpdateCurrentAndShiftPrevious(sceneIndex);
    UpdateCurrentAndShiftPrevious(sceneName);
}

// The record's scene is updated first, whether or not that scene is the loaded one; the comparison
// then decides if the start can be read now or must wait.
void PlayerData::UpdatePosition(int newSceneIndex, TeleportPlayerStartMethod method, int playerStartID) {
    UpdateCurrentAndShiftPrevious(newSceneIndex);
    OnUpdatePosition(newSceneIndex == SceneChanger::CurrentSceneIndex(), method, playerStartID);
}

void PlayerData::UpdatePosition(const std::string& newSceneName, TeleportPlayerStartMethod method,
                                int playerStartID) {
    UpdateCurrentAndShiftPrevious(newSceneName);
    OnUpdatePosition(newSceneName == SceneChanger::CurrentSceneName(), method, playerStartID);
}

namespace {

// Returns null when there are no scene settings, when the method is none of the three, or when
// EnteredHere comes with ID 0, which stands for no start given.
PlayerStart* StartByMethod(TeleportPlayerStartMethod method, int playerID, int playerStartID) {
    SceneSettings* sceneSettings = KickStarter::sceneSettings();
    switch (method) {
    case TeleportPlayerStartMethod::SceneDefault:
        return sceneSettings ? sceneSettings->defaultPlayerStart.Get() : nullptr;
    case TeleportPlayerStartMethod::BasedOnPrevious:
        return sceneSettings ? sceneSettings->GetPlayerStart(playerID) : nullptr;
    case TeleportPlayerStartMethod::EnteredHere:
        return playerStartID != 0 ? ConstantID::GetComponent<PlayerStart>(playerStartID) : nullptr;
    }
    return nullptr;
}

} // namespace

// tempPlayerStart tells UpdateFromTempPosition what is pending: 0 is nothing, -1 is a start still
// to be chosen by the stored method, and other values are the constant ID of the start. So
// SceneDefault for another scene stores -1, EnteredHere with 25 stores 25, and EnteredHere with 0
// leaves nothing pending.
void PlayerData::OnUpdatePosition(bool inScene, TeleportPlayerStartMethod method, int playerStartID) {
    tempPlayerStart = 0;
    if (!inScene) {
        // Taken when the player next enters that scene.
        tempPlayerStart = method == TeleportPlayerStartMethod::EnteredHere ? playerStartID : -1;
        // The method must be kept with the ID, since -1 alone does not say which start to pick.
        tempTeleportPlayerStartMethod = method;
        return;
    }
    if (PlayerStart* start = StartByMethod(method, playerID, playerStartID)) {
        UpdatePositionFromPlayerStart(start);
        return;
    }
    if (method == TeleportPlayerStartMethod::EnteredHere && playerStartID != 0) {
        TovelDebug::LogWarning("Cannot find PlayerStart with Constant ID = " + std::to_string(playerStartID) +
                               " for Player ID = " + std::to_string(playerID) + " in the current scene.");
    } else {
        TovelDebug::LogWarning("Cannot find suitable PlayerStart for Player ID = " +
                               std::to_string(playerID) + " in the current scene");
    }
}

// The given start counts only for EnteredHere; other methods replace it with their own choice. If
// the result is null, the scene is still updated and any pending start dropped, but the
// coordinates stay.
void PlayerData::UpdatePosition(TeleportPlayerStartMethod method, PlayerStart* playerStart) {
    UpdateCurrentAndShiftPrevious(SceneChanger::CurrentSceneIndex(), SceneChanger::CurrentSceneName());
    tempPlayerStart = 0;
    if (method != TeleportPlayerStartMethod::EnteredHere) {
        playerStart = StartByMethod(method, playerID, 0);
    }
    UpdatePositionFromPlayerStart(playerStart);
}

// A null start changes nothing, not even tempPlayerStart, so a pending start that was not found
// stays pending for a later call.
void PlayerData::UpdatePositionFromPlayerStart(PlayerStart* playerStart) {
    if (!playerStart) {
        return;
    }
    tempPlayerStart = 0;
    Platform::Vector3 position = playerStart->GetTransform().Position();
    playerLocX = position.x;
    playerLocY = position.y;
    playerLocZ = position.z;
    playerRotY = playerStart->ForwardAngle();
    // Cleared before the search so that the early returns below leave no camera from the previous
    // place in the record.
    gameCamera = 0;
    _Camera* camera = playerStart->cameraOnStart.Get();
    // A start without its own camera borrows the one on the scene's default start, when there is
    // one.
    if (!camera) {
        SceneSettings* sceneSettings = KickStarter::sceneSettings();
        PlayerStart* fallback = sceneSettings ? sceneSettings->defaultPlayerStart.Get() : nullptr;
        camera = fallback ? fallback->cameraOnStart.Get() : nullptr;
    }
    if (!camera) {
        TovelDebug::LogWarning("Cannot set Player ID = " + std::to_string(playerID) +
                               "'s active camera because PlayerStart " + playerStart->Owner().name +
                               " has no Camera On Start with a ConstantID component.");
        return;
    }
    // The record holds the camera by constant ID rather than by pointer, so a camera without that
    // component cannot be recorded.
    auto* identity = camera->Owner().GetComponent<ConstantID>();
    if (!identity) {
        TovelDebug::LogWarning("Cannot set Player ID = " + std::to_string(playerID) +
                               "'s active camera because " + camera->Owner().name +
                               " has no ConstantID component.");
        return;
    }
    gameCamera = identity->constantID;
}

void PlayerData::UpdateFromTempPosition(const Player& sceneInstance) {
    if (tempPlayerStart == 0) {
        return;
    }
    PlayerStart* start = nullptr;
    if (tempTeleportPlayerStartMethod == TeleportPlayerStartMethod::EnteredHere) {
        // The lookup is given the scene of the player instance itself.
        const Platform::Scene* scene = sceneInstance.Owner().GetScene();
        start = ConstantID::GetComponent<PlayerStart>(tempPlayerStart, scene, true);
    } else {
        start = StartByMethod(tempTeleportPlayerStartMethod, playerID, 0);
    }
    UpdatePositionFromPlayerStart(start);
}

// The scene goes through the shifting update, so this record's previous scene becomes the one it
// was in itself, not the other record's previous one. The camera is not copied, and a pending
// start is dropped so it cannot later override the copied place.
void PlayerData::CopyPosition(const PlayerData& other) {
    UpdateCurrentAndShiftPrevious(other.currentScene, other.currentSceneName);
    playerLocX = other.playerLocX;
    playerLocY = other.playerLocY;
    playerLocZ = other.playerLocZ;
    playerRotY = other.playerRotY;
    tempPlayerStart = 0;
    gameCamera = 0;
}

void PlayerData::ClearPathData() {
    playerPathData.clear();
    playerActivePath = 0;
    lastPlayerActivePath = 0;
}

} // namespace Tovel
