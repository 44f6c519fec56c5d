#include "save/save_system.h"

#include "actions/action_list_asset_manager.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/sub_scene.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/save_strings.h"
#include "data/variables/variables_data.h"
#include "interface/input/active_input.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/render/image.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/scene.h"
#include "save/file_format_handler.h"
#include "save/level_data.h"
#include "save/level_storage.h"
#include "save/options.h"
#include "save/player_data.h"
#include "save/save_data.h"
#include "save/save_file_handler.h"
#include "save/save_file_text.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fmt/format.h>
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
            TovelDebug::LogWarning(fmt::format("Could not save data to file '{}'. Exception: {}",
                                               saveFile.fileName, failure.what()));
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

std::shared_ptr<const iFileFormatHandler> SaveSystem::OptionsFileFormatHandler() {
    SaveSystem* system = KickStarter::saveSystem();
    if (system && system->optionsFileFormatHandler) {
        return system->optionsFileFormatHandler;
    }
    return FileFormatHandler();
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

bool SaveSystem::DoesImportExist(int saveID) {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return false;
    }
    return std::any_of(system->foundImportFiles.begin(), system->foundImportFiles.end(),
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
    SaveStrings::ForEachNumberedEntry(options->saveFileNames, [this](int saveID, std::string_view label) {
        size_t searched = std::min<size_t>(foundSaveFiles.size(), MAX_SAVES);
        for (size_t i = 0; i < searched; ++i) {
            if (foundSaveFiles[i].saveID == saveID) {
                foundSaveFiles[i].SetLabel(std::string(label));
            }
        }
        return false;
    });
}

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

Platform::Task<> SaveSystem::SaveRoutine() {
    while (!saveRequests.empty()) {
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
        std::string label =
            request.overwriteLabel
                ? (request.newLabel.empty() ? handler->GetDefaultSaveLabel(request.saveID) : request.newLabel)
                : std::string();
        int profileID = Options::GetActiveProfileID();
        // The name is settled here: the worker that writes the file must not reach for the settings.
        SaveFile saveFile(request.saveID, profileID, label, handler->SlotFileName(request.saveID, profileID),
                          "");
        if (TakesScreenshot(request.saveID)) {
            co_await TakeSaveScreenshot(saveFile, handler);
            // A load may have begun while the frame ended; its scene's restore comes first.
            while (!MayGatherSave()) {
                co_await Platform::EndOfFrame();
            }
        }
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
            job->saveData = DeepCopy(mainData, playerData);
            if (storage) {
                job->levels = storage->allLevelData;
            }
            gathered = true;
        } catch (const std::exception& failure) {
            TovelDebug::LogWarning(fmt::format("Could not gather the game to save: {}", failure.what()));
        }
        if (gathered && threaded && handler->SupportsSaveThreading()) {
            WaitForSaveWorker();
            saveWorker = std::thread([job] { job->Run(); });
            co_await Platform::WaitUntil([job] { return job->done.load(std::memory_order_acquire); });
            WaitForSaveWorker();
        } else if (gathered) {
            job->Run();
        }
        saveRequests.pop_front();
        OnCompleteSaveOperation(saveFile, gathered && job->succeeded);
    }
    saveRoutineRunning = false;
}

bool SaveSystem::TakesScreenshot(int saveID) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return false;
    }
    return settings->saveScreenshots == SaveScreenshots::Always ||
           (settings->saveScreenshots == SaveScreenshots::ExceptWhenAutosaving && saveID != 0);
}

Platform::Task<> SaveSystem::TakeSaveScreenshot(SaveFile saveFile,
                                                std::shared_ptr<iSaveFileHandler> handler) {
    isTakingSaveScreenshot = true;
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->PreScreenshotBackup();
    }
    co_await Platform::EndOfFrame();
    // Whatever happens to the picture, the menus come back and the save goes on.
    try {
        std::optional<Platform::Image> picture = GetScreenshotTexture();
        if (picture) {
            saveFile.screenShot = std::make_shared<const Platform::Image>(std::move(*picture));
            handler->SaveScreenshot(saveFile);
        }
    } catch (const std::exception& failure) {
        TovelDebug::LogWarning(fmt::format("Could not take the save screenshot: {}", failure.what()));
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->PostScreenshotBackup();
    }
    isTakingSaveScreenshot = false;
}

namespace {

/// The playable area of the screen in pixels, or the whole screen without a main camera.
Platform::Rect ScreenshotArea() {
    if (MainCamera* camera = KickStarter::mainCamera()) {
        return camera->GetPlayableScreenArea(false);
    }
    Platform::Vector2 screen = TovelScreen::Size();
    return {0.0f, 0.0f, screen.x, screen.y};
}

int ScreenshotSize(float areaSize, float screenSize) {
    SettingsManager* settings = KickStarter::settingsManager();
    float factor = settings ? settings->screenshotResolutionFactor : 1.0f;
    auto size = static_cast<int>(areaSize * factor);
    // Never wider than the screen, and never empty, whatever the factor says.
    return std::max(1, std::min(size, static_cast<int>(screenSize)));
}

float ToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

} // namespace

int SaveSystem::ScreenshotWidth() const {
    return ScreenshotSize(ScreenshotArea().width, TovelScreen::width());
}

int SaveSystem::ScreenshotHeight() const {
    return ScreenshotSize(ScreenshotArea().height, TovelScreen::height());
}

std::optional<Platform::Image> SaveSystem::GetScreenshotTexture() const {
    if (!KickStarter::mainCamera()) {
        TovelDebug::LogWarning("Cannot take screenshot - no main Camera found!");
        return std::nullopt;
    }
    Platform::Image screen = Platform::ScreenCapture::Capture();
    if (screen.Empty()) {
        return std::nullopt;
    }
    Platform::Rect area = ScreenshotArea();
    Platform::Image picture(ScreenshotWidth(), ScreenshotHeight());
    SettingsManager* settings = KickStarter::settingsManager();
    bool linear = settings && settings->linearColorTextures;
    // The playable area is scaled into the picture, sampled at pixel centres.
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            float u =
                (area.x + (static_cast<float>(x) + 0.5f) * area.width / static_cast<float>(picture.Width())) /
                static_cast<float>(screen.Width());
            float v = (area.y +
                       (static_cast<float>(y) + 0.5f) * area.height / static_cast<float>(picture.Height())) /
                      static_cast<float>(screen.Height());
            Platform::Color color = screen.GetPixelBilinear(u, v);
            if (linear) {
                color = Platform::Color(ToLinear(color.r), ToLinear(color.g), ToLinear(color.b), color.a);
            }
            picture.SetPixel(x, y, color);
        }
    }
    return picture;
}

void SaveSystem::WaitForSaveWorker() {
    if (saveWorker.joinable()) {
        saveWorker.join();
    }
}

void SaveSystem::OnEnable() {
    EventManager::OnAddSubScene->Subscribe(this, &SaveSystem::OnAddSubScene);
}

void SaveSystem::OnDisable() {
    EventManager::OnAddSubScene->Unsubscribe(this, &SaveSystem::OnAddSubScene);
}

void SaveSystem::OnDestroy() {
    // Quitting waits for the write, so the file is whole, and logs what the write had to say.
    WaitForSaveWorker();
    TovelDebug::FlushQueued();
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
        TovelDebug::LogWarning(fmt::format("Invalid profile index: {} - nothing to delete!", profileIndex));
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
        TovelDebug::LogWarning(fmt::format("Cannot delete profile ID {} as it does not exist!", profileID));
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
    TovelDebug::Log(fmt::format("Profile ID {} deleted.", profileID));
}

const SaveFile* SaveSystem::GetSaveFile(int saveID) const {
    for (const SaveFile& saveFile : foundSaveFiles) {
        if (saveFile.saveID == saveID) {
            return &saveFile;
        }
    }
    return nullptr;
}

namespace {

/// The slot a menu asks for: by number the first one that has it, else the one at that index.
const SaveFile* FindSlot(int elementSlot, int saveID, bool useSaveID,
                         const std::vector<SaveFile>& saveFiles) {
    if (useSaveID) {
        auto found = std::find_if(saveFiles.begin(), saveFiles.end(),
                                  [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; });
        return found != saveFiles.end() ? &*found : nullptr;
    }
    if (elementSlot >= 0 && elementSlot < static_cast<int>(saveFiles.size())) {
        return &saveFiles[static_cast<size_t>(elementSlot)];
    }
    return nullptr;
}

/// The settings' slot label of that index in the current language; without the translation service, or
/// without settings, the built-in word.
std::string TranslatedSaveLabel(int index) {
    SaveLabels builtIn;
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!languages || !settings) {
        return builtIn.GetTranslatableString(index);
    }
    SaveLabels& labels = settings->saveLabels;
    return languages->GetTranslation(labels.GetTranslatableString(index), labels.GetTranslationID(index),
                                     Options::GetLanguage());
}

} // namespace

std::string SaveSystem::GetSlotLabel(int elementSlot, int saveID, bool useSaveID,
                                     const std::vector<SaveFile>& saveFiles) {
    const SaveFile* found = FindSlot(elementSlot, saveID, useSaveID, saveFiles);
    return found ? found->label : std::string();
}

std::shared_ptr<const Platform::Image> SaveSystem::GetScreenshot(int elementSlot, int saveID, bool useSaveID,
                                                                 const std::vector<SaveFile>& saveFiles) {
    const SaveFile* found = FindSlot(elementSlot, saveID, useSaveID, saveFiles);
    return found ? found->screenShot : nullptr;
}

std::string SaveSystem::GetSaveSlotLabel(int elementSlot, int saveID, bool useSaveID) {
    SaveSystem* system = KickStarter::saveSystem();
    if (!system) {
        return "Save game file";
    }
    return GetSlotLabel(elementSlot, saveID, useSaveID, system->foundSaveFiles);
}

std::string SaveSystem::GetImportSlotLabel(int elementSlot, int saveID, bool useSaveID) {
    SaveSystem* system = KickStarter::saveSystem();
    return system ? GetSlotLabel(elementSlot, saveID, useSaveID, system->foundImportFiles) : std::string();
}

std::shared_ptr<const Platform::Image> SaveSystem::GetSaveSlotScreenshot(int elementSlot, int saveID,
                                                                         bool useSaveID) {
    SaveSystem* system = KickStarter::saveSystem();
    return system ? GetScreenshot(elementSlot, saveID, useSaveID, system->foundSaveFiles) : nullptr;
}

std::shared_ptr<const Platform::Image> SaveSystem::GetImportSlotScreenshot(int elementSlot, int saveID,
                                                                           bool useSaveID) {
    SaveSystem* system = KickStarter::saveSystem();
    return system ? GetScreenshot(elementSlot, saveID, useSaveID, system->foundImportFiles) : nullptr;
}

int SaveSystem::GetNumSlots() {
    SaveSystem* system = KickStarter::saveSystem();
    return system ? static_cast<int>(system->foundSaveFiles.size()) : 0;
}

int SaveSystem::GetNumImportSlots() {
    SaveSystem* system = KickStarter::saveSystem();
    return system ? static_cast<int>(system->foundImportFiles.size()) : 0;
}

std::string SaveSystem::SaveLabel() {
    return TranslatedSaveLabel(0);
}

std::string SaveSystem::ImportLabel() {
    return TranslatedSaveLabel(1);
}

std::string SaveSystem::AutosaveLabel() {
    return TranslatedSaveLabel(2);
}

void SaveSystem::RenameSave(const std::string& newLabel, int saveIndex) {
    if (newLabel.empty()) {
        return;
    }
    GatherSaveFiles();
    if (saveIndex < 0 || saveIndex >= static_cast<int>(foundSaveFiles.size())) {
        return;
    }
    foundSaveFiles[static_cast<size_t>(saveIndex)].SetLabel(newLabel);
    Options::UpdateSaveLabels(foundSaveFiles);
}

void SaveSystem::RenameSaveByID(const std::string& newLabel, int saveID) {
    if (newLabel.empty()) {
        return;
    }
    GatherSaveFiles();
    for (size_t i = 0; i < foundSaveFiles.size(); ++i) {
        if (foundSaveFiles[i].saveID == saveID) {
            RenameSave(newLabel, static_cast<int>(i));
            return;
        }
    }
}

} // namespace Tovel
