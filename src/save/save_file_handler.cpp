/*
 * Keeps save slots as files in one data folder, finds them again and turns each into a descriptor
 * with label, sort key and screenshot. Slot number, profile and settings give the file name, and
 * the names of the copy and the screenshot derive from it, so a change to the naming affects
 * writing, loading, listing and deleting alike. Save writes, reads back and only then renews the
 * copy. GetSaveFile rebuilds a descriptor from the disk, and GatherSaveFiles and DeleteAll build
 * on it. The settings are looked up afresh at each use and may be null.
 */
#include "save/save_file_handler.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "platform/render/image.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/runtime.h"
#include "save/options.h"
#include "save/save_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace Tovel {

namespace {

const SettingsManager* Settings() {
    return KickStarter::settingsManager();
}

// Slot 0, the autosave, keeps a screenshot only under Always; without settings no slot keeps one.
bool KeepsScreenshot(int saveID) {
    const SettingsManager* settings = Settings();
    if (!settings) {
        return false;
    }
    return settings->saveScreenshots == SaveScreenshots::Always ||
           (settings->saveScreenshots == SaveScreenshots::ExceptWhenAutosaving && saveID != 0);
}

// Cuts at the last dot, so "Game_3.save" becomes "Game_3.jpg"; without a dot the extension is
// added to the whole path. The paths passed here end in ".save", so a dot in a folder name is not
// the one found.
std::string ReplaceExtension(const std::string& path, std::string_view extension) {
    size_t dot = path.rfind('.');
    return path.substr(0, dot) + std::string(extension);
}

} // namespace

// Slot 3 of profile 2 gives "_3_2" with profiles on and "_3" with them off. Slots are looked up by
// name, so files written under another format would no longer be found.
std::string GenerateSaveSuffix(int saveID, int profileID) {
    const SettingsManager* settings = Settings();
    if (settings && settings->useProfiles) {
        if (profileID == -1) {
            profileID = Options::GetActiveProfileID();
        }
        return fmt::format("_{}_{}", saveID, profileID);
    }
    return fmt::format("_{}", saveID);
}

// The file system is held by reference and must outlive the handler. The runtime's folder may be
// empty too; Save and GetSaveFile test for that before touching a file.
SaveFileHandler_SystemFile::SaveFileHandler_SystemFile(Platform::FileSystem* fileSystem,
                                                       std::string dataFolder)
    : files(fileSystem ? *fileSystem : Platform::Runtime::Current().Files()),
      folder(dataFolder.empty() ? std::string(Platform::Runtime::Current().DataFolder())
                                : std::move(dataFolder)) {}

// The override brings its own dot, as it is appended unchanged. With the prefix "Game", slot 3 and
// no profiles the name is "Game_3.save"; without settings the prefix is empty.
std::string SaveFileHandler_SystemFile::GetSaveFilename(int saveID, int profileID,
                                                        std::string_view extensionOverride) const {
    SettingsManager* settings = KickStarter::settingsManager();
    std::string prefix = settings ? settings->SavePrefix() : std::string();
    return prefix + GenerateSaveSuffix(saveID, profileID) +
           std::string(extensionOverride.empty() ? ".save" : extensionOverride);
}

namespace {

constexpr std::string_view monthNames[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};

/// The local calendar time of a moment, in seconds from 1970.
std::tm LocalTime(int64_t secondsSince1970) {
    auto moment = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // localtime_r fills the caller's struct, where localtime would share one static buffer between
    // threads.
    localtime_r(&moment, &local);
    return local;
}

/// A date in a pattern of the usual letters (yyyy, MMMM, dd, HH, mm, ss and their shorter forms); text in
/// single quotes and any other character stand as they are.
std::string FormatDate(const std::tm& time, std::string_view pattern) {
    struct Token {
        std::string_view letters;
        std::string (*format)(const std::tm&);
    };
    // The first match wins, so longer runs of a letter must stand before shorter ones: with "M"
    // ahead of "MM", January would print as "11" rather than "01".
    static const Token tokens[] = {
        {"yyyy",
         [](const std::tm& t) {
             return fmt::format("{:04}", t.tm_year + 1900);
         }},
        {"yy",
         [](const std::tm& t) {
             return fmt::format("{:02}", (t.tm_year + 1900) % 100);
         }},
        {"MMMM",
         [](const std::tm& t) {
             // tm_mon runs from 0 to 11 and indexes the table directly, while the numeric forms
             // add 1.
             return std::string(monthNames[t.tm_mon]);
         }},
        {"MMM",
         [](const std::tm& t) {
             return std::string(monthNames[t.tm_mon].substr(0, 3));
         }},
        {"MM",
         [](const std::tm& t) {
             return fmt::format("{:02}", t.tm_mon + 1);
         }},
        {"M",
         [](const std::tm& t) {
             return fmt::format("{}", t.tm_mon + 1);
         }},
        {"dd",
         [](const std::tm& t) {
             return fmt::format("{:02}", t.tm_mday);
         }},
        {"d",
         [](const std::tm& t) {
             return fmt::format("{}", t.tm_mday);
         }},
        {"HH",
         [](const std::tm& t) {
             return fmt::format("{:02}", t.tm_hour);
         }},
        {"H",
         [](const std::tm& t) {
             return fmt::format("{}", t.tm_hour);
         }},
        {"hh",
         [](const std::tm& t) {
             // Maps the 24-hour clock to 1 to 12: hour 0 gives 11 % 12 + 1 = 12, hour 12 gives 23
             // % 12 + 1 = 12 and hour 13 gives 24 % 12 + 1 = 1.
             return fmt::format("{:02}", (t.tm_hour + 11) % 12 + 1);
         }},
        {"h",
         [](const std::tm& t) {
             return fmt::format("{}", (t.tm_hour + 11) % 12 + 1);
         }},
        {"mm",
         [](const std::tm& t) {
             return fmt::format("{:02}", t.tm_min);
         }},
        {"ss",
         [](const std::tm& t) {
             return fmt::format("{:02}", t.tm_sec);
         }},
        {"tt",
         [](const std::tm& t) {
             return std::string(t.tm_hour < 12 ? "AM" : "PM");
         }},
    };
    std::string text;
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '\'') {
            // Without a closing quote the rest of the pattern is literal; i then lands one past
            // the end, which the loop test also stops on. The pattern 'at' HH gives "at 09" at
            // nine in the morning.
            size_t end = pattern.find('\'', i + 1);
            end = end == std::string_view::npos ? pattern.size() : end;
            text += pattern.substr(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        const Token* match = nullptr;
        for (const Token& token : tokens) {
            if (pattern.substr(i, token.letters.size()) == token.letters) {
                match = &token;
                break;
            }
        }
        if (match) {
            text += match->format(time);
            i += match->letters.size();
        } else {
            text += pattern[i++];
        }
    }
    return text;
}

int64_t NowSince1970() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// The sort key of a slot's time: seconds from the start of 2015.
constexpr int64_t start2015 = 1420070400;

} // namespace

// The text begins with a space so that callers can append it straight to a label. For 5 January
// 2025 at 09:07 local time, TimeAndDate gives " (2025/01/05 09:07)".
std::string SaveFileHandler_SystemFile::GetTimeString(int64_t secondsSince1970) {
    const SettingsManager* settings = Settings();
    SaveTimeDisplay display = settings ? settings->saveTimeDisplay : SaveTimeDisplay::None;
    std::tm local = LocalTime(secondsSince1970);
    // The short forms of a Japanese device, the game's first language.
    switch (display) {
    case SaveTimeDisplay::DateOnly:
        return " (" + FormatDate(local, "yyyy/MM/dd") + ")";
    case SaveTimeDisplay::TimeAndDate:
        return " (" + FormatDate(local, "yyyy/MM/dd HH:mm") + ")";
    case SaveTimeDisplay::CustomFormat:
        // settings cannot be null here: without settings the display is None.
        return " (" + FormatDate(local, settings->customSaveFormat) + ")";
    case SaveTimeDisplay::None:
        break;
    }
    return {};
}

// The autosave label has no number. The suffix takes the current time, whereas GetSaveFile uses
// the time of the file.
std::string SaveFileHandler_SystemFile::GetDefaultSaveLabel(int saveID) const {
    std::string label =
        saveID == 0 ? SaveSystem::AutosaveLabel() : fmt::format("{} {}", SaveSystem::SaveLabel(), saveID);
    return label + GetTimeString(NowSince1970());
}

std::string SaveFileHandler_SystemFile::SlotFileName(int saveID, int profileID) const {
    return Platform::Path::Join(folder, GetSaveFilename(saveID, profileID));
}

// With fileName filled in, the path needs no settings, which is what lets a worker thread call
// this. An empty folder ends the save even when a full path is given.
bool SaveFileHandler_SystemFile::Save(const SaveFile& saveFile, std::string_view dataToSave) {
    std::string path =
        saveFile.fileName.empty() ? SlotFileName(saveFile.saveID, saveFile.profileID) : saveFile.fileName;
    if (folder.empty()) {
        TovelDebug::LogWarning(
            fmt::format("Could not save data to file '{}': there is no data folder to save in.", path));
        return false;
    }
    std::string error;
    // The write lands in a temporary file beside the slot and is renamed over it only when complete, so a
    // crash or a full disk leaves the previous save in place.
    if (!files.WriteAtomic(path, dataToSave, &error)) {
        TovelDebug::LogWarning(fmt::format("Could not save data to file '{}'. Exception: {}", path, error));
        return false;
    }
    // Only a save read back whole becomes the last good one; until then the previous copy stays.
    Platform::FileRead check = files.Read(path, maxSaveBytes);
    if (!check.ok() || check.bytes != dataToSave) {
        TovelDebug::LogWarning(
            fmt::format("Could not save data to file '{}': it does not read back as written ({}).", path,
                        check.ok() ? "the contents differ" : check.error));
        return false;
    }
    std::string lastGood = LastGoodFileName(path);
    // A failed copy only warns and the save still counts as done, because the slot itself has been
    // verified by then.
    if (!files.WriteAtomic(lastGood, dataToSave, &error)) {
        TovelDebug::LogWarning(fmt::format("The save '{}' is written, but its copy '{}' could not be: {}",
                                           path, lastGood, error));
    }
    TovelDebug::Log(fmt::format("File written: {}", path));
    return true;
}

// Makes at most four reads, with waits of 25, 50 and 75 milliseconds between them, and blocks the
// calling thread meanwhile. A result for which MayPass is false returns at once, and the last
// result is handed back whatever it is.
Platform::FileRead SaveFileHandler_SystemFile::ReadWithRetries(const std::string& path, size_t limit) {
    constexpr int attempts = 4;
    Platform::FileRead read = files.Read(path, limit);
    for (int attempt = 1; attempt < attempts && read.MayPass(); ++attempt) {
        // A busy or briefly failing disk gets a moment, growing with each try: a quarter of a second in all.
        std::this_thread::sleep_for(std::chrono::milliseconds(25 * attempt));
        read = files.Read(path, limit);
    }
    return read;
}

// An empty file that reads without error is returned as ok and just not logged, so a caller that
// needs content must test the bytes as well.
Platform::FileRead SaveFileHandler_SystemFile::Load(const SaveFile& saveFile, bool doLog) {
    Platform::FileRead read = ReadWithRetries(saveFile.fileName, maxSaveBytes);
    if (doLog && read.ok() && !read.bytes.empty()) {
        TovelDebug::Log(fmt::format("File read: {}", saveFile.fileName));
    }
    return read;
}

Platform::FileRead SaveFileHandler_SystemFile::LoadLastGood(const SaveFile& saveFile) {
    if (saveFile.fileName.empty()) {
        return {};
    }
    std::string path = LastGoodFileName(saveFile.fileName);
    Platform::FileRead read = ReadWithRetries(path, maxSaveBytes);
    if (read.ok() && !read.bytes.empty()) {
        TovelDebug::Log(fmt::format("File read: {}", path));
    }
    return read;
}

// Takes the newest file first and stops at the first rename that fails, so a false result can mean
// that the newest is already aside and the copy still in place. A missing file counts as nothing
// to do.
bool SaveFileHandler_SystemFile::SetAside(const SaveFile& saveFile, std::string* error) {
    if (saveFile.fileName.empty()) {
        return true;
    }
    for (const std::string& path : {saveFile.fileName, LastGoodFileName(saveFile.fileName)}) {
        if (!files.Exists(path)) {
            continue;
        }
        // Files set aside earlier are kept: ".bad", ".bad1", ".bad2" and so on are tried after the
        // full name until one is free.
        std::string kept = path + ".bad";
        for (int number = 1; files.Exists(kept); ++number) {
            kept = fmt::format("{}.bad{}", path, number);
        }
        std::string why;
        if (!files.Rename(path, kept, &why)) {
            if (error) {
                *error = fmt::format("'{}' cannot be renamed to '{}': {}", path, kept, why);
            }
            return false;
        }
        TovelDebug::LogWarning(
            fmt::format("The save '{}' could not be loaded; it is kept as '{}'.", path, kept));
    }
    return true;
}

Platform::FileRead SaveFileHandler_SystemFile::LoadFile(const std::string& fullFilename, bool doLog) {
    Platform::FileRead read = ReadWithRetries(fullFilename, maxSaveBytes);
    if (doLog && read.ok() && !read.bytes.empty()) {
        TovelDebug::Log(fmt::format("File Read: {}", fullFilename));
    }
    return read;
}

// Returns false when neither the file nor its copy exists. If the copy cannot be removed, the slot
// file is left alone and the deletion can be tried again.
bool SaveFileHandler_SystemFile::Delete(const SaveFile& saveFile) {
    if (saveFile.fileName.empty()) {
        return false;
    }
    // A deleted slot does not come back from its copy, so the copy goes first.
    std::string lastGood = LastGoodFileName(saveFile.fileName);
    bool hadCopy = files.Exists(lastGood);
    if (hadCopy && !files.Remove(lastGood)) {
        TovelDebug::LogWarning(fmt::format("Could not delete the save file '{}'.", lastGood));
        return false;
    }
    bool hadFile = files.Exists(saveFile.fileName);
    if (!hadFile && !hadCopy) {
        return false;
    }
    if (hadFile && !files.Remove(saveFile.fileName)) {
        TovelDebug::LogWarning(fmt::format("Could not delete the save file '{}'.", saveFile.fileName));
        return false;
    }
    // The screenshot goes last and its removal does not affect the result. It is looked for only
    // where the current settings keep screenshots for this slot.
    if (KeepsScreenshot(saveFile.saveID) && !saveFile.screenshotFilename.empty() &&
        files.Exists(saveFile.screenshotFilename)) {
        files.Remove(saveFile.screenshotFilename);
    }
    TovelDebug::Log(fmt::format("File deleted: {}", saveFile.fileName));
    return true;
}

// The list is complete before the first deletion, and a slot that cannot be deleted does not stop
// the rest.
void SaveFileHandler_SystemFile::DeleteAll(int profileID) {
    for (const SaveFile& saveFile : GatherSaveFiles(profileID)) {
        Delete(saveFile);
    }
}

// profileID is stored as given, so -1 stays -1 in the descriptor even where the path uses the
// active profile.
std::optional<SaveFile> SaveFileHandler_SystemFile::GetSaveFile(int saveID, int profileID) {
    if (folder.empty()) {
        return std::nullopt;
    }
    std::string path = Platform::Path::Join(folder, GetSaveFilename(saveID, profileID));
    // A slot whose newest file is gone but whose last good copy is there still exists: it loads the copy.
    if (!files.Exists(path) && !files.Exists(LastGoodFileName(path))) {
        return std::nullopt;
    }
    std::string screenshot = KeepsScreenshot(saveID) ? ReplaceExtension(path, ".jpg") : std::string();
    std::string label =
        saveID == 0 ? SaveSystem::AutosaveLabel() : fmt::format("{} {}", SaveSystem::SaveLabel(), saveID);
    const SettingsManager* settings = Settings();
    // With the time display off the file time is not read, so the label has no suffix and the sort
    // key is 0.
    bool showsTime = settings && settings->saveTimeDisplay != SaveTimeDisplay::None;
    std::optional<int64_t> written = showsTime ? files.LastWriteTime(path) : std::nullopt;
    // The autosave never gets a sort time; other slots sort the most recently written first.
    int seconds = written && saveID != 0 ? static_cast<int>(std::max<int64_t>(0, *written - start2015)) : 0;
    // A file written at 1420070500 in slot 3 gives 100 seconds, which the constructor turns into
    // 199999900. A file older than 2015 is clamped to 0 and counts as having no time.
    SaveFile saveFile(saveID, profileID, written ? label + GetTimeString(*written) : label, path, screenshot,
                      seconds);
    if (!screenshot.empty()) {
        saveFile.screenShot = LoadScreenshot(screenshot);
    }
    return saveFile;
}

std::shared_ptr<const Platform::Image>
SaveFileHandler_SystemFile::LoadScreenshot(const std::string& fileName) {
    if (fileName.empty() || !files.Exists(fileName) || !KickStarter::saveSystem()) {
        return nullptr;
    }
    Platform::FileRead read = files.Read(fileName, maxScreenshotBytes);
    if (!read.ok()) {
        return nullptr;
    }
    // The span only views read.bytes, so read must stay alive until Decode is done.
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(read.bytes.data()), read.bytes.size());
    // A damaged picture gives the slot no image rather than a stand-in.
    std::optional<Platform::Image> image = Platform::Image::Decode(bytes);
    return image ? std::make_shared<const Platform::Image>(std::move(*image)) : nullptr;
}

bool SaveFileHandler_SystemFile::SaveScreenshot(const SaveFile& saveFile) {
    if (!saveFile.screenShot || saveFile.screenShot->Empty()) {
        TovelDebug::LogWarning("Cannot save screenshot - SaveFile's screenshot variable is null.");
        return false;
    }
    // The fallback path is derived as in GetSaveFile, which is how the picture is found again when
    // the slot is listed.
    std::string path =
        saveFile.screenshotFilename.empty()
            ? ReplaceExtension(
                  Platform::Path::Join(folder, GetSaveFilename(saveFile.saveID, saveFile.profileID)), ".jpg")
            : saveFile.screenshotFilename;
    std::string error;
    if (!Platform::ScreenCapture::Write(*saveFile.screenShot, files, path, 90, &error)) {
        TovelDebug::LogWarning(fmt::format("Could not save the screenshot '{}': {}", path, error));
        return false;
    }
    TovelDebug::Log(fmt::format("Saved screenshot: {}", path));
    return true;
}

// Slots are tested by number, so gaps are allowed: files for slots 0, 3 and 7 give three entries,
// and an entry's index is not its saveID. Where screenshots are kept, those found are decoded
// along the way.
std::vector<SaveFile> SaveFileHandler_SystemFile::GatherSaveFiles(int profileID) {
    std::vector<SaveFile> found;
    for (int saveID = 0; saveID < maxSlots; ++saveID) {
        if (std::optional<SaveFile> saveFile = GetSaveFile(saveID, profileID)) {
            found.push_back(std::move(*saveFile));
        }
    }
    return found;
}

} // namespace Tovel
