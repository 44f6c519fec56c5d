#include "save/save_system.h"

#include "core/asset_loader.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/inventory/inv_collection.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/variables/variables_data.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/base/log.h"
#include "save/file_format_handler.h"
#include "save/level_data.h"
#include "save/level_storage.h"
#include "save/options.h"
#include "save/player_data.h"
#include "save/player_template_entry.h"
#include "save/save_data.h"
#include "save/save_file_handler.h"
#include "save/save_file_text.h"
#include "world/cameras/main_camera.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <iterator>

namespace Tovel {

void SaveSystem::Describe(Platform::Type<SaveSystem>&) {}
DEFINE_TYPE(SaveSystem)

void SaveSystem::OnInitPersistentEngine() {
    GatherSaveFiles();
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
        if (!ReturnMainData()) {
            Platform::Log::Warning("Could not load game: the save holds no record of the current player.");
            if (events) {
                events->Call_OnLoad(FileAccessState::Fail, -1, nullptr);
            }
            break;
        }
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
    // The scene is restored: saves may gather from it now.
    savesHeld = false;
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

bool SaveSystem::ReturnMainData() {
    std::shared_ptr<PlayerData> record = GetPlayerData(mainData.currentPlayerID);
    if (!record) {
        return false;
    }
    // TODO(SaveSystem): the players' presence, the active player and the camera from the record, the
    // action list assets, the active inputs and the selective-load flags.
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->LoadMainData(mainData);
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->LoadPlayerData(*record, true);
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->LoadMainData(mainData);
    }
    AssignVariables(&mainData.runtimeVariablesData, false);
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->LoadMainData(mainData);
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->LoadMainData(mainData);
    }
    return true;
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

namespace {

/// One save's text and write. It owns deep copies of the records, so the game can go on changing them
/// while a worker encodes.
struct SaveJob {
    SaveFile saveFile;
    SaveData saveData;
    std::vector<SingleLevelData> levels;
    std::shared_ptr<const iFileFormatHandler> format;
    std::shared_ptr<iSaveFileHandler> handler;
    std::atomic<bool> done = false;
    bool succeeded = false;

    void Run() {
        try {
            succeeded = handler->Save(saveFile, SaveFileText::Write(saveData, levels, format.get()));
        } catch (const std::exception& failure) {
            Platform::Log::Warning("Could not save data to file '{}'. Exception: {}", saveFile.fileName,
                                   failure.what());
            succeeded = false;
        }
        // Releases the outcome with the flag, so the main thread sees both together.
        done.store(true, std::memory_order_release);
    }
};

SaveData DeepCopy(const MainData& mainData, const std::vector<std::shared_ptr<PlayerData>>& players) {
    SaveData copy;
    copy.mainData = mainData;
    for (const std::shared_ptr<PlayerData>& record : players) {
        if (record) {
            copy.playerData.push_back(std::make_shared<PlayerData>(*record));
        }
    }
    return copy;
}

} // namespace

std::shared_ptr<iSaveFileHandler> SaveSystem::SaveFileHandler() {
    SaveSystem* system = KickStarter::saveSystem();
    if (system && system->saveFileHandler) {
        return system->saveFileHandler;
    }
    return std::make_shared<SaveFileHandler_SystemFile>();
}

std::shared_ptr<const iFileFormatHandler> SaveSystem::FileFormatHandler() {
    SaveSystem* system = KickStarter::saveSystem();
    if (system && system->fileFormatHandler) {
        return system->fileFormatHandler;
    }
    return std::make_shared<FileFormatHandler_Binary>();
}

void SaveSystem::SaveAutoSave() {
    if (SaveSystem* system = KickStarter::saveSystem()) {
        system->SaveSaveGame(0, true, "");
    }
}

void SaveSystem::SaveGame(int saveID, bool overwriteLabel, std::string newLabel) {
    SaveGame(0, saveID, true, overwriteLabel, std::move(newLabel));
}

void SaveSystem::SaveGame(int elementSlot, int saveID, bool useSaveID, bool overwriteLabel,
                          std::string newLabel) {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return;
    }
    if (!useSaveID) {
        if (elementSlot < 0 || elementSlot >= static_cast<int>(system->foundSaveFiles.size())) {
            system->SaveNewSaveGame(overwriteLabel, std::move(newLabel));
            return;
        }
        saveID = system->foundSaveFiles[static_cast<size_t>(elementSlot)].saveID;
    }
    if (saveID == -1) {
        system->SaveNewSaveGame(overwriteLabel, std::move(newLabel));
        return;
    }
    system->SaveSaveGame(saveID, overwriteLabel, std::move(newLabel));
}

void SaveSystem::SaveNewGame(bool overwriteLabel, std::string newLabel) {
    if (SaveSystem* system = KickStarter::saveSystem()) {
        system->SaveNewSaveGame(overwriteLabel, std::move(newLabel));
    }
}

void SaveSystem::SaveNewSaveGame(bool overwriteLabel, std::string newLabel) {
    // Slot 0 is the autosave and slots from 50 on are never gathered, so a new slot is one of 1 to 49.
    for (int saveID = 1; saveID < SaveFileHandler_SystemFile::maxSlots; ++saveID) {
        bool taken = std::any_of(foundSaveFiles.begin(), foundSaveFiles.end(),
                                 [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; });
        if (!taken) {
            SaveSaveGame(saveID, overwriteLabel, std::move(newLabel));
            return;
        }
    }
    Platform::Log::Warning("Cannot save - every save slot is taken.");
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSave(FileAccessState::Fail, -1, nullptr);
    }
}

bool SaveSystem::DoesSaveExist(int saveID) {
    return DoesSaveExist(0, saveID, true);
}

bool SaveSystem::DoesSaveExist(int elementSlot, int saveID, bool useSaveID) {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return false;
    }
    const std::vector<SaveFile>& found = system->foundSaveFiles;
    if (!useSaveID) {
        bool inside = elementSlot >= 0 && elementSlot < static_cast<int>(found.size());
        saveID = inside ? found[static_cast<size_t>(elementSlot)].saveID : -1;
    }
    return std::any_of(found.begin(), found.end(),
                       [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; });
}

int SaveSystem::GetNumSaves(bool includeAutoSaves) {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return 0;
    }
    const std::vector<SaveFile>& found = system->foundSaveFiles;
    auto count = static_cast<int>(found.size());
    if (!includeAutoSaves) {
        count -= static_cast<int>(std::count_if(
            found.begin(), found.end(), [](const SaveFile& saveFile) { return saveFile.IsAutoSave(); }));
    }
    return count;
}

void SaveSystem::DeleteSave(int saveID) {
    if (SaveSystem* system = KickStarter::saveSystem()) {
        system->DeleteSave(0, saveID, true);
    }
}

void SaveSystem::DeleteSave(int elementSlot, int saveID, bool useSaveID) {
    if (!useSaveID) {
        if (elementSlot < 0 || elementSlot >= static_cast<int>(foundSaveFiles.size())) {
            return;
        }
        saveID = foundSaveFiles[static_cast<size_t>(elementSlot)].saveID;
    }
    // A write in flight to this slot would bring it back after the delete.
    WaitForSaveWorker();
    std::shared_ptr<iSaveFileHandler> handler = SaveFileHandler();
    std::vector<SaveFile> toDelete;
    std::copy_if(foundSaveFiles.begin(), foundSaveFiles.end(), std::back_inserter(toDelete),
                 [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; });
    for (const SaveFile& saveFile : toDelete) {
        handler->Delete(saveFile);
    }
    GatherSaveFiles();
    if (std::erase_if(foundSaveFiles,
                      [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; }) > 0) {
        Options::UpdateSaveLabels(foundSaveFiles);
    }
    if (OptionsData* options = Options::optionsData()) {
        std::vector<int> previous = options->GetPreviousSaveIDs();
        std::erase(previous, saveID);
        if (options->lastSaveID == saveID) {
            options->lastSaveID = previous.empty() ? -1 : previous.back();
            if (!previous.empty()) {
                previous.pop_back();
            }
        }
        options->SetPreviousSaveIDs(previous);
        Options::SavePrefs(true);
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RecalculateAll();
    }
}

void SaveSystem::GatherSaveFiles() {
    foundSaveFiles = SaveFileHandler()->GatherSaveFiles(Options::GetActiveProfileID());
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->orderSavesByUpdateTime) {
        std::stable_sort(foundSaveFiles.begin(), foundSaveFiles.end(),
                         [](const SaveFile& a, const SaveFile& b) { return a.updatedTime < b.updatedTime; });
    }
    UpdateSaveFileLabels();
}

void SaveSystem::UpdateSaveFileLabels() {
    OptionsData* options = Options::optionsData();
    if (!options || options->saveFileNames.empty()) {
        return;
    }
    std::string_view rest = options->saveFileNames;
    while (!rest.empty()) {
        size_t end = rest.find('|');
        std::string_view entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        int saveID = 0;
        std::string_view number = entry.substr(0, colon);
        auto [next, failure] = std::from_chars(number.data(), number.data() + number.size(), saveID);
        if (failure != std::errc() || next != number.data() + number.size()) {
            continue;
        }
        size_t searched = std::min<size_t>(foundSaveFiles.size(), SaveFileHandler_SystemFile::maxSlots);
        for (size_t i = 0; i < searched; ++i) {
            if (foundSaveFiles[i].saveID == saveID) {
                foundSaveFiles[i].SetLabel(std::string(entry.substr(colon + 1)));
            }
        }
    }
}

void SaveSystem::SaveSaveGame(int saveID, bool overwriteLabel, std::string newLabel) {
    EventManager* events = KickStarter::eventManager();
    SettingsManager* settings = KickStarter::settingsManager();
    bool slotExists = std::any_of(foundSaveFiles.begin(), foundSaveFiles.end(),
                                  [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; });
    if (settings && static_cast<int>(foundSaveFiles.size()) >= settings->maxSaves && !slotExists) {
        Platform::Log::Warning("Cannot save - maximum number of save files has already been reached.");
        if (events) {
            events->Call_OnSave(FileAccessState::Fail, saveID, nullptr);
        }
        return;
    }
    if (events) {
        events->Call_OnSave(FileAccessState::Before, saveID, nullptr);
    }
    saveRequests.push_back({saveID, overwriteLabel, std::move(newLabel)});
    if (!saveRoutineRunning) {
        saveRoutineRunning = true;
        StartRoutine(SaveRoutine());
    }
}

bool SaveSystem::HasThreadedSaveComponents() {
    return KickStarter::runtimeVariables() && KickStarter::stateHandler() &&
           KickStarter::runtimeInventory() && KickStarter::runtimeLanguages() && KickStarter::playerMenus() &&
           KickStarter::sceneChanger();
}

bool SaveSystem::MayGatherSave() const {
    return _loadingGame == LoadingGame::No && !savesHeld;
}

void SaveSystem::GatherMainData() {
    SaveCurrentPlayerData();
    SaveNonPlayerData(false);
    // TODO(PlayerInput): the input's part of the main record; TODO(ActionListAssetManager): activeAssetLists.
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->SaveMainData(mainData);
    }
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->SaveMainData(mainData);
    }
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        variables->SaveMainData(mainData);
    }
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->SaveMainData(mainData);
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->SaveMainData(mainData);
    }
}

Platform::Task<> SaveSystem::SaveRoutine() {
    while (!saveRequests.empty()) {
        SaveRequest request = saveRequests.front();
        // The open scenes are stored only after the wait, so a scene that a load is replacing never
        // overwrites the records that load brought.
        while (!MayGatherSave()) {
            Platform::Log::Warning("Delaying request to save due to the game currently loading.");
            co_await Platform::EndOfFrame();
        }
        SettingsManager* settings = KickStarter::settingsManager();
        bool threaded = settings && settings->saveWithThreading;
        if (threaded && !HasThreadedSaveComponents()) {
            Platform::Log::Warning("Cannot save using threading - not all Persistent components found.");
            saveRequests.pop_front();
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnSave(FileAccessState::Fail, request.saveID, nullptr);
            }
            continue;
        }
        std::shared_ptr<iSaveFileHandler> handler = SaveFileHandler();
        std::string label =
            request.overwriteLabel
                ? (request.newLabel.empty() ? handler->GetDefaultSaveLabel(request.saveID) : request.newLabel)
                : std::string();
        int profileID = Options::GetActiveProfileID();
        // The name is settled here: the worker that writes the file must not reach for the settings.
        SaveFile saveFile(request.saveID, profileID, label, handler->SlotFileName(request.saveID, profileID),
                          "");
        // TODO(SaveSystem): the screenshot, taken at the end of the frame with the menus hidden.
        LevelStorage* storage = KickStarter::levelStorage();
        if (storage) {
            storage->StoreAllOpenLevelData();
        }
        GatherMainData();

        auto job = std::make_shared<SaveJob>();
        job->saveFile = saveFile;
        job->saveData = DeepCopy(mainData, playerData);
        if (storage) {
            job->levels = storage->allLevelData;
        }
        job->format = FileFormatHandler();
        job->handler = handler;
        if (threaded && handler->SupportsSaveThreading()) {
            WaitForSaveWorker();
            saveWorker = std::thread([job] { job->Run(); });
            co_await Platform::WaitUntil([job] { return job->done.load(std::memory_order_acquire); });
            WaitForSaveWorker();
        } else {
            job->Run();
        }
        saveRequests.pop_front();
        OnCompleteSaveOperation(saveFile, job->succeeded);
    }
    saveRoutineRunning = false;
}

void SaveSystem::WaitForSaveWorker() {
    if (saveWorker.joinable()) {
        saveWorker.join();
    }
}

void SaveSystem::OnDestroy() {
    // Quitting waits for the write, so the file is whole.
    WaitForSaveWorker();
}

void SaveSystem::OnCompleteSaveOperation(const SaveFile& saveFile, bool wasSuccessful) {
    EventManager* events = KickStarter::eventManager();
    if (!wasSuccessful) {
        if (events) {
            events->Call_OnSave(FileAccessState::Fail, saveFile.saveID, nullptr);
        }
        return;
    }
    GatherSaveFiles();
    SaveFile saved = saveFile;
    for (SaveFile& found : foundSaveFiles) {
        if (found.saveID == saveFile.saveID) {
            if (!saveFile.label.empty()) {
                found.SetLabel(saveFile.label);
            }
            saved = found;
            break;
        }
    }
    if (OptionsData* options = Options::optionsData()) {
        std::vector<int> previous = options->GetPreviousSaveIDs();
        if (options->lastSaveID >= 0) {
            previous.push_back(options->lastSaveID);
        }
        options->lastSaveID = saveFile.saveID;
        auto first = std::find(previous.begin(), previous.end(), saveFile.saveID);
        if (first != previous.end()) {
            previous.erase(first);
        }
        options->SetPreviousSaveIDs(previous);
        Options::UpdateSaveLabels(foundSaveFiles);
        UpdateSaveFileLabels();
    }
    if (events) {
        events->Call_OnSave(FileAccessState::After, saveFile.saveID, &saved);
    }
}

void SaveSystem::DeleteProfile(int profileIndex, bool includeActive) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->useProfiles) {
        return;
    }
    // Only -2 names the active profile: a negative index would otherwise reach profile 0 and its saves.
    int profileID = profileIndex == -2 ? Options::GetActiveProfileID()
                    : profileIndex < 0 ? -1
                                       : Options::ProfileIndexToID(profileIndex, includeActive);
    if (profileID < 0) {
        Platform::Log::Warning("Invalid profile index: {} - nothing to delete!", profileIndex);
        return;
    }
    DeleteProfileID(profileID);
}

void SaveSystem::DeleteProfileID(int profileID) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || !settings->useProfiles || profileID < 0) {
        return;
    }
    if (!Options::DoesProfileIDExist(profileID)) {
        Platform::Log::Warning("Cannot delete profile ID {} as it does not exist!", profileID);
        return;
    }
    bool wasActive = profileID == Options::GetActiveProfileID();
    if (SaveSystem* system = KickStarter::saveSystem()) {
        system->WaitForSaveWorker();
    }
    SaveFileHandler()->DeleteAll(profileID);
    Options::DeleteProfilePrefs(profileID);
    if (SaveSystem* system = KickStarter::saveSystem(); system && wasActive) {
        system->GatherSaveFiles();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RecalculateAll();
    }
    Platform::Log::Info("Profile ID {} deleted.", profileID);
}

bool SaveSystem::LoadAutoSave() {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return false;
    }
    bool found = std::any_of(system->foundSaveFiles.begin(), system->foundSaveFiles.end(),
                             [](const SaveFile& saveFile) { return saveFile.saveID == 0; });
    if (!found) {
        Platform::Log::Warning("Could not load autosave - file does not exist.");
        return false;
    }
    return LoadGame(0);
}

bool SaveSystem::LoadGame(int saveID) {
    return LoadGame(0, saveID, true);
}

bool SaveSystem::LoadGame(int elementSlot, int saveID, bool useSaveID) {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return false;
    }
    std::vector<SaveFile>& found = system->foundSaveFiles;
    if (!useSaveID) {
        if (elementSlot < 0 || elementSlot >= static_cast<int>(found.size())) {
            Platform::Log::Warning("Can't select save slot {} because only {} have been found!", elementSlot,
                                   found.size());
        } else {
            saveID = found[static_cast<size_t>(elementSlot)].saveID;
        }
    }
    for (const SaveFile& saveFile : found) {
        if (saveFile.saveID == saveID) {
            // A copy: the load gathers the slots again, which replaces the list.
            return system->LoadSaveGame(SaveFile(saveFile));
        }
    }
    if (saveID < 0 && useSaveID) {
        if (std::optional<SaveFile> saveFile =
                SaveFileHandler()->GetSaveFile(saveID, Options::GetActiveProfileID())) {
            return system->LoadSaveGame(*saveFile);
        }
    }
    Platform::Log::Warning("Could not load game: file with ID {} does not exist.", saveID);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnLoad(FileAccessState::Fail, saveID, nullptr);
    }
    return false;
}

bool SaveSystem::LoadSaveGame(const SaveFile& saveFile) {
    EventManager* events = KickStarter::eventManager();
    auto fail = [&](std::string_view why) {
        Platform::Log::Warning("Could not load game from '{}': {}", saveFile.fileName, why);
        if (events) {
            events->Call_OnLoad(FileAccessState::Fail, saveFile.saveID, nullptr);
        }
        return false;
    };
    // A write in flight finishes first, so the file read is whole.
    WaitForSaveWorker();
    Platform::FileRead read = SaveFileHandler()->Load(saveFile, true);
    if (!read.ok() || read.bytes.empty()) {
        return fail(read.status == Platform::FileStatus::CannotRead
                        ? "the file cannot be read: " + read.error
                        : std::string("the file is missing or empty"));
    }
    std::string error;
    std::optional<SaveFileText::Contents> contents =
        SaveFileText::Read(read.bytes, FileFormatHandler().get(), &error);
    if (!contents) {
        return fail("the file is damaged: " + error);
    }
    if (events) {
        events->Call_OnLoad(FileAccessState::Before, saveFile.saveID, &saveFile);
    }
    // The records so far come back if the scene cannot be changed to.
    MainData oldMainData = mainData;
    std::vector<std::shared_ptr<PlayerData>> oldPlayerData = playerData;
    LevelStorage* storage = KickStarter::levelStorage();
    std::vector<SingleLevelData> oldLevels = storage ? storage->allLevelData : std::vector<SingleLevelData>();
    LoadingGame oldLoadingGame = _loadingGame;
    mainData = std::move(contents->saveData.mainData);
    playerData = std::move(contents->saveData.playerData);
    if (storage) {
        storage->allLevelData = std::move(contents->levels);
    }
    savesHeld = true;
    // TODO(ActionListManager): stop every running list and moving object before the restore.

    std::shared_ptr<PlayerData> record = GetPlayerData(mainData.currentPlayerID);
    SettingsManager* settings = KickStarter::settingsManager();
    bool reload = settings && settings->reloadSceneWhenLoading;
    bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
    // TODO(SaveSystem): the other flags of `activeSelectiveLoad`, at the points the restore tests them.
    bool changes =
        reload ||
        (activeSelectiveLoad.loadScene &&
         (byName ? (record ? record->currentSceneName : std::string()) != SceneChanger::CurrentSceneName()
                 : (record ? record->currentScene : -1) != SceneChanger::CurrentSceneIndex()));
    if (!changes) {
        _loadingGame = LoadingGame::InSameScene;
        InitAfterLoad();
        return true;
    }
    _loadingGame = LoadingGame::InNewScene;
    SceneChanger* changer = KickStarter::sceneChanger();
    bool changed = changer && record &&
                   (byName ? changer->ChangeScene(record->currentSceneName, false, reload)
                           : changer->ChangeScene(record->currentScene, false, reload));
    if (!changed) {
        mainData = std::move(oldMainData);
        playerData = std::move(oldPlayerData);
        if (storage) {
            storage->allLevelData = std::move(oldLevels);
        }
        _loadingGame = oldLoadingGame;
        savesHeld = false;
        return fail("the saved scene cannot be opened");
    }
    return true;
}

} // namespace Tovel
