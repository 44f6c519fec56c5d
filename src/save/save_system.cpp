#include "save/save_system.h"

#include "core/asset_loader.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "interface/player_input.h"
#include "interface/player_menus.h"
#include "save/level_storage.h"
#include "save/player_data.h"
#include "save/player_template_entry.h"
#include "world/cameras/main_camera.h"

namespace Tovel {

void SaveSystem::Describe(Platform::Type<SaveSystem>&) {}
DEFINE_TYPE(SaveSystem)

void SaveSystem::OnInitPersistentEngine() {
    // TODO(SaveSystem): the save back-end and the gathered slots.
}

void SaveSystem::SetInitialPlayerID() {
    SettingsManager* settings = KickStarter::settingsManager();
    mainData.currentPlayerID = settings ? settings->GetDefaultPlayerID() : 0;
}

std::shared_ptr<PlayerData> SaveSystem::GetPlayerData(int playerID) const {
    for (const std::shared_ptr<PlayerData>& record : playerData) {
        if (record->playerID == playerID) {
            return record;
        }
    }
    return nullptr;
}

std::shared_ptr<PlayerData> SaveSystem::GetOrCreatePlayerData(int playerID) {
    if (std::shared_ptr<PlayerData> found = GetPlayerData(playerID)) {
        return found;
    }
    auto record = std::make_shared<PlayerData>();
    record->playerID = playerID;
    playerData.push_back(record);
    return record;
}

void SaveSystem::InitAfterLoad() {
    EventManager* events = KickStarter::eventManager();
    if (events) {
        events->Call_OnInitialiseScene();
    }
    std::shared_ptr<PlayerData> record = GetOrCreatePlayerData(mainData.currentPlayerID);
    LoadingGame kind = _loadingGame;
    _loadingGame = LoadingGame::No;
    LevelStorage* storage = KickStarter::levelStorage();
    SceneSettings* sceneSettings = KickStarter::sceneSettings();
    switch (kind) {
    case LoadingGame::InSameScene:
    case LoadingGame::InNewScene:
        ReturnMainData();
        if (storage) {
            storage->ReturnCurrentLevelData();
        }
        RestoreLoadedGame();
        break;
    case LoadingGame::No:
        record->UpdateCurrentAndShiftPrevious(SceneChanger::CurrentSceneIndex(),
                                              SceneChanger::CurrentSceneName());
        if (storage) {
            storage->ReturnCurrentLevelData();
        }
        if (sceneSettings) {
            sceneSettings->AssignPlayerStart();
            sceneSettings->PlayStartCutscene();
        }
        break;
    case LoadingGame::JustSwitchingPlayer:
        RestoreSwitchedPlayer(record.get());
        break;
    }
    AssetLoader::UnloadAssets();
    if (events) {
        events->Call_OnAfterChangeScene(kind);
    }
}

void SaveSystem::RestoreLoadedGame() {
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->OnLoad();
    }
    if (SceneSettings* sceneSettings = KickStarter::sceneSettings()) {
        sceneSettings->OnLoad();
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnLoad(FileAccessState::After, -1, nullptr);
    }
}

void SaveSystem::RestoreSwitchedPlayer(PlayerData* record) {
    if (record) {
        // TODO(SaveSystem): ReturnCameraData(record, true).
        if (SceneChanger* changer = KickStarter::sceneChanger()) {
            changer->LoadPlayerData(*record, true);
        }
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->ReturnCurrentLevelData();
    }
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->OnLoad();
    }
    if (SceneSettings* sceneSettings = KickStarter::sceneSettings()) {
        sceneSettings->OnLoad();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->ResetInventoryBoxes();
    }
}

void SaveSystem::ReturnMainData() {
    // TODO(SaveSystem): restore the live game from the current save record.
}

void SaveSystem::SpawnAllPlayers() {
    // TODO(SaveSystem): with player switching, spawn every player whose record places it in this scene.
}

void SaveSystem::SpawnFollowingPlayers() {
    // TODO(SaveSystem): spawn the players that follow the active one.
}

void SaveSystem::SpawnInScene(PlayerTemplateEntry& entry, bool makeActive) {
    // TODO(PlayerTemplateEntry): spawn or find the entry's player and make it active.
    (void)entry;
    (void)makeActive;
}

void SaveSystem::ClearAllData() {
    playerData.clear();
    mainData = MainData{};
}

void SaveSystem::SaveNonPlayerData(bool includeSceneData) {
    // TODO(SaveSystem): write the global record, and the scene records when asked.
    (void)includeSceneData;
}

void SaveSystem::SaveCurrentPlayerData() {
    // TODO(SaveSystem): write the active player's record.
}

} // namespace Tovel

#include "data/inventory/inv_collection.h"
#include "data/runtime_inventory.h"
#include "data/variables/variables_data.h"

namespace Tovel {

std::string SaveSystem::CreateVariablesData(const std::vector<std::shared_ptr<GVar>>& vars,
                                            bool isOptionsData, VariableLocation location) {
    return VariablesData::Create(vars, isOptionsData, location);
}

std::shared_ptr<std::vector<std::shared_ptr<GVar>>>
SaveSystem::UnloadVariablesData(const std::string& data, bool updateExistingVars,
                                std::vector<std::shared_ptr<GVar>>* existingVars, bool fromOptions) {
    return VariablesData::Unload(data, updateExistingVars, existingVars, fromOptions);
}

void SaveSystem::AssignVariables(const std::string* runtimeVariablesData, bool fromOptions) {
    VariablesData::Assign(runtimeVariablesData, fromOptions);
}

void SaveSystem::AssignItemsToPlayer(const InvCollection& collection, int playerID) {
    // TODO(SaveSystem): build the record of a player the settings define but nothing has stored yet.
    if (auto record = GetPlayerData(playerID)) {
        record->inventoryData = collection.GetSaveData();
    }
}

std::shared_ptr<InvCollection> SaveSystem::GetItemsFromPlayer(int playerID) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory && playerID == CurrentPlayerID()) {
        return inventory->SharedPlayerInvCollection();
    }
    auto record = GetPlayerData(playerID);
    return InvCollection::LoadData(record ? record->inventoryData : "");
}

void SaveSystem::AssignObjectivesToPlayer(const std::string& dataString, int playerID) {
    if (auto record = GetPlayerData(playerID)) {
        record->playerObjectivesData = dataString;
    }
}

} // namespace Tovel
