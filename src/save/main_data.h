#pragma once
/// The global part of a saved game: what belongs to the game as a whole rather than to one player or one
/// scene. Each service writes its own fields when a save is made and reads them back on load. Fields that
/// nothing wrote keep the empty value of their type.

#include "platform/object/type.h"
#include "save/level_data.h"

#include <string>
#include <vector>

namespace Tovel {

struct MainData {
    static void Describe(Platform::Type<MainData>& type);

    /// Also live: the number of the active player throughout play.
    int currentPlayerID = 0;
    float timeScale = 0.0f;
    int previousSceneIndex = 0;
    std::string previousSceneName;
    std::string runtimeVariablesData;
    std::string customTokenData;
    std::string menuLockData;
    std::string menuVisibilityData;
    std::string menuElementVisibilityData;
    std::string menuJournalData;
    int activeArrows = 0;
    int activeConversation = 0;
    int selectedInventoryID = 0;
    bool isGivingItem = false;
    bool cursorIsOff = false;
    bool inputIsOff = false;
    bool interactionIsOff = false;
    bool menuIsOff = false;
    bool movementIsOff = false;
    bool cameraIsOff = false;
    bool triggerIsOff = false;
    bool playerIsOff = false;
    bool canKeyboardControlMenusDuringGameplay = false;
    /// Never written, so 0 in every file the game makes.
    int toggleCursorState = 0;
    std::string musicQueueData;
    std::string lastMusicQueueData;
    int musicTimeSamples = 0;
    int lastMusicTimeSamples = 0;
    std::string oldMusicTimeSamples;
    std::string ambienceQueueData;
    std::string lastAmbienceQueueData;
    int ambienceTimeSamples = 0;
    int lastAmbienceTimeSamples = 0;
    std::string oldAmbienceTimeSamples;
    int movementMethod = 0;
    std::string activeAssetLists;
    std::string activeInputsData;
    std::string spokenLinesData;
    std::string globalObjectivesData;
    /// The remember records of persistent objects that are not players.
    std::vector<ScriptData> persistentScriptData;
};

} // namespace Tovel
