#include "save/player_data.h"

namespace Tovel {

void PlayerData::Describe(Platform::Type<PlayerData>& type) {
    // TODO(PlayerData): the rest of the record's fields.
    FIELDS(type, playerID, currentScene, currentSceneName, previousScene, previousSceneName, openSubScenes,
           openSubSceneNames, inventoryData, playerLocX, playerLocY, playerLocZ, playerRotY, activeDocumentID,
           collectedDocumentData, lastOpenDocumentPagesData, playerObjectivesData);
}

void PlayerData::UpdateCurrentAndShiftPrevious(int sceneIndex, const std::string& sceneName) {
    previousScene = currentScene;
    previousSceneName = currentSceneName;
    currentScene = sceneIndex;
    currentSceneName = sceneName;
}

} // namespace Tovel
