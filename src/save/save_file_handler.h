#pragma once
/// Where slot files live and how they are written: the storage back-end of the save system. The system
/// file back-end keeps one file per slot in the application's data folder and never loses a good save to a
/// failed write: each write goes to a temporary file that replaces the old one only once it is complete.
/// Beside each slot it keeps the last good save, a copy made only once a new save was read back whole, to
/// fall back to when the newest cannot be loaded.

#include "platform/base/files.h"
#include "save/save_file.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovel {

class iSaveFileHandler {
public:
    virtual ~iSaveFileHandler() = default;

    virtual std::string GetDefaultSaveLabel(int saveID) const = 0;
    virtual void DeleteAll(int profileID) = 0;
    /// True when a file was deleted.
    virtual bool Delete(const SaveFile& saveFile) = 0;
    /// Whether `Save` may run on a worker thread.
    virtual bool SupportsSaveThreading() const = 0;
    /// The slot's file. Asked on the main thread, as the name follows the settings; a threaded `Save` is
    /// handed it in `SaveFile::fileName` and reads no settings of its own.
    virtual std::string SlotFileName(int saveID, int profileID) const = 0;
    /// True once the whole text is in the slot's file; false leaves the slot's previous file as it was.
    virtual bool Save(const SaveFile& saveFile, std::string_view dataToSave) = 0;
    /// The file's text; a missing file and one that cannot be read are told apart.
    virtual Platform::FileRead Load(const SaveFile& saveFile, bool doLog) = 0;
    /// The slot's last good save, for when its newest cannot be loaded; missing where none is kept.
    virtual Platform::FileRead LoadLastGood(const SaveFile& saveFile) {
        (void)saveFile;
        return {};
    }
    /// Moves the slot's files (the newest and the last good one) aside under names of their own, without
    /// reading them, so that a new save cannot replace them; false, with the reason, when one stays where
    /// it was.
    virtual bool SetAside(const SaveFile& saveFile, std::string* error = nullptr) {
        (void)saveFile;
        if (error) {
            *error = "this storage keeps no files aside";
        }
        return false;
    }
    /// The existing slots 0 to 49 of the profile, in number order.
    virtual std::vector<SaveFile> GatherSaveFiles(int profileID) = 0;
    virtual std::optional<SaveFile> GetSaveFile(int saveID, int profileID) = 0;
    /// Writes the descriptor's screenshot beside its slot; false leaves any earlier one as it was.
    virtual bool SaveScreenshot(const SaveFile& saveFile) = 0;
};

class SaveFileHandler_SystemFile final : public iSaveFileHandler {
public:
    /// The file system of the running game unless one is given.
    explicit SaveFileHandler_SystemFile(Platform::FileSystem* files = nullptr, std::string folder = {});

    std::string GetDefaultSaveLabel(int saveID) const override;
    void DeleteAll(int profileID) override;
    bool Delete(const SaveFile& saveFile) override;
    bool SupportsSaveThreading() const override { return true; }
    std::string SlotFileName(int saveID, int profileID) const override;
    bool Save(const SaveFile& saveFile, std::string_view dataToSave) override;
    Platform::FileRead Load(const SaveFile& saveFile, bool doLog) override;
    Platform::FileRead LoadLastGood(const SaveFile& saveFile) override;
    bool SetAside(const SaveFile& saveFile, std::string* error = nullptr) override;
    std::vector<SaveFile> GatherSaveFiles(int profileID) override;
    std::optional<SaveFile> GetSaveFile(int saveID, int profileID) override;
    bool SaveScreenshot(const SaveFile& saveFile) override;

    /// Save prefix, save suffix and extension; ".save" for an empty override; profile -1 is the active one.
    std::string GetSaveFilename(int saveID, int profileID = -1,
                                std::string_view extensionOverride = {}) const;
    std::string GetSaveDirectory() const { return folder; }
    Platform::FileRead LoadFile(const std::string& fullFilename, bool doLog = true);
    /// The picture in that file at its own size; null when there is no such file, it cannot be read or
    /// decoded, or there is no save system to show it.
    std::shared_ptr<const Platform::Image> LoadScreenshot(const std::string& fileName);
    /// The label's time suffix for that moment, in the device's local time, by the settings' display:
    /// " (date)", " (date time)", " (custom)" or nothing.
    static std::string GetTimeString(int64_t secondsSince1970);

    /// The last good save kept beside a slot's file.
    static std::string LastGoodFileName(const std::string& slotFile) { return slotFile + ".last"; }

    /// Slots beyond this are never looked for.
    static constexpr int maxSlots = 50;
    /// A slot file larger than this is damaged and is not read: real saves are tens of kilobytes.
    static constexpr size_t maxSaveBytes = 4 << 20;
    /// A screenshot larger than this is not read.
    static constexpr size_t maxScreenshotBytes = 32 << 20;

private:
    /// Reads a file of the folder, trying again a few times when the failure may pass.
    Platform::FileRead ReadWithRetries(const std::string& path, size_t limit);

    Platform::FileSystem& files;
    std::string folder;
};

/// "_" and the slot, then "_" and the profile when the settings use profiles; profile -1 is the active one.
std::string GenerateSaveSuffix(int saveID, int profileID = -1);

} // namespace Tovel
