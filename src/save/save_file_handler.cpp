#include "save/save_file_handler.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "data/runtime_languages.h"
#include "platform/base/log.h"
#include "platform/render/image.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/runtime.h"
#include "save/options.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

const SettingsManager* Settings() {
    return KickStarter::settingsManager();
}

bool KeepsScreenshot(int saveID) {
    const SettingsManager* settings = Settings();
    if (!settings) {
        return false;
    }
    return settings->saveScreenshots == SaveScreenshots::Always ||
           (settings->saveScreenshots == SaveScreenshots::ExceptWhenAutosaving && saveID != 0);
}

std::string ReplaceExtension(const std::string& path, std::string_view extension) {
    size_t dot = path.rfind('.');
    return path.substr(0, dot) + std::string(extension);
}

} // namespace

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

SaveFileHandler_SystemFile::SaveFileHandler_SystemFile(Platform::FileSystem* fileSystem,
                                                       std::string dataFolder)
    : files(fileSystem ? *fileSystem : Platform::Runtime::Current().Files()),
      folder(dataFolder.empty() ? Platform::Runtime::Current().DataFolder() : std::move(dataFolder)) {}

std::string SaveFileHandler_SystemFile::GetSaveFilename(int saveID, int profileID,
                                                        std::string_view extensionOverride) const {
    SettingsManager* settings = KickStarter::settingsManager();
    std::string prefix = settings ? settings->SavePrefix() : std::string();
    return prefix + GenerateSaveSuffix(saveID, profileID) +
           std::string(extensionOverride.empty() ? ".save" : extensionOverride);
}

namespace {

/// The settings' label of that index in the current language; the built-in one without settings.
std::string TranslatedLabel(int index) {
    SaveLabels builtIn;
    SettingsManager* settings = KickStarter::settingsManager();
    SaveLabels& labels = settings ? settings->saveLabels : builtIn;
    std::string text = labels.GetTranslatableString(index);
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages ? languages->GetTranslation(text, labels.GetTranslationID(index), Options::GetLanguage())
                     : text;
}

} // namespace

std::string SaveFileHandler_SystemFile::GetDefaultSaveLabel(int saveID) const {
    // TODO(SaveFileHandler_SystemFile): the time suffix of the current time, by the settings' display.
    return saveID == 0 ? TranslatedLabel(2) : fmt::format("{} {}", TranslatedLabel(0), saveID);
}

std::string SaveFileHandler_SystemFile::SlotFileName(int saveID, int profileID) const {
    return Platform::Path::Join(folder, GetSaveFilename(saveID, profileID));
}

bool SaveFileHandler_SystemFile::Save(const SaveFile& saveFile, std::string_view dataToSave) {
    std::string path =
        saveFile.fileName.empty() ? SlotFileName(saveFile.saveID, saveFile.profileID) : saveFile.fileName;
    std::string error;
    // The write lands in a temporary file beside the slot and is renamed over it only when complete, so a
    // crash or a full disk leaves the previous save in place.
    if (!files.WriteAtomic(path, dataToSave, &error)) {
        Platform::Log::Warning("Could not save data to file '{}'. Exception: {}", path, error);
        return false;
    }
    Platform::Log::Info("File written: {}", path);
    return true;
}

Platform::FileRead SaveFileHandler_SystemFile::Load(const SaveFile& saveFile, bool doLog) {
    Platform::FileRead read = files.Read(saveFile.fileName);
    if (doLog && read.ok() && !read.bytes.empty()) {
        Platform::Log::Info("File read: {}", saveFile.fileName);
    }
    return read;
}

Platform::FileRead SaveFileHandler_SystemFile::LoadFile(const std::string& fullFilename, bool doLog) {
    Platform::FileRead read = files.Read(fullFilename);
    if (doLog && read.ok() && !read.bytes.empty()) {
        Platform::Log::Info("File Read: {}", fullFilename);
    }
    return read;
}

bool SaveFileHandler_SystemFile::Delete(const SaveFile& saveFile) {
    if (saveFile.fileName.empty() || !files.Exists(saveFile.fileName)) {
        return false;
    }
    if (!files.Remove(saveFile.fileName)) {
        Platform::Log::Warning("Could not delete the save file '{}'.", saveFile.fileName);
        return false;
    }
    if (KeepsScreenshot(saveFile.saveID) && !saveFile.screenshotFilename.empty() &&
        files.Exists(saveFile.screenshotFilename)) {
        files.Remove(saveFile.screenshotFilename);
    }
    Platform::Log::Info("File deleted: {}", saveFile.fileName);
    return true;
}

void SaveFileHandler_SystemFile::DeleteAll(int profileID) {
    for (const SaveFile& saveFile : GatherSaveFiles(profileID)) {
        Delete(saveFile);
    }
}

std::optional<SaveFile> SaveFileHandler_SystemFile::GetSaveFile(int saveID, int profileID) {
    std::string path = Platform::Path::Join(folder, GetSaveFilename(saveID, profileID));
    if (!files.Exists(path)) {
        return std::nullopt;
    }
    // TODO(SaveFileHandler_SystemFile): the file's last write time, for the sort key and the label suffix.
    std::string screenshot = KeepsScreenshot(saveID) ? ReplaceExtension(path, ".jpg") : std::string();
    SaveFile saveFile(saveID, profileID, GetDefaultSaveLabel(saveID), path, screenshot);
    if (!screenshot.empty() && files.Exists(screenshot)) {
        Platform::FileRead read = files.Read(screenshot);
        std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(read.bytes.data()),
                                       read.bytes.size());
        // A damaged picture gives the slot no image rather than a stand-in.
        if (std::optional<Platform::Image> image =
                read.ok() ? Platform::Image::Decode(bytes) : std::nullopt) {
            saveFile.screenShot = std::make_shared<const Platform::Image>(std::move(*image));
        }
    }
    return saveFile;
}

bool SaveFileHandler_SystemFile::SaveScreenshot(const SaveFile& saveFile) {
    if (!saveFile.screenShot || saveFile.screenShot->Empty()) {
        return false;
    }
    std::string path =
        saveFile.screenshotFilename.empty()
            ? ReplaceExtension(
                  Platform::Path::Join(folder, GetSaveFilename(saveFile.saveID, saveFile.profileID)), ".jpg")
            : saveFile.screenshotFilename;
    std::string error;
    if (!Platform::ScreenCapture::Write(*saveFile.screenShot, files, path, 90, &error)) {
        Platform::Log::Warning("Could not save the screenshot '{}': {}", path, error);
        return false;
    }
    return true;
}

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
