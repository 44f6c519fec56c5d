#pragma once
/// The saved record of one player: the scene it is in and the one before, where it stands and how it
/// moves, what it carries, its camera, whom it follows, and the records of the objects under it. The
/// records stay current while the game runs, so a player can be moved by changing its record alone.

#include "platform/base/math.h"
#include "platform/object/type.h"
#include "save/level_data.h"

#include <string>
#include <vector>

namespace Tovel {

class PlayerStart;

/// How a pending start is chosen when the player next enters its scene.
enum class TeleportPlayerStartMethod : int { SceneDefault, BasedOnPrevious, EnteredHere };

/// Shared by identity between the save system and its callers, so it is held by `std::shared_ptr`.
struct PlayerData {
    static void Describe(Platform::Type<PlayerData>& type);

    int playerID = 0;
    int currentScene = -1;
    std::string currentSceneName;
    int previousScene = -1;
    std::string previousSceneName;
    std::string openSubScenes;
    std::string openSubSceneNames;
    float playerLocX = 0.0f;
    float playerLocY = 0.0f;
    float playerLocZ = 0.0f;
    float playerRotY = 0.0f;
    float playerWalkSpeed = 0.0f;
    float playerRunSpeed = 0.0f;
    std::string playerIdleAnim;
    std::string playerWalkAnim;
    std::string playerTalkAnim;
    std::string playerRunAnim;
    std::string playerWalkSound;
    std::string playerRunSound;
    std::string playerPortraitGraphic;
    std::string playerSpeechLabel;
    int playerDisplayLineID = 0;
    int playerTargetNode = 0;
    int playerPrevNode = 0;
    std::string playerPathData;
    bool playerIsRunning = false;
    bool playerLockedPath = false;
    bool playerLockedPathReversing = false;
    int playerLockedPathType = 0;
    /// Constant IDs of the path followed and the one before; 0 for none.
    int playerActivePath = 0;
    bool playerPathAffectY = false;
    int lastPlayerTargetNode = 0;
    int lastPlayerPrevNode = 0;
    int lastPlayerActivePath = 0;
    bool playerUpLock = false;
    bool playerDownLock = false;
    bool playerLeftlock = false;
    bool playerRightLock = false;
    int playerRunLock = 0;
    bool playerFreeAimLock = false;
    bool playerIgnoreGravity = false;
    bool playerLockDirection = false;
    std::string playerSpriteDirection;
    bool playerLockScale = false;
    float playerSpriteScale = 0.0f;
    bool playerLockSorting = false;
    int playerSortingOrder = 0;
    std::string playerSortingLayer;
    std::string inventoryData;
    bool inCustomCharState = false;
    bool playerLockHotspotHeadTurning = false;
    bool isHeadTurning = false;
    int headTargetID = 0;
    float headTargetX = 0.0f;
    float headTargetY = 0.0f;
    float headTargetZ = 0.0f;

    // The main camera: its cameras by constant ID, its pose, shake and split.
    int gameCamera = 0;
    int lastNavCamera = 0;
    int lastNavCamera2 = 0;
    float mainCameraLocX = 0.0f;
    float mainCameraLocY = 0.0f;
    float mainCameraLocZ = 0.0f;
    float mainCameraRotX = 0.0f;
    float mainCameraRotY = 0.0f;
    float mainCameraRotZ = 0.0f;
    bool isSplitScreen = false;
    bool isTopLeftSplit = false;
    bool splitIsVertical = false;
    int splitCameraID = 0;
    float splitAmountMain = 0.0f;
    float splitAmountOther = 0.0f;
    float shakeIntensity = 0.0f;
    float shakeDuration = 0.0f;
    int shakeEffect = 0;
    float overlayRectX = 0.0f;
    float overlayRectY = 0.0f;
    float overlayRectWidth = 0.0f;
    float overlayRectHeight = 0.0f;

    bool followSortingMap = false;
    int customSortingMapID = 0;
    int activeDocumentID = -1;
    std::string collectedDocumentData;
    std::string lastOpenDocumentPagesData;
    std::string playerObjectivesData;
    int followTargetID = 0;
    bool followTargetIsPlayer = false;
    float followFrequency = 0.0f;
    float followDistance = 0.0f;
    float followDistanceMax = 0.0f;
    bool followFaceWhenIdle = false;
    bool followRandomDirection = false;
    bool followAcrossScenes = false;
    std::string leftHandIKState;
    std::string rightHandIKState;
    std::string spriteDirectionData;
    /// The remember records of the objects under the player.
    std::vector<ScriptData> playerScriptData;
    /// A start still to be taken: 0 none, -1 chosen by the method, else a player start's constant ID.
    int tempPlayerStart = 0;
    TeleportPlayerStartMethod tempTeleportPlayerStartMethod = TeleportPlayerStartMethod::SceneDefault;

    Platform::Vector3 PlayerPosition() const { return {playerLocX, playerLocY, playerLocZ}; }
    Platform::Quaternion PlayerRotation() const;

    /// Makes the scene the player's current one, and the current one its previous, when they differ.
    void UpdateCurrentAndShiftPrevious(int sceneIndex);
    void UpdateCurrentAndShiftPrevious(const std::string& sceneName);
    void UpdateCurrentAndShiftPrevious(int sceneIndex, const std::string& sceneName);
    /// Moves the record to that scene and takes a start there now, when it is the active scene, or when
    /// the player next enters it.
    void UpdatePosition(int newSceneIndex, TeleportPlayerStartMethod method, int playerStartID);
    void UpdatePosition(const std::string& newSceneName, TeleportPlayerStartMethod method, int playerStartID);
    /// Moves the record into the active scene, at the start the method chooses or the one given.
    void UpdatePosition(TeleportPlayerStartMethod method, PlayerStart* playerStart);
    void UpdatePositionFromPlayerStart(PlayerStart* playerStart);
    /// Takes a pending start, as the player enters the loaded scenes.
    void UpdateFromTempPosition(const class Player& sceneInstance);
    void CopyPosition(const PlayerData& other);
    void ClearPathData();

private:
    void OnUpdatePosition(bool inScene, TeleportPlayerStartMethod method, int playerStartID);
};

} // namespace Tovel
