#pragma once
/// The per-user folder where saves, settings and screenshots are kept. The desktop one is locked for as
/// long as the game runs, so that a second copy of the game cannot write the same saves.

#include <string>
#include <string_view>

namespace Platform {

class DataFolder {
public:
    virtual ~DataFolder() = default;
    /// The folder, which exists, without a trailing separator; empty when none could be had, and then the
    /// game saves nothing.
    virtual std::string Path() const = 0;
    /// Whether the path is empty because another copy of the game holds the folder, rather than because
    /// the folder cannot be made or used.
    virtual bool TakenByAnotherCopy() const { return false; }
};

class DesktopDataFolder final : public DataFolder {
public:
    /// `overridePath` is what `--data-dir` gave, made if missing; without one the folder is the system's
    /// per-user one for this organisation and application. A folder that cannot be had is logged as an
    /// error here, once; so is one that another copy of the game holds. What interrupted writes left in
    /// the folder is removed.
    DesktopDataFolder(std::string_view organisation, std::string_view application,
                      std::string_view overridePath = {});
    ~DesktopDataFolder() override;
    DesktopDataFolder(const DesktopDataFolder&) = delete;
    DesktopDataFolder& operator=(const DesktopDataFolder&) = delete;
    std::string Path() const override { return path; }
    bool TakenByAnotherCopy() const override { return taken; }

    /// The file in the folder that a running game holds locked.
    static constexpr const char* LockFile = ".lock";

private:
    /// Takes the folder for this run, or empties the path when another run holds it.
    void Lock();
    void RemoveInterruptedWrites() const;

    std::string path;
    int lock = -1;
    bool taken = false;
};

class FakeDataFolder final : public DataFolder {
public:
    std::string Path() const override { return path; }
    bool TakenByAnotherCopy() const override { return taken; }

    std::string path = "data";
    bool taken = false;
};

} // namespace Platform
