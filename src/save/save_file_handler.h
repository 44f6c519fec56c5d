#pragma once
/// Where slot files live and how they are written: the storage back-end of the save system. The system
/// file back-end keeps one file per slot in the application's data folder and never loses a good save to a
/// failed write: each write goes to a temporary file that replaces the old one only once it is complete.

#include "platform/base/files.h"
#include "save/save_file.h"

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
    std::vector<SaveFile> GatherSaveFiles(int profileID) override;
    std::optional<SaveFile> GetSaveFile(int saveID, int profileID) override;
    bool SaveScreenshot(const SaveFile& saveFile) override;

    /// Save prefix, save suffix and extension; ".save" for an empty override; profile -1 is the active one.
    std::string GetSaveFilename(int saveID, int profileID = -1,
                                std::string_view extensionOverride = {}) const;
    std::string GetSaveDirectory() const { return folder; }
    Platform::FileRead LoadFile(const std::string& fullFilename, bool doLog = true);
    /// The label's time suffix for that moment, in the device's local time, by the settings' display:
    /// " (date)", " (date time)", " (custom)" or nothing.
    static std::string GetTimeString(int64_t secondsSince1970);

    /// Slots beyond this are never looked for.
    static constexpr int maxSlots = 50;

private:
    Platform::FileSystem& files;
    std::string folder;
};

/// "_" and the slot, then "_" and the profile when the settings use profiles; profile -1 is the active one.
std::string GenerateSaveSuffix(int saveID, int profileID = -1);

} // namespace Tovel
