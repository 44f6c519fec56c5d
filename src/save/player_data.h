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

    /// Makes the scene the player's current one, and the current one its previous.
    void UpdateCurrentAndShiftPrevious(int sceneIndex, const std::string& sceneName);
};

} // namespace Tovel
