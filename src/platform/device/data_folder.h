#pragma once
/// The per-user folder where saves, settings and screenshots are kept.

#include <string>
#include <string_view>

namespace Platform {

class DataFolder {
public:
    virtual ~DataFolder() = default;
    /// The folder, which exists, without a trailing separator; empty when none could be had.
    virtual std::string Path() const = 0;
};

class DesktopDataFolder final : public DataFolder {
public:
    /// `overridePath` is what `--data-dir` gave, made if missing; without one the folder is the system's
    /// per-user one for this organisation and application. A folder that cannot be had is logged as an
    /// error here, once.
    DesktopDataFolder(std::string_view organisation, std::string_view application,
                      std::string_view overridePath = {});
    std::string Path() const override { return path; }

private:
    std::string path;
};

class FakeDataFolder final : public DataFolder {
public:
    std::string Path() const override { return path; }

    std::string path = "data";
};

} // namespace Platform
