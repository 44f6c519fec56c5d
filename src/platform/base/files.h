#pragma once
/// The file system seen by the game: atomic, durable writes, and "missing" told apart from "cannot read".
/// Tests hand the runtime a failing or in-memory one.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class FileStatus { Ok, Missing, CannotRead };

struct FileRead {
    FileStatus status = FileStatus::Missing;
    std::string bytes;
    /// What went wrong, for the log.
    std::string error;

    bool ok() const { return status == FileStatus::Ok; }
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual FileRead Read(const std::string& path) = 0;
    /// Writes a temporary file, syncs it, renames it over `path` and syncs the folder.
    virtual bool WriteAtomic(const std::string& path, std::string_view bytes,
                             std::string* error = nullptr) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Remove(const std::string& path) = 0;
    virtual bool MakeFolders(const std::string& path) = 0;
    /// File names (not paths) in a folder, sorted.
    virtual std::vector<std::string> List(const std::string& folder) = 0;
    /// Seconds from 1970 (UTC) to the file's last write; none for a missing file or a system that keeps no
    /// times.
    virtual std::optional<int64_t> LastWriteTime(const std::string& path) {
        (void)path;
        return std::nullopt;
    }
};

/// The real disk.
class DiskFileSystem final : public FileSystem {
public:
    FileRead Read(const std::string& path) override;
    bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool MakeFolders(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) override;
    std::optional<int64_t> LastWriteTime(const std::string& path) override;
};

/// A file system in memory, with switches that make reads or writes fail. Safe to use from several threads,
/// as scene files are read on workers while the main thread writes saves.
class MemoryFileSystem final : public FileSystem {
public:
    FileRead Read(const std::string& path) override;
    bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool MakeFolders(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) override;

    std::optional<int64_t> LastWriteTime(const std::string& path) override;

    std::atomic<bool> failReads = false;
    std::atomic<bool> failWrites = false;
    /// The time each write is stamped with, in seconds from 1970; tests move it on by hand.
    std::atomic<int64_t> now = 0;

private:
    std::mutex lock;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, int64_t>> writeTimes;
};

namespace Path {
std::string Join(std::string_view folder, std::string_view name);
std::string FileName(std::string_view path);
std::string Folder(std::string_view path);
std::string Extension(std::string_view path);
/// A single file or folder name: no separator, no "..", not empty.
bool IsPlainName(std::string_view name);
/// The folder holding the running executable.
std::string ExecutableFolder();
} // namespace Path

} // namespace Platform
