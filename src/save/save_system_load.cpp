// The load road: reading a slot or an imported file, changing to its scene or staying, and restoring the
// records once the scene starts.

#include "save/save_system.h"

#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "core/asset_loader.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_objectives.h"
#include "data/runtime_variables.h"
#include "data/save_strings.h"
#include "data/variables/variables_data.h"
#include "interface/input/active_input.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "interface/sound.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "save/file_format_handler.h"
#include "save/level_data.h"
#include "save/level_storage.h"
#include "save/options.h"
#include "save/player_data.h"
#include "save/save_data.h"
#include "save/save_file_handler.h"
#include "save/save_file_text.h"
#include "save/serializer.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/movables/moveable.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tovel {

// Acts on the kind of start that LoadSaveGame or a player switch left in _loadingGame. A load
// restores the records and then the scene's stored state, an ordinary start places the player and
// plays the opening cutscene, and a switch restores only what depends on the player. Each branch,
// a failed restore included, reaches the shared end, so saves are released and OnAfterChangeScene
// is raised in every case.
void SaveSystem::InitAfterLoad() {
    EventManager* events = KickStarter::eventManager();
    if (events) {
        events->Call_OnInitialiseScene();
    }
    // Made when missing, so the ordinary start below can use the record without a null check.
    std::shared_ptr<PlayerData> record = GetOrCreatePlayerData(mainData.currentPlayerID);
    LoadingGame kind = _loadingGame;
    // Cleared before anything is restored, so that the next scene start counts as an ordinary one
    // unless something sets a kind again. Until this one ends, RestoringKind() answers from
    // restoringKind instead.
    _loadingGame = LoadingGame::No;
    // Remember components restoring now still need to know which kind of start this is.
    initAfterLoadRunning = true;
    restoringKind = kind;
    LevelStorage* storage = KickStarter::levelStorage();
    SceneSettings* sceneSettings = KickStarter::sceneSettings();
    switch (kind) {
    case LoadingGame::InSameScene:
    case LoadingGame::InNewScene:
        // On failure the scene's stored state is not applied and the After event is not raised.
        // The slot's number is not carried across a scene start, hence the -1.
        if (!ReturnMainData()) {
            if (events) {
                events->Call_OnLoad(FileAccessState::Fail, -1, nullptr);
            }
            break;
        }
        // Follows ReturnMainData, which may spawn players and bring back sub-scenes, so the stored
        // state is applied once those are in place.
        if (storage) {
            storage->ReturnCurrentLevelData();
        }
        RestoreLoadedGame();
        break;
    case LoadingGame::No:
        // Only an ordinary start records the scene now open as the player's current one. The load
        // and switch branches make no such call, as their record already holds the player's scene.
        record->UpdateCurrentAndShiftPrevious(SceneChanger::CurrentSceneIndex(),
                                              SceneChanger::CurrentSceneName());
        if (storage) {
            storage->ReturnCurrentLevelData();
        }
        if (sceneSettings) {
            // The player is placed before the cutscene starts, so its first actions find the
            // player at the right start.
            sceneSettings->AssignPlayerStart();
            sceneSettings->PlayStartCutscene();
        }
        break;
    case LoadingGame::JustSwitchingPlayer:
        RestoreSwitchedPlayer(record.get());
        break;
    }
    AssetLoader::UnloadAssets();
    initAfterLoadRunning = false;
    // The scene is restored: saves may gather from it now.
    savesHeld = false;
    // Passes the local copy, since _loadingGame is already back to No. The hold is lifted by now,
    // so a listener may ask for a save here.
    if (events) {
        events->Call_OnAfterChangeScene(kind);
    }
}

// The last step of a load. Input and scene settings are told first, so listeners to the After
// event meet a game that is fully restored.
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

// Much narrower than ReturnMainData: the global record belongs to the game still running, so
// variables, languages and the rest are left alone. Only the camera, the sub-scenes and the
// scene's stored state are brought back for the new player, and no load event is raised.
void SaveSystem::RestoreSwitchedPlayer(PlayerData* record) {
    if (record) {
        ReturnCameraData(record, true);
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
    // The inventory now belongs to a different player, so the boxes drawn for the previous one
    // have to be rebuilt.
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->ResetInventoryBoxes();
    }
}

// Checks the record and the needed components before it changes anything, so a false result leaves
// the live game untouched. After that it goes through the records in a fixed order, with players
// first because later steps act on them.
bool SaveSystem::ReturnMainData() {
    std::shared_ptr<PlayerData> record = GetPlayerData(mainData.currentPlayerID);
    if (!record) {
        TovelDebug::LogWarning("Could not load game: the save holds no record of the current player.");
        return false;
    }
    bool hasInput = KickStarter::playerInput() != nullptr;
    bool hasInventory = KickStarter::runtimeInventory() != nullptr;
    bool hasSettings = KickStarter::settingsManager() != nullptr;
    if (!hasInput || !hasInventory || !hasSettings || !KickStarter::stateHandler()) {
        if (!hasInput) {
            TovelDebug::LogWarning("Load failed - no PlayerInput found.");
        }
        if (!hasInventory) {
            TovelDebug::LogWarning("Load failed - no RuntimeInventory found.");
        }
        if (!KickStarter::sceneChanger()) {
            TovelDebug::LogWarning("Load failed - no SceneChanger found.");
        }
        if (!hasSettings) {
            TovelDebug::LogWarning("Load failed - no Settings Manager found.");
        }
        if (!KickStarter::stateHandler()) {
            TovelDebug::LogWarning("Load failed - no StateHandler found.");
        }
        return false;
    }
    // The flags cover players, the camera, sub-scenes, inventory and variables. The state handler,
    // action list assets, movement method, input, menus, languages and persistent level data are
    // restored on each load, whatever the flags say.
    const SelectiveLoad& load = activeSelectiveLoad;
    if (load.loadPlayer) {
        SpawnAllPlayers();
        // KickStarter::player() must be read after SpawnAllPlayers, which can change which object
        // is the active player.
        ReturnPlayerData(record.get(), KickStarter::player());
    }
    if (load.loadSceneObjects) {
        ReturnCameraData(record.get(), true);
    }
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->LoadMainData(mainData);
    }
    if (ActionListAssetManager* assetLists = KickStarter::actionListAssetManager()) {
        assetLists->LoadData(mainData.activeAssetLists);
    }
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        // The file's reader has checked that the number names a method.
        settings->movementMethod = static_cast<MovementMethod>(mainData.movementMethod);
        ActiveInput::LoadSaveData(settings->activeInputs, mainData.activeInputsData);
    }
    SceneChanger* changer = KickStarter::sceneChanger();
    if (changer && load.loadScene) {
        changer->LoadPlayerData(*record, load.loadSubScenes);
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Recipes are removed even when the inventory is not being loaded, and before
    // AssignPlayerInventory fills it from the record.
    if (inventory) {
        inventory->RemoveRecipes();
    }
    if (load.loadInventory) {
        if (inventory) {
            inventory->AssignPlayerInventory(*record);
        }
        if (RuntimeDocuments* documents = KickStarter::runtimeDocuments()) {
            documents->AssignPlayerDocuments(*record);
        }
        if (RuntimeObjectives* objectives = KickStarter::runtimeObjectives()) {
            objectives->AssignPlayerObjectives(*record);
        }
        if (inventory) {
            inventory->LoadMainData(mainData);
        }
    }
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->LoadMainData(mainData);
    }
    if (load.loadVariables) {
        AssignVariables(&mainData.runtimeVariablesData, false);
        if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
            variables->AssignCustomTokensFromString(mainData.customTokenData);
        }
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->LoadMainData(mainData);
    }
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->LoadMainData(mainData);
    }
    if (changer) {
        changer->LoadMainData(mainData);
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->LoadPersistentData(mainData);
    }
    return true;
}

// The autosave is slot 0. It is looked for here first, so a missing autosave gives a warning and
// false without the fail event that LoadGame would raise.
bool SaveSystem::LoadAutoSave() {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return false;
    }
    bool found = std::any_of(system->foundSaveFiles.begin(), system->foundSaveFiles.end(),
                             [](const SaveFile& saveFile) { return saveFile.saveID == 0; });
    if (!found) {
        TovelDebug::LogWarning("Could not load autosave - file does not exist.");
        return false;
    }
    return LoadGame(0);
}

bool SaveSystem::LoadGame(int saveID) {
    return LoadGame(0, saveID, true);
}

// An index is first turned into a slot number, and the rest works by number alone. With gathered
// slots 0, 3 and 7, index 1 gives number 3, and the search below then finds that slot's entry.
bool SaveSystem::LoadGame(int elementSlot, int saveID, bool useSaveID) {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return false;
    }
    std::vector<SaveFile>& found = system->foundSaveFiles;
    if (!useSaveID) {
        if (elementSlot < 0 || elementSlot >= static_cast<int>(found.size())) {
            TovelDebug::LogWarning(fmt::format("Can't select save slot {} because only {} have been found!",
                                               elementSlot, found.size()));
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
    // A negative number that is not in the gathered list is put to the storage directly, for the
    // active profile. This applies only when the caller gave the number itself, not an index.
    if (saveID < 0 && useSaveID) {
        if (std::optional<SaveFile> saveFile =
                SaveFileHandler()->GetSaveFile(saveID, Options::GetActiveProfileID())) {
            return system->LoadSaveGame(*saveFile);
        }
    }
    TovelDebug::LogWarning(fmt::format("Could not load game: file with ID {} does not exist.", saveID));
    if (EventManager* events = KickStarter::eventManager()) {
        // No slot was found, so there is no SaveFile to hand to the listeners, only the number
        // that was asked for.
        events->Call_OnLoad(FileAccessState::Fail, saveID, nullptr);
    }
    return false;
}

namespace {

/// A load in place stops the scene's one-off sounds; music and loops are the records' to restore.
void StopPlainSounds() {
    for (Sound* sound : Platform::Runtime::Current().FindComponents<Sound>()) {
        Platform::AudioSource* source = sound->audioSource();
        if (source && sound->soundType != SoundType::Music && !source->loop) {
            sound->Stop();
        }
    }
}

} // namespace

// Decides whether a file is fit to replace the running game, without changing anything itself.
// `why` must not be null: it is written on each refusal. LoadSaveGame relies on the last check
// here, since it uses the current player's record without testing it for null.
std::optional<SaveFileText::Contents> SaveSystem::DecodeSave(const Platform::FileRead& read,
                                                             std::string* why) {
    if (!read.ok() || read.bytes.empty()) {
        *why = read.status == Platform::FileStatus::CannotRead ? "the file cannot be read: " + read.error
                                                               : std::string("the file is missing or empty");
        return std::nullopt;
    }
    std::string error;
    std::optional<SaveFileText::Contents> contents =
        SaveFileText::Read(read.bytes, FileFormatHandler().get(), &error);
    if (!contents) {
        *why = "the file is damaged: " + error;
        return std::nullopt;
    }
    int loadedPlayerID = contents->saveData.mainData.currentPlayerID;
    // Null entries are passed over. A save whose current player is 2 but whose records are those
    // of players 0 and 1 is refused.
    bool hasRecord = std::any_of(contents->saveData.playerData.begin(), contents->saveData.playerData.end(),
                                 [loadedPlayerID](const std::shared_ptr<PlayerData>& loaded) {
                                     return loaded && loaded->playerID == loadedPlayerID;
                                 });
    if (!hasRecord) {
        // Nothing could be restored from it, so the game stays as it is.
        *why = "the save holds no record of the current player";
        return std::nullopt;
    }
    return contents;
}

// Decodes the slot's file, or failing that its last good copy, puts the decoded records in place
// of the current ones, and then restores them by one of two ways. If the game stays in its scene,
// InitAfterLoad is called directly. If not, the pending kind is set and the scene changer is asked
// to move, and the restore is left to the new scene's start. In that second case true means that
// the change was accepted.
bool SaveSystem::LoadSaveGame(const SaveFile& saveFile) {
    EventManager* events = KickStarter::eventManager();
    // Returns false, so that each failure can log, notify and leave in one statement.
    auto fail = [&](std::string_view why) {
        TovelDebug::LogWarning(fmt::format("Could not load game from '{}': {}", saveFile.fileName, why));
        if (events) {
            events->Call_OnLoad(FileAccessState::Fail, saveFile.saveID, nullptr);
        }
        return false;
    };
    // A write in flight finishes first, so the file read is whole.
    WaitForSaveWorker();
    // Reset on each attempt, so that LoadedLastGood() speaks of this load and not of an earlier
    // one.
    loadedLastGood = false;
    // Held for both reads below, so the newest file and its last good copy come from the same
    // storage.
    std::shared_ptr<iSaveFileHandler> handler = SaveFileHandler();
    Platform::FileRead read = handler->Load(saveFile, true);
    std::string why;
    std::optional<SaveFileText::Contents> contents = DecodeSave(read, &why);
    std::string usedFile = saveFile.fileName;
    if (!contents) {
        // The newest file is no good: the last one that was read back whole takes its place.
        Platform::FileRead copy = handler->LoadLastGood(saveFile);
        // Kept apart from `why`, so that the messages below still give the reason the newest file
        // was refused.
        std::string copyWhy;
        contents = DecodeSave(copy, &copyWhy);
        if (contents) {
            TovelDebug::LogWarning(
                fmt::format("Could not load the save '{}' ({}); its last good copy is loaded instead.",
                            saveFile.fileName, why));
            loadedLastGood = true;
            usedFile = SaveFileHandler_SystemFile::LastGoodFileName(saveFile.fileName);
            // The log line below takes its size and fingerprint from `read`, so it must hold the
            // bytes that were really used, to match the file name beside them.
            read = std::move(copy);
        } else if (!read.ok() || read.bytes.empty()) {
            return fail(why);
        } else {
            // A file with text announces its load; its records are left unused all the same.
            if (events) {
                events->Call_OnLoad(FileAccessState::Before, saveFile.saveID, &saveFile);
            }
            return fail(why);
        }
    }
    // The 016 pads the digest to 16 hex digits, the full width of 64 bits: 0xab is logged as
    // 00000000000000ab. Fingerprints can then be compared as plain text.
    TovelDebug::Log(fmt::format("Loading the save '{}' ({} bytes, fingerprint {:016x})", usedFile,
                                read.bytes.size(), SaveFileText::Fingerprint(read.bytes)));
    if (events) {
        events->Call_OnLoad(FileAccessState::Before, saveFile.saveID, &saveFile);
    }
    // The records so far come back if the scene cannot be changed to.
    MainData oldMainData = mainData;
    // Copies the pointers, not the records. That is enough because the load replaces the whole
    // list and does not write into the old records.
    std::vector<std::shared_ptr<PlayerData>> oldPlayerData = playerData;
    LevelStorage* storage = KickStarter::levelStorage();
    std::vector<SingleLevelData> oldLevels = storage ? storage->allLevelData : std::vector<SingleLevelData>();
    LoadingGame oldLoadingGame = _loadingGame;
    mainData = std::move(contents->saveData.mainData);
    playerData = std::move(contents->saveData.playerData);
    // A decoded list may hold null entries; they are dropped so that code walking the records need
    // not expect them.
    std::erase(playerData, nullptr);
    // When scene objects are not being loaded, the decoded levels are discarded and the running
    // game keeps its own.
    if (storage && activeSelectiveLoad.loadSceneObjects) {
        storage->allLevelData = std::move(contents->levels);
    }
    // Lifted by InitAfterLoad once the scene is restored, or below when the scene cannot be
    // changed to. In between, the records describe the loaded game while the scene is still the
    // old one.
    savesHeld = true;
    KillActionLists();

    // Not null: DecodeSave has refused any save without a record of its current player.
    std::shared_ptr<PlayerData> record = GetPlayerData(mainData.currentPlayerID);
    SettingsManager* settings = KickStarter::settingsManager();
    bool reload = settings && settings->reloadSceneWhenLoading;
    bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
    bool elsewhere = byName ? record->currentSceneName != SceneChanger::CurrentSceneName()
                            : record->currentScene != SceneChanger::CurrentSceneIndex();
    // A reload changes scene even when the save was made in this one. Without it, both a different
    // scene and the loadScene flag are needed: a save from scene 4 loaded in scene 2 moves to 4,
    // but with loadScene off the game stays in 2 and restores there. Without settings there is no
    // reload, and scenes are compared by index.
    bool changes = reload || (elsewhere && activeSelectiveLoad.loadScene);
    if (!changes) {
        // With switching allowed, the loaded current player may not be the one in play until now.
        // The player has to be prepared before InitAfterLoad, whose restore writes into
        // KickStarter::player().
        if (SwitchingAllowed()) {
            KickStarter::PreparePlayer();
        }
        // Must be set before InitAfterLoad, which reads and clears it. Left at No, the call would
        // run an ordinary start: the player would be sent to a player start and the opening
        // cutscene would play.
        _loadingGame = LoadingGame::InSameScene;
        StopPlainSounds();
        InitAfterLoad();
        return true;
    }
    // Set before the change is asked for, so that the new scene's start finds it and restores the
    // records.
    _loadingGame = LoadingGame::InNewScene;
    SceneChanger* changer = KickStarter::sceneChanger();
    if (reload) {
        if (MainCamera* camera = KickStarter::mainCamera()) {
            camera->FadeOutAtOnce();
        }
    }
    // A missing scene changer counts as a refused change and takes the same way back as one that
    // returns false.
    bool changed = changer && (byName ? changer->ChangeScene(record->currentSceneName, false, reload)
                                      : changer->ChangeScene(record->currentScene, false, reload));
    if (!changed) {
        // Puts back the records, the stored levels and the pending kind together, since they have
        // to describe the same game. The hold on saves is lifted only after that, so no save can
        // store the refused game's records. Action lists and moving objects stopped by
        // KillActionLists stay stopped.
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

bool SaveSystem::ContinueGame() {
    OptionsData* options = Options::optionsData();
    // A negative number means there is nothing to continue. It has to be stopped here, because
    // LoadGame would take a negative number to the storage. 0 passes, so an autosave can be
    // continued.
    if (options && options->lastSaveID >= 0) {
        return LoadGame(options->lastSaveID);
    }
    return false;
}

void SaveSystem::KillActionLists() {
    if (ActionListManager* lists = KickStarter::actionListManager()) {
        lists->KillAllLists();
    }
    for (Moveable* moveable : Platform::Runtime::Current().FindComponents<Moveable>()) {
        moveable->StopMoving();
    }
}

void SaveSystem::GatherImportFiles(const std::string&, const std::string&, int) {
    TovelDebug::LogWarning(
        "Cannot import save files unless running on Windows, Mac or Linux standalone platforms.");
    if (SaveSystem* system = KickStarter::saveSystem()) {
        system->foundImportFiles.clear();
    }
}

// An index inside the gathered import list replaces the number given: with slots 5 and 8, index 1
// imports slot 8. A number that is negative after this step is refused without any event.
bool SaveSystem::ImportGame(int elementSlot, int saveID, bool useSaveID) {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return false;
    }
    const std::vector<SaveFile>& found = system->foundImportFiles;
    if (!useSaveID && elementSlot >= 0 && elementSlot < static_cast<int>(found.size())) {
        saveID = found[static_cast<size_t>(elementSlot)].saveID;
    }
    return saveID >= 0 && system->ImportSaveGame(saveID);
}

// Takes over the records of a slot without loading its scene: the decoded levels are not used, the
// player is not moved, and only the global variables are applied to the live game at once. Unlike
// LoadSaveGame, it does not try a last good copy or ask for a record of the current player. The
// Before event is raised only after decoding has succeeded, so a failed import raises Fail alone.
bool SaveSystem::ImportSaveGame(int saveID) {
    auto found = std::find_if(foundImportFiles.begin(), foundImportFiles.end(),
                              [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; });
    if (found == foundImportFiles.end()) {
        return false;
    }
    SaveFile saveFile = *found;
    EventManager* events = KickStarter::eventManager();
    Platform::FileRead read = SaveFileHandler()->Load(saveFile, true);
    std::optional<SaveFileText::Contents> contents;
    if (read.ok() && !read.bytes.empty()) {
        contents = SaveFileText::Read(read.bytes, FileFormatHandler().get());
    }
    if (!contents) {
        TovelDebug::LogWarning(fmt::format("Could not import the save file '{}'.", saveFile.fileName));
        if (events) {
            events->Call_OnImport(FileAccessState::Fail);
        }
        return false;
    }
    if (events) {
        events->Call_OnImport(FileAccessState::Before);
    }
    // Both halves have been decoded by now, so nothing after this point can fail and leave the
    // records half replaced.
    mainData = std::move(contents->saveData.mainData);
    playerData = std::move(contents->saveData.playerData);
    std::erase(playerData, nullptr);
    KillActionLists();
    // Reads the text from the record just put in place, so it must follow the move above. Action
    // lists are stopped first, so that none goes on changing variables after the imported values
    // are set.
    AssignVariables(&mainData.runtimeVariablesData, false);
    if (events) {
        events->Call_OnImport(FileAccessState::After);
    }
    return true;
}

// Decodes only the save half and leaves the running game untouched, so it can be asked of a file
// before deciding to import it.
bool SaveSystem::DoImportCheck(std::string_view fileData, int boolID) {
    std::optional<std::pair<std::string, std::string>> halves = SaveFileText::Split(fileData);
    if (!halves) {
        return false;
    }
    std::optional<SaveData> record = Serializer::DeserializeObject<SaveData>(halves->first);
    if (!record) {
        return false;
    }
    bool isOn = false;
    SaveStrings::ForEachNumberedEntry(record->mainData.runtimeVariablesData,
                                      [&](int ID, std::string_view value) {
                                          if (ID != boolID) {
                                              return false;
                                          }
                                          // Compares text, not a number: "1" is on, while "0",
                                          // "01" or "true" are off. A variable the file does not
                                          // hold leaves isOn false.
                                          isOn = value == "1";
                                          return true;
                                      });
    return isOn;
}

// Reads a slot's variables without loading it: mainData and the live values stay as they are,
// because UnloadVariablesData is told not to update the existing variables. The live list is
// passed along, or null when there is no RuntimeVariables.
std::shared_ptr<std::vector<std::shared_ptr<GVar>>>
SaveSystem::ExtractSaveFileVariables(const SaveFile* saveFile) {
    if (!saveFile) {
        return nullptr;
    }
    Platform::FileRead read = SaveFileHandler()->Load(*saveFile, false);
    // An unreadable file, an empty one and one whose save half does not decode all end up as no
    // record, and so share the warning below.
    std::optional<SaveData> record = read.ok() ? ExtractMainData(read.bytes) : std::nullopt;
    if (!record) {
        TovelDebug::LogWarning(
            fmt::format("Cannot extract variable data from save file ID = {}", saveFile->saveID));
        return nullptr;
    }
    RuntimeVariables* variables = KickStarter::runtimeVariables();
    std::vector<std::shared_ptr<GVar>>* globals = variables ? &variables->globalVars : nullptr;
    return UnloadVariablesData(record->mainData.runtimeVariablesData, false, globals, false);
}

// Needs only the save half to decode, so it can still answer for a file whose scene half is
// damaged, which DecodeSave would refuse.
std::optional<SaveData> SaveSystem::ExtractMainData(std::string_view saveFileContents) {
    if (saveFileContents.empty()) {
        return std::nullopt;
    }
    return SaveFileText::ReadSaveHalf(saveFileContents, FileFormatHandler().get());
}

// The counterpart for the scene half. None means that nothing could be decoded; it is not the same
// as an empty list, which is a decoded half with no levels in it.
std::optional<std::vector<SingleLevelData>> SaveSystem::ExtractSceneData(std::string_view saveFileContents) {
    if (saveFileContents.empty()) {
        return std::nullopt;
    }
    return SaveFileText::ReadSceneHalf(saveFileContents, FileFormatHandler().get());
}

// The position counts characters from the start of the text: "ab||cd" gives 2, and "||cd" gives 0,
// so test for -1 and not for zero.
int SaveSystem::GetDivider(std::string_view saveFileContents) {
    return SaveFileText::DividerAt(saveFileContents);
}

} // namespace Tovel
