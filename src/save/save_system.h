#pragma once
/// Saves and loads games, and owns the save records: the global record and one record per player. At
/// every scene start it hands the scene its stored state, and after a load the loaded records.

#include "platform/scene/component.h"
#include "save/main_data.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

struct GVar;
class InvCollection;
struct PlayerData;
struct PlayerTemplateEntry;
enum class VariableLocation;

/// What the next scene start restores.
enum class LoadingGame : int { No, InSameScene, InNewScene, JustSwitchingPlayer };
/// The phase of a save, load or import that a notification reports.
enum class FileAccessState : int { Before, After, Fail };

/// One slot's file.
struct SaveFile {
    int saveID = 0;
    // TODO(SaveFile): the label, profile, file name, time stamp and screenshot.
};

class SaveSystem : public Platform::Component {
    DESCRIBED(SaveSystem, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    /// The scene-start hand-over, once before each main scene's first frame.
    void InitAfterLoad();

    int CurrentPlayerID() const { return mainData.currentPlayerID; }
    void SetCurrentPlayerID(int value) { mainData.currentPlayerID = value; }
    void SetInitialPlayerID();
    /// The record of that player, or null.
    std::shared_ptr<PlayerData> GetPlayerData(int playerID) const;
    /// The record of that player, made empty when there is none yet.
    std::shared_ptr<PlayerData> GetOrCreatePlayerData(int playerID);

    LoadingGame loadingGame() const { return _loadingGame; }
    void SetLoadingGame(LoadingGame value) { _loadingGame = value; }

    void SpawnAllPlayers();
    void SpawnFollowingPlayers();
    /// Spawns or finds the entry's player and, when asked, makes it the active one.
    void SpawnInScene(PlayerTemplateEntry& entry, bool makeActive);
    void ClearAllData();
    void SaveNonPlayerData(bool includeSceneData);
    void SaveCurrentPlayerData();
    /// Restores the live game from the current save record.
    void ReturnMainData();

    // The variables data string.
    static std::string CreateVariablesData(const std::vector<std::shared_ptr<GVar>>& vars, bool isOptionsData,
                                           VariableLocation location);
    static std::shared_ptr<std::vector<std::shared_ptr<GVar>>>
    UnloadVariablesData(const std::string& data, bool updateExistingVars,
                        std::vector<std::shared_ptr<GVar>>* existingVars, bool fromOptions = false);
    static void AssignVariables(const std::string* runtimeVariablesData, bool fromOptions = false);

    // Player inventories and objectives kept in the records of players other than the active one.
    void AssignItemsToPlayer(const InvCollection& collection, int playerID);
    /// The live inventory for the active player; for another, a collection read from its record.
    std::shared_ptr<InvCollection> GetItemsFromPlayer(int playerID);
    void AssignObjectivesToPlayer(const std::string& dataString, int playerID);

    MainData mainData;
    bool isTakingSaveScreenshot = false;

private:
    void RestoreLoadedGame();
    void RestoreSwitchedPlayer(PlayerData* record);

    std::vector<std::shared_ptr<PlayerData>> playerData;
    LoadingGame _loadingGame = LoadingGame::No;
};

} // namespace Tovel
