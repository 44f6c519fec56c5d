// The save road: requests queued and written one at a time, the game gathered on the main thread and its
// file written on a worker where the settings allow, and the slot list brought up to date once it is.

#include "save/save_system.h"

#include "actions/action_list_asset_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "interface/input/active_input.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "save/level_data.h"
#include "save/level_storage.h"
#include "save/options.h"
#include "save/player_data.h"
#include "save/save_data.h"
#include "save/save_file_handler.h"
#include "world/characters/player.h"

#include <algorithm>
#include <atomic>
#include <fmt/format.h>

namespace Tovel {

namespace {

/// One save's text and write. It owns deep copies of the records, so the game can go on changing them
/// while a worker encodes.
struct SaveJob {
    SaveFile saveFile;
    SaveData saveData;
    // Held by value, so that assigning storage->allLevelData copies the levels and later changes
    // to the list do not reach the worker.
    std::vector<SingleLevelData> levels;
    std::shared_ptr<const iFileFormatHandler> format;
    // Shared ownership keeps the handler alive until the write ends, even if the save system takes
    // up another one meanwhile.
    std::shared_ptr<iSaveFileHandler> handler;
    std::atomic<bool> done = false;
    // A plain bool is enough because it is written before done is set and read after done is seen,
    // or on the same thread when no worker is used.
    bool succeeded = false;

    // Runs on the worker or directly on the main thread. An exception leaving a std::thread ends
    // the program, so a failed write is caught here and reported as a result.
    void Run() {
        try {
            succeeded = handler->Save(saveFile, SaveFileText::Write(saveData, levels, format.get()));
        } catch (const std::exception& failure) {
            TovelDebug::LogWarning(fmt::format("Could not save data to file '{}'. Exception: {}",
                                               saveFile.fileName, failure.what()));
            succeeded = false;
        }
        // Releases the outcome with the flag, so the main thread sees both together.
        done.store(true, std::memory_order_release);
    }
};

// Copying the shared pointers alone would leave the worker and the game using the same records, so
// each record is cloned. Null entries are left out.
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

// The autosave is slot 0. Its label is overwritten with an empty text, which SaveRoutine turns
// into the handler's default label.
void SaveSystem::SaveAutoSave() {
    if (SaveSystem* system = KickStarter::saveSystem()) {
        system->SaveSaveGame(0, true, "");
    }
}

// With useSaveID true the element slot is ignored, so the 0 passed for it has no meaning.
void SaveSystem::SaveGame(int saveID, bool overwriteLabel, std::string newLabel) {
    SaveGame(0, saveID, true, overwriteLabel, std::move(newLabel));
}

// Turns a position in the slot list into a save number. With gathered numbers 0, 2 and 5, element
// 1 overwrites save 2, while element 3 or -1 is outside the list and makes a new save. A saveID of
// -1 also asks for a new save.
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

// With 0, 1 and 3 taken the answer is 2; with 3, 4 and 6 taken it is 5, and 1 and 2 stay unused.
// With nothing gathered it is 1. If only MAX_SAVES - 1 is taken, the first search runs to
// MAX_SAVES and the second gives 1. The result is -1 when the second search finds nothing free.
int SaveSystem::NewSaveID() const {
    std::vector<int> taken;
    taken.reserve(foundSaveFiles.size());
    for (const SaveFile& saveFile : foundSaveFiles) {
        taken.push_back(saveFile.saveID);
    }
    std::sort(taken.begin(), taken.end());
    // The smallest number above the lowest gathered one that no slot has: numbers below it are not reused.
    int saveID = taken.empty() ? 1 : taken.front();
    while (std::binary_search(taken.begin(), taken.end(), saveID)) {
        ++saveID;
    }
    if (saveID < MAX_SAVES) {
        return saveID;
    }
    // Slots from 50 on are never gathered, so a save there could never be loaded: take the lowest free
    // number after the autosave instead.
    for (saveID = 1; saveID < MAX_SAVES; ++saveID) {
        if (!std::binary_search(taken.begin(), taken.end(), saveID)) {
            return saveID;
        }
    }
    return -1;
}

void SaveSystem::SaveNewSaveGame(bool overwriteLabel, std::string newLabel) {
    int saveID = NewSaveID();
    if (saveID >= 0) {
        SaveSaveGame(saveID, overwriteLabel, std::move(newLabel));
        return;
    }
    TovelDebug::LogWarning("Cannot save - every save slot is taken.");
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSave(FileAccessState::Fail, -1, nullptr);
    }
}

// Checks and queues the request; the writing happens in SaveRoutine. Listeners hear Before as soon
// as the request is accepted, which can be several frames ahead of the write, and a refused
// request gets Fail without a Before.
void SaveSystem::SaveSaveGame(int saveID, bool overwriteLabel, std::string newLabel) {
    EventManager* events = KickStarter::eventManager();
    SettingsManager* settings = KickStarter::settingsManager();
    bool slotExists = std::any_of(foundSaveFiles.begin(), foundSaveFiles.end(),
                                  [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; });
    bool kept = std::find(keptSlots.begin(), keptSlots.end(), saveID) != keptSlots.end();
    if (kept) {
        TovelDebug::LogWarning(
            fmt::format("Cannot save - slot {} holds a save that could not be read, and it is kept as "
                        "it is until the next run.",
                        saveID));
        if (events) {
            events->Call_OnSave(FileAccessState::Fail, saveID, nullptr);
        }
        return;
    }
    // The limit applies to new slots only. With maxSaves at 3 and three files gathered, saving
    // over one of them goes on and a fourth is refused.
    if (settings && static_cast<int>(foundSaveFiles.size()) >= settings->maxSaves && !slotExists) {
        TovelDebug::LogWarning("Cannot save - maximum number of save files has already been reached.");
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
        // Raised before the routine starts: if the routine ran to its end at once and cleared the
        // flag, raising it afterwards would leave it set, and later requests would wait in the
        // queue with nothing to serve them.
        saveRoutineRunning = true;
        StartRoutine(SaveRoutine());
    }
}

// The threaded road insists on all of these, whereas GatherMainData by itself skips a manager that
// is absent and leaves that part of mainData as it was.
bool SaveSystem::HasThreadedSaveComponents() {
    return KickStarter::runtimeVariables() && KickStarter::stateHandler() &&
           KickStarter::runtimeInventory() && KickStarter::runtimeLanguages() && KickStarter::playerMenus() &&
           KickStarter::sceneChanger();
}

// A player switch counts as loading here too, since it also moves _loadingGame away from No.
bool SaveSystem::MayGatherSave() const {
    return _loadingGame == LoadingGame::No && !savesHeld;
}

// Brings the player records and mainData up to date from the running game. It must run on the main
// thread, with no load under way, because it reads live managers and players.
void SaveSystem::GatherMainData() {
    SaveCurrentPlayerData();
    SaveNonPlayerData(false);
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->SaveMainData(mainData);
    }
    if (ActionListAssetManager* assetLists = KickStarter::actionListAssetManager()) {
        mainData.activeAssetLists = assetLists->GetSaveData();
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->SavePersistentData(mainData);
    }
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->SaveMainData(mainData);
    }
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings) {
        mainData.movementMethod = static_cast<int>(settings->movementMethod);
        mainData.activeInputsData = ActiveInput::CreateSaveData(settings->activeInputs);
    }
    Player* player = KickStarter::player();
    // The live player's number is used when there is one. Without one it is the empty number, the
    // same that SavePlayerData gives to the record, so the saved number and the record match on
    // load.
    mainData.currentPlayerID = player ? player->ID : (settings ? settings->GetEmptyPlayerID() : 0);
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->SaveMainData(mainData);
    }
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        variables->SaveMainData(mainData);
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->SaveMainData(mainData);
    }
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->SaveMainData(mainData);
    }
    if (SceneChanger* changer = KickStarter::sceneChanger()) {
        changer->SaveMainData(mainData);
    }
}

// Serves the queue from the front, one request at a time, until it is empty. Requests that arrive
// during a wait are added at the back and picked up by the same loop, so a second routine is not
// needed.
Platform::Task<> SaveSystem::SaveRoutine() {
    while (!saveRequests.empty()) {
        // Copied because the queue entry is removed before the request is last used.
        SaveRequest request = saveRequests.front();
        // The open scenes are stored only after the wait, so a scene that a load is replacing never
        // overwrites the records that load brought.
        while (!MayGatherSave()) {
            TovelDebug::LogWarning("Delaying request to save due to the game currently loading.");
            co_await Platform::EndOfFrame();
        }
        SettingsManager* settings = KickStarter::settingsManager();
        bool threaded = settings && settings->saveWithThreading;
        if (threaded && !HasThreadedSaveComponents()) {
            TovelDebug::LogWarning("Cannot save using threading - not all Persistent components found.");
            saveRequests.pop_front();
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnSave(FileAccessState::Fail, request.saveID, nullptr);
            }
            continue;
        }
        std::shared_ptr<iSaveFileHandler> handler = SaveFileHandler();
        // An empty label means that the request leaves the label alone; OnCompleteSaveOperation
        // then keeps the gathered one.
        std::string label =
            request.overwriteLabel
                ? (request.newLabel.empty() ? handler->GetDefaultSaveLabel(request.saveID) : request.newLabel)
                : std::string();
        int profileID = Options::GetActiveProfileID();
        // The name is settled here: the worker that writes the file must not reach for the settings.
        SaveFile saveFile(request.saveID, profileID, label, handler->SlotFileName(request.saveID, profileID),
                          "");
        // The screenshot needs frames to pass, so it is taken before the gathering. From the
        // gathering to the start of the write nothing is awaited, and the save shows the game at a
        // single moment.
        if (TakesScreenshot(request.saveID)) {
            co_await TakeSaveScreenshot(saveFile, handler);
            // A load may have begun while the frame ended; its scene's restore comes first.
            while (!MayGatherSave()) {
                co_await Platform::EndOfFrame();
            }
        }
        // The worker and the wait below each hold the job, so it lasts until the last of them is
        // done with it.
        auto job = std::make_shared<SaveJob>();
        job->saveFile = saveFile;
        job->format = FileFormatHandler();
        job->handler = handler;
        // A failure while gathering fails this save alone: its listeners hear of it, and the requests
        // after it still go.
        bool gathered = false;
        try {
            LevelStorage* storage = KickStarter::levelStorage();
            if (storage) {
                storage->StoreAllOpenLevelData();
            }
            GatherMainData();
            // Must follow GatherMainData, which fills both of the things copied here.
            job->saveData = DeepCopy(mainData, playerData);
            if (storage) {
                job->levels = storage->allLevelData;
            }
            gathered = true;
        } catch (const std::exception& failure) {
            TovelDebug::LogWarning(fmt::format("Could not gather the game to save: {}", failure.what()));
        }
        // A worker is used only if the settings ask for it and the handler supports it. Otherwise
        // the file is written here, and the game stands still until that is finished.
        if (gathered && threaded && handler->SupportsSaveThreading()) {
            // Assigning to a std::thread that is still joinable ends the program, so an earlier
            // worker is joined first.
            WaitForSaveWorker();
            saveWorker = std::thread([job] { job->Run(); });
            co_await Platform::WaitUntil([job] { return job->done.load(std::memory_order_acquire); });
            // The job is done by now, so this join has little left to wait for. It leaves
            // saveWorker free for the next request.
            WaitForSaveWorker();
        } else if (gathered) {
            job->Run();
        }
        // Removed before the listeners are told. The running flag is still set at that point, so a
        // save requested by a listener joins the queue and this loop takes it up.
        saveRequests.pop_front();
        OnCompleteSaveOperation(saveFile, gathered && job->succeeded);
    }
    // Nothing is awaited between finding the queue empty and this line, so no request can slip in
    // and be left unserved.
    saveRoutineRunning = false;
}

// Calling join on a thread that is not joinable throws, so the check makes this harmless when no
// worker has been started or it was joined already.
void SaveSystem::WaitForSaveWorker() {
    if (saveWorker.joinable()) {
        saveWorker.join();
    }
}

// A failed save changes neither the slot list nor the options. After a successful one both are
// updated before After is sent, so listeners find the new save in place.
void SaveSystem::OnCompleteSaveOperation(const SaveFile& saveFile, bool wasSuccessful) {
    EventManager* events = KickStarter::eventManager();
    if (!wasSuccessful) {
        if (events) {
            events->Call_OnSave(FileAccessState::Fail, saveFile.saveID, nullptr);
        }
        return;
    }
    GatherSaveFiles();
    // If the slot is not among the gathered files, listeners get the description the save was made
    // with.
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
        // Keeps earlier save numbers in order of use, the latest last and without the current one.
        // With 2 and 5 listed, 3 as the last save and 5 saved now, the list becomes 2, 5, 3, then
        // loses the 5 and ends as 2, 3. A negative lastSaveID means there is no last save to add.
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

} // namespace Tovel
