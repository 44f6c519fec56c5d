/*
 * Lists the fields of the game-wide save record for its type description, so that code working
 * from that description can reach them.
 */
#include "save/main_data.h"

namespace Tovel {

void MainData::Describe(Platform::Type<MainData>& type) {
    // The list is written by hand: a field added to MainData stays out of the description until it
    // is named here too.
    FIELDS(type, currentPlayerID, timeScale, previousSceneIndex, previousSceneName, runtimeVariablesData,
           customTokenData, menuLockData, menuVisibilityData, menuElementVisibilityData, menuJournalData,
           activeArrows, activeConversation, selectedInventoryID, isGivingItem, cursorIsOff, inputIsOff,
           interactionIsOff, menuIsOff, movementIsOff, cameraIsOff, triggerIsOff, playerIsOff,
           canKeyboardControlMenusDuringGameplay, toggleCursorState, musicQueueData, lastMusicQueueData,
           musicTimeSamples, lastMusicTimeSamples, oldMusicTimeSamples, ambienceQueueData,
           lastAmbienceQueueData, ambienceTimeSamples, lastAmbienceTimeSamples, oldAmbienceTimeSamples,
           movementMethod, activeAssetLists, activeInputsData, spokenLinesData, globalObjectivesData,
           persistentScriptData);
}

} // namespace Tovel
