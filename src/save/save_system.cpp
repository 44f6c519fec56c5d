// The save system's start, the storage and encoding it saves through, and the variables' text that
// the records and the options share.

#include "save/save_system.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "data/variables/variables_data.h"
#include "save/file_format_handler.h"
#include "save/save_file_handler.h"

namespace Tovel {

void SaveSystem::Describe(Platform::Type<SaveSystem>&) {}
DEFINE_TYPE(SaveSystem)

void SaveSystem::OnInitPersistentEngine() {
    // LoadAutoSave and LoadGame look slots up in foundSaveFiles, so the list has to be filled
    // before a load can find a slot.
    GatherSaveFiles();
}

// Without a settings manager the game starts as player 0. The number chosen here is the key by
// which InitAfterLoad finds, or makes, the player's record.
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

std::shared_ptr<iSaveFileHandler> SaveSystem::SaveFileHandler() {
    SaveSystem* system = KickStarter::saveSystem();
    if (system && system->saveFileHandler) {
        return system->saveFileHandler;
    }
    return std::make_shared<SaveFileHandler_SystemFile>();
}

// Callers in the load code pass FileFormatHandler().get() straight into a call. The temporary
// shared_ptr lives until that full expression ends, so the callee must not keep the raw pointer.
std::shared_ptr<const iFileFormatHandler> SaveSystem::FileFormatHandler() {
    SaveSystem* system = KickStarter::saveSystem();
    if (system && system->fileFormatHandler) {
        return system->fileFormatHandler;
    }
    return std::make_shared<FileFormatHandler_Binary>();
}

// Because of the fall-through, replacing the record encoding also changes the options' encoding,
// unless the options have a replacement of their own.
std::shared_ptr<const iFileFormatHandler> SaveSystem::OptionsFileFormatHandler() {
    SaveSystem* system = KickStarter::saveSystem();
    if (system && system->optionsFileFormatHandler) {
        return system->optionsFileFormatHandler;
    }
    return FileFormatHandler();
}

void SaveSystem::OnEnable() {
    EventManager::OnAddSubScene->Subscribe(this, &SaveSystem::OnAddSubScene);
}

// Must name the same object and method as OnEnable; otherwise the subscription outlives the time
// this component is enabled.
void SaveSystem::OnDisable() {
    EventManager::OnAddSubScene->Unsubscribe(this, &SaveSystem::OnAddSubScene);
}

void SaveSystem::OnDestroy() {
    // Quitting waits for the write, so the file is whole, and logs what the write had to say.
    WaitForSaveWorker();
    // Comes after the wait, because the worker can queue messages until its write ends; an earlier
    // flush would miss them.
    TovelDebug::FlushQueued();
}

} // namespace Tovel
