#pragma once
/// Keeps the stored state of every visited scene in memory, so that a scene the player returns to is as
/// they left it. A scene's record is rebuilt whenever it is left, closed or saved, and applied whenever it
/// opens again; the list is the second half of every save file. The remember records of persistent
/// objects and of the objects under a player use the same record text, kept in the main and player
/// records.

#include "platform/scene/component.h"
#include "save/level_data.h"

#include <set>
#include <string>
#include <vector>

namespace Platform {
class Scene;
}

namespace Tovel {

class Player;
class SubScene;
struct MainData;
struct PlayerData;

class LevelStorage : public Platform::Component {
    DESCRIBED(LevelStorage, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void ClearAllLevelData();
    void ClearLevelData(int sceneIndex);
    void ClearLevelData(const std::string& sceneName);
    /// Forgets the main scene's record, so that a reset scene starts as authored.
    void ClearCurrentLevelData();
    /// Drops every entry of that ID from the main scene's record.
    void RemoveDataFromCurrentLevelData(int constantID);

    /// The first record of the main scene, or of the scene given; null when it has none.
    SingleLevelData* GetLevelData();
    SingleLevelData* GetLevelData(int sceneNumber);
    SingleLevelData* GetLevelData(const std::string& sceneName);

    /// Stores the main scene, then each open sub-scene in the order they were opened.
    void StoreAllOpenLevelData();
    void StoreCurrentLevelData();
    void StoreSubSceneData(SubScene& subScene);
    /// Applies the scene's record, when it has one.
    void ReturnCurrentLevelData();
    void ReturnSubSceneData(SubScene& subScene);

    /// The remember records of the objects under the player.
    PlayerData& SavePlayerData(Player& player, PlayerData& playerData);
    void LoadPlayerData(Player& player, const PlayerData& playerData);
    /// The remember records of persistent objects that are not players, menu canvases included.
    MainData& SavePersistentData(MainData& mainData);
    void LoadPersistentData(const MainData& mainData);

    /// Adds every constant ID that a stored record names.
    void CollectStoredIDs(std::set<int>& ids) const;

    /// One record per stored scene, in the order first stored.
    std::vector<SingleLevelData> allLevelData;

private:
    void SaveSceneData(SubScene* subScene);
    void LoadSceneData(const SingleLevelData& levelData, SubScene* subScene);
    static std::vector<TransformData> PopulateTransformData(const Platform::Scene* scene);
    static std::vector<ScriptData> PopulateScriptData(const Platform::Scene* scene);
    static void UnloadTransformData(const std::vector<TransformData>& allTransformData,
                                    Platform::Scene* scene);
    static void UnloadScriptData(const std::vector<ScriptData>& allScriptData, const Platform::Scene* scene);
    /// The scene's records by the settings' way of telling scenes apart: by name or by build index.
    SingleLevelData* Find(int sceneNumber, const std::string& sceneName);
};

} // namespace Tovel
