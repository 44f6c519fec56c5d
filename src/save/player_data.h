#pragma once
/// The saved record of one player: where it is, what it carries, and its camera.

#include "platform/object/type.h"

#include <string>

namespace Tovel {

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
    std::string inventoryData;
    float playerLocX = 0.0f;
    float playerLocY = 0.0f;
    float playerLocZ = 0.0f;
    float playerRotY = 0.0f;
    int activeDocumentID = -1;
    std::string collectedDocumentData;
    std::string lastOpenDocumentPagesData;
    std::string playerObjectivesData;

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

    /// Makes the scene the player's current one, and the current one its previous.
    void UpdateCurrentAndShiftPrevious(int sceneIndex, const std::string& sceneName);
};

} // namespace Tovel
