#include "save/player_data.h"

namespace Tovel {

void PlayerData::Describe(Platform::Type<PlayerData>& type) {
    // TODO(PlayerData): the rest of the record's fields.
    FIELDS(type, playerID, currentScene, currentSceneName, previousScene, previousSceneName, openSubScenes,
           openSubSceneNames, inventoryData, playerLocX, playerLocY, playerLocZ, playerRotY, activeDocumentID,
           collectedDocumentData, lastOpenDocumentPagesData, playerObjectivesData);
    FIELDS(type, gameCamera, lastNavCamera, lastNavCamera2, mainCameraLocX, mainCameraLocY, mainCameraLocZ,
           mainCameraRotX, mainCameraRotY, mainCameraRotZ, isSplitScreen, isTopLeftSplit, splitIsVertical,
           splitCameraID, splitAmountMain, splitAmountOther, shakeIntensity, shakeDuration, shakeEffect,
           overlayRectX, overlayRectY, overlayRectWidth, overlayRectHeight);
}

void PlayerData::UpdateCurrentAndShiftPrevious(int sceneIndex, const std::string& sceneName) {
    previousScene = currentScene;
    previousSceneName = currentSceneName;
    currentScene = sceneIndex;
    currentSceneName = sceneName;
}

} // namespace Tovel
