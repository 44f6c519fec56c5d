/*
 * Keeps option profiles behind one interface in two ways: as entries in the platform's key/value
 * settings store, or as files in a data folder. Both build a profile's key or path from the save
 * prefix and the profile number on every call, so a changed prefix leads to a different set of
 * records. The record text passes through unparsed, and the number of the active profile is kept
 * apart from the records. Choosing an active profile therefore neither creates a record nor checks
 * that one exists.
 */
#include "save/options_file_handler.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "platform/base/files.h"
#include "platform/base/settings.h"
#include "platform/scene/runtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace Tovel {

namespace {

// Without a settings manager the prefix is empty, which the callers have to allow for.
std::string SavePrefix() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings ? settings->SavePrefix() : std::string();
}

} // namespace

// Only a reference is kept, so the store has to outlive this handler.
OptionsFileHandler_SettingsStore::OptionsFileHandler_SettingsStore(Platform::SettingsStore* settingsStore)
    : store(settingsStore ? *settingsStore : Platform::Runtime::Current().Settings()) {}

std::string OptionsFileHandler_SettingsStore::ProfileKey(int profileID) {
    std::string prefix = SavePrefix();
    std::replace(prefix.begin(), prefix.end(), ' ', '_');
    // With the prefix "My Game", profile 2 gets "Tovel_My_Game_2"; with an empty prefix it gets
    // "Tovel_Profile_2".
    return fmt::format("Tovel_{}_{}", prefix.empty() ? std::string("Profile") : prefix, profileID);
}

void OptionsFileHandler_SettingsStore::SaveOptions(int profileID, std::string_view dataString, bool showLog) {
    std::string key = ProfileKey(profileID);
    store.SetString(key, dataString);
    if (showLog) {
        TovelDebug::Log(fmt::format("Saved settings key '{}'.", key));
    }
}

std::string OptionsFileHandler_SettingsStore::LoadOptions(int profileID, bool showLog) {
    std::string key = ProfileKey(profileID);
    std::string text = store.GetString(key);
    if (showLog) {
        TovelDebug::Log(fmt::format("Loaded settings key '{}'.", key));
    }
    return text;
}

void OptionsFileHandler_SettingsStore::DeleteOptions(int profileID) {
    std::string key = ProfileKey(profileID);
    // The check keeps the log to deletions of keys that were there; a profile without a record is
    // passed over silently.
    if (store.HasKey(key)) {
        store.DeleteKey(key);
        TovelDebug::Log(fmt::format("Deleted settings key '{}'.", key));
    }
}

int OptionsFileHandler_SettingsStore::GetActiveProfile() {
    // Profile 0 is the answer until a number has been stored.
    return store.GetInt(activeProfileKey, 0);
}

void OptionsFileHandler_SettingsStore::SetActiveProfile(int profileID) {
    store.SetInt(activeProfileKey, profileID);
}

bool OptionsFileHandler_SettingsStore::DoesProfileExist(int profileID) {
    return store.HasKey(ProfileKey(profileID));
}

OptionsFileHandler_SystemFile::OptionsFileHandler_SystemFile(Platform::FileSystem* fileSystem,
                                                             std::string dataFolder)
    : files(fileSystem ? *fileSystem : Platform::Runtime::Current().Files()),
      folder(dataFolder.empty() ? std::string(Platform::Runtime::Current().DataFolder())
                                : std::move(dataFolder)) {}

std::string OptionsFileHandler_SystemFile::ProfilePath(int profileID) const {
    // Unlike the settings key, the prefix goes in as it is: spaces stay, and an empty one gives
    // "_ProfileData_2.save" for profile 2.
    return Platform::Path::Join(folder, fmt::format("{}_ProfileData_{}.save", SavePrefix(), profileID));
}

std::string OptionsFileHandler_SystemFile::ActiveProfilePath() const {
    return Platform::Path::Join(folder, SavePrefix() + "_ActiveProfileData.save");
}

void OptionsFileHandler_SystemFile::Write(const std::string& path, std::string_view text, bool showLog) {
    // A run without a data folder, as one that another copy of the game shuts out, keeps its options to
    // itself: a bare file name would land wherever the game was started from.
    if (folder.empty()) {
        return;
    }
    // Written beside the old file and renamed over it, so a failed write keeps the profile it replaces.
    std::string error;
    if (!files.WriteAtomic(path, text, &error)) {
        TovelDebug::LogWarning(fmt::format("Could not save data to file '{}'. Exception: {}", path, error));
        return;
    }
    if (showLog) {
        TovelDebug::Log(fmt::format("File written: {}", path));
    }
}

void OptionsFileHandler_SystemFile::SaveOptions(int profileID, std::string_view dataString, bool showLog) {
    Write(ProfilePath(profileID), dataString, showLog);
}

std::string OptionsFileHandler_SystemFile::LoadOptions(int profileID, bool showLog) {
    std::string path = ProfilePath(profileID);
    // Real profiles are a few kilobytes; a far larger file is damaged and not read.
    constexpr size_t maxOptionsBytes = 1 << 20;
    Platform::FileRead read = files.Read(path, maxOptionsBytes);
    if (!read.ok()) {
        // Only this status is worth a warning. Any other failure, like this one, ends in an empty
        // string, so the caller cannot tell it from a profile without a record.
        if (read.status == Platform::FileStatus::CannotRead) {
            TovelDebug::LogWarning(fmt::format("Could not read the file '{}': {}", path, read.error));
        }
        return {};
    }
    if (showLog && !read.bytes.empty()) {
        TovelDebug::Log(fmt::format("File read: {}", path));
    }
    return read.bytes;
}

void OptionsFileHandler_SystemFile::DeleteOptions(int profileID) {
    std::string path = ProfilePath(profileID);
    // The order matters: removal is tried only on an existing file, and the log line needs both
    // steps to succeed.
    if (files.Exists(path) && files.Remove(path)) {
        TovelDebug::Log(fmt::format("File deleted: {}", path));
    }
}

int OptionsFileHandler_SystemFile::GetActiveProfile() {
    Platform::FileRead read = files.Read(ActiveProfilePath(), 64);
    int profileID = 0;
    if (read.ok()) {
        const char* end = read.bytes.data() + read.bytes.size();
        auto [next, failure] = std::from_chars(read.bytes.data(), end, profileID);
        // The whole text has to be one number: "3" gives 3, while "3x", "3" with a line break
        // after it, or an empty file gives 0. The reset is needed because parsing "3x" has already
        // put 3 in the variable.
        if (failure != std::errc() || next != end) {
            profileID = 0;
        }
    }
    return profileID;
}

void OptionsFileHandler_SystemFile::SetActiveProfile(int profileID) {
    // Written as bare digits with nothing after them, since GetActiveProfile turns down trailing
    // characters.
    Write(ActiveProfilePath(), fmt::format("{}", profileID), false);
}

bool OptionsFileHandler_SystemFile::DoesProfileExist(int profileID) {
    return files.Exists(ProfilePath(profileID));
}

} // namespace Tovel
