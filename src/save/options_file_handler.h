#pragma once
/// Where option profiles are kept: one record text per profile and the number of the active profile.

#include <string>
#include <string_view>

namespace Platform {
class FileSystem;
class SettingsStore;
} // namespace Platform

namespace Tovel {

class iOptionsFileHandler {
public:
    virtual ~iOptionsFileHandler() = default;

    virtual void SaveOptions(int profileID, std::string_view dataString, bool showLog) = 0;
    /// "" when the profile has no record.
    virtual std::string LoadOptions(int profileID, bool showLog) = 0;
    virtual void DeleteOptions(int profileID) = 0;
    virtual int GetActiveProfile() = 0;
    virtual void SetActiveProfile(int profileID) = 0;
    virtual bool DoesProfileExist(int profileID) = 0;
};

/// The game's back-end: the platform's key/value settings store.
class OptionsFileHandler_SettingsStore final : public iOptionsFileHandler {
public:
    /// The running game's store unless one is given.
    explicit OptionsFileHandler_SettingsStore(Platform::SettingsStore* store = nullptr);

    void SaveOptions(int profileID, std::string_view dataString, bool showLog) override;
    std::string LoadOptions(int profileID, bool showLog) override;
    void DeleteOptions(int profileID) override;
    int GetActiveProfile() override;
    void SetActiveProfile(int profileID) override;
    bool DoesProfileExist(int profileID) override;

    /// "Tovel_", the save prefix with spaces as "_" (or "Profile" without one), "_" and the number.
    static std::string ProfileKey(int profileID);
    static constexpr std::string_view activeProfileKey = "Tovel_ActiveProfile";

private:
    Platform::SettingsStore& store;
};

/// Files in the data folder, each written whole before it replaces the old one.
class OptionsFileHandler_SystemFile final : public iOptionsFileHandler {
public:
    explicit OptionsFileHandler_SystemFile(Platform::FileSystem* files = nullptr, std::string folder = {});

    void SaveOptions(int profileID, std::string_view dataString, bool showLog) override;
    std::string LoadOptions(int profileID, bool showLog) override;
    void DeleteOptions(int profileID) override;
    int GetActiveProfile() override;
    void SetActiveProfile(int profileID) override;
    bool DoesProfileExist(int profileID) override;

private:
    std::string ProfilePath(int profileID) const;
    std::string ActiveProfilePath() const;
    void Write(const std::string& path, std::string_view text, bool showLog);

    Platform::FileSystem& files;
    std::string folder;
};

} // namespace Tovel
