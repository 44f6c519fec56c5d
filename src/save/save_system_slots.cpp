// The slot list: the active profile's slots gathered with their labels and screenshots, found by number or
// by place in the list, renamed and deleted, and a profile deleted with its slots.

#include "save/save_system.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "data/save_strings.h"
#include "interface/player_menus.h"
#include "save/options.h"
#include "save/save_file_handler.h"

#include <algorithm>
#include <fmt/format.h>
#include <iterator>

namespace Tovel {

bool SaveSystem::DoesSaveExist(int saveID) {
    return DoesSaveExist(0, saveID, true);
}

// An index is first turned into that slot's number, and one outside the list into -1, so both ways
// end in the same search by number.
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

// Deletes by number or by list index, then brings the list, the save history and the menus into
// line. An index outside the list does nothing, while an unknown number still runs the later
// steps.
void SaveSystem::DeleteSave(int elementSlot, int saveID, bool useSaveID) {
    if (!useSaveID) {
        if (elementSlot < 0 || elementSlot >= static_cast<int>(foundSaveFiles.size())) {
            return;
        }
        // The index is resolved to a number at once, because the gathering below rebuilds the list
        // and may shift the places.
        saveID = foundSaveFiles[static_cast<size_t>(elementSlot)].saveID;
    }
    // A write in flight to this slot would bring it back after the delete.
    WaitForSaveWorker();
    std::shared_ptr<iSaveFileHandler> handler = SaveFileHandler();
    // The matches are copied out first, so the loop does not depend on foundSaveFiles staying
    // unchanged while the handler works. Several entries with the same number are all deleted.
    std::vector<SaveFile> toDelete;
    std::copy_if(foundSaveFiles.begin(), foundSaveFiles.end(), std::back_inserter(toDelete),
                 [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; });
    for (const SaveFile& saveFile : toDelete) {
        handler->Delete(saveFile);
    }
    GatherSaveFiles();
    // This drops the slot from the list even when the handler still reports it after the delete.
    if (std::erase_if(foundSaveFiles,
                      [saveID](const SaveFile& saveFile) { return saveFile.saveID == saveID; }) > 0) {
        Options::UpdateSaveLabels(foundSaveFiles);
    }
    if (OptionsData* options = Options::optionsData()) {
        // The deleted number leaves the history too, and if it was the last save, the entry at the
        // end of the history takes its place. With a last save of 4 and a history of 1, 4, 2,
        // deleting 4 gives a last save of 2 and a history of 1. An empty history gives -1.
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

// Replaces the whole list with what the handler finds for the active profile. Pointers and indexes
// taken from the old list, such as a result of GetSaveFile, must not be used after this.
void SaveSystem::GatherSaveFiles() {
    foundSaveFiles = SaveFileHandler()->GatherSaveFiles(Options::GetActiveProfileID());
    SettingsManager* settings = KickStarter::settingsManager();
    if (settings && settings->orderSavesByUpdateTime) {
        // The oldest update comes first, and the stable sort keeps the handler's order among slots
        // with equal times.
        std::stable_sort(foundSaveFiles.begin(), foundSaveFiles.end(),
                         [](const SaveFile& a, const SaveFile& b) { return a.updatedTime < b.updatedTime; });
    }
    // The labels are applied again after each gathering, because the rebuilt list carries only
    // what the handler gave it.
    UpdateSaveFileLabels();
}

void SaveSystem::UpdateSaveFileLabels() {
    OptionsData* options = Options::optionsData();
    if (!options || options->saveFileNames.empty()) {
        return;
    }
    // Each stored label goes to every slot with its number within the first MAX_SAVES entries of
    // the list, in its present order. A number without a slot changes nothing.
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

// For example, -2 resolves to the active profile's ID, -1 and -3 both to -1 and so to the warning,
// and 2 to whatever ID the options give for that index.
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
    // Read before the deletion, because removing the profile's options could change which profile
    // is active.
    bool wasActive = profileID == Options::GetActiveProfileID();
    // A save still being written could otherwise put a file back into the profile once DeleteAll
    // has run.
    if (SaveSystem* system = KickStarter::saveSystem()) {
        system->WaitForSaveWorker();
    }
    SaveFileHandler()->DeleteAll(profileID);
    Options::DeleteProfilePrefs(profileID);
    // The slot list is gathered for the active profile only, so deleting another profile leaves it
    // valid.
    if (SaveSystem* system = KickStarter::saveSystem(); system && wasActive) {
        system->GatherSaveFiles();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RecalculateAll();
    }
    TovelDebug::Log(fmt::format("Profile ID {} deleted.", profileID));
}

// The pointer leads into foundSaveFiles and lasts only until that list is next gathered or
// changed. With duplicate numbers the first entry wins, and null means that no slot has the
// number.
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

// The picture is shared with the slot, so it stays alive for the caller even after the list is
// rebuilt. Null means no matching slot or a slot without a picture.
std::shared_ptr<const Platform::Image> SaveSystem::GetScreenshot(int elementSlot, int saveID, bool useSaveID,
                                                                 const std::vector<SaveFile>& saveFiles) {
    const SaveFile* found = FindSlot(elementSlot, saveID, useSaveID, saveFiles);
    return found ? found->screenShot : nullptr;
}

// The fixed text appears only without a save system; with one, an unmatched slot gives an empty
// text.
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

// The three label methods differ only in the index, which must follow the numbering that
// SaveLabels uses for its strings: 0 for saving, 1 for importing and 2 for autosaves.
std::string SaveSystem::SaveLabel() {
    return TranslatedSaveLabel(0);
}

std::string SaveSystem::ImportLabel() {
    return TranslatedSaveLabel(1);
}

std::string SaveSystem::AutosaveLabel() {
    return TranslatedSaveLabel(2);
}

// The index is applied to the freshly gathered list, after any sorting by update time, and not to
// the list as it was before the call. An empty label or an index outside the list renames nothing.
void SaveSystem::RenameSave(const std::string& newLabel, int saveIndex) {
    if (newLabel.empty()) {
        return;
    }
    GatherSaveFiles();
    if (saveIndex < 0 || saveIndex >= static_cast<int>(foundSaveFiles.size())) {
        return;
    }
    // SetLabel alone lasts only until the next gathering replaces the list, so the labels are
    // handed to Options straight away.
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
            // RenameSave gathers again and so replaces the list this loop is walking, which is why
            // the method returns right after it. The index still fits as long as both gatherings
            // give the same order.
            RenameSave(newLabel, static_cast<int>(i));
            return;
        }
    }
}

} // namespace Tovel
