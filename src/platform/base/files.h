#pragma once
/// The file system seen by the game: atomic, durable writes, and "missing" told apart from "cannot read".
/// Tests hand the runtime a failing or in-memory one.

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class FileStatus { Ok, Missing, CannotRead };

struct FileRead {
    FileStatus status = FileStatus::Missing;
    std::string bytes;
    /// What went wrong, for the log.
    std::string error;
    /// The system's error number when the file cannot be read; `EFBIG` for a file over the reader's bound.
    int errorNumber = 0;

    bool ok() const { return status == FileStatus::Ok; }
    /// Whether the failure may pass if the read is tried again: an I/O or permission error, not a file
    /// that is too large or no file at all.
    bool MayPass() const;
};

/// No bound on what a read returns.
inline constexpr size_t NoReadLimit = static_cast<size_t>(-1);

/// A file's bytes, read-only and unchanged for as long as this lives.
class HeldBytes {
public:
    virtual ~HeldBytes() = default;
    virtual std::string_view Bytes() const = 0;
};

/// Bytes held in memory.
class OwnedBytes final : public HeldBytes {
public:
    explicit OwnedBytes(std::string bytes) : bytes(std::move(bytes)) {}
    std::string_view Bytes() const override { return bytes; }

private:
    std::string bytes;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    /// Reads a regular file whole. A file of more than `limit` bytes is not read: it cannot be read, with
    /// `EFBIG`.
    virtual FileRead Read(const std::string& path, size_t limit = NoReadLimit) = 0;
    /// Holds a regular file's bytes for as long as the result lives, for a large file of which little is
    /// read at a time (a font). Null on failure, with `failure` saying why as `Read` would; the bytes are
    /// read whole unless the file system can do better.
    virtual std::shared_ptr<const HeldBytes> Hold(const std::string& path, FileRead& failure);
    /// Writes a temporary file of a fresh name beside `path` (never following a link, readable by the user
    /// alone), syncs it, renames it over `path` and syncs the folder. A path without a folder is refused.
    virtual bool WriteAtomic(const std::string& path, std::string_view bytes,
                             std::string* error = nullptr) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Remove(const std::string& path) = 0;
    /// Renames a file, replacing what `to` names; needs no read of the file.
    virtual bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr) = 0;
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
    FileRead Read(const std::string& path, size_t limit = NoReadLimit) override;
    /// Maps the file: only the pages read come into memory, and the system may drop them again.
    std::shared_ptr<const HeldBytes> Hold(const std::string& path, FileRead& failure) override;
    bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr) override;
    bool MakeFolders(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) override;
    std::optional<int64_t> LastWriteTime(const std::string& path) override;
};

/// A file system in memory, with switches that make reads or writes fail. Safe to use from several threads,
/// as scene files are read on workers while the main thread writes saves.
class MemoryFileSystem final : public FileSystem {
public:
    FileRead Read(const std::string& path, size_t limit = NoReadLimit) override;
    bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr) override;
    bool Exists(const std::string& path) override;
    bool Remove(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr) override;
    bool MakeFolders(const std::string& path) override;
    std::vector<std::string> List(const std::string& folder) override;

    std::optional<int64_t> LastWriteTime(const std::string& path) override;

    std::atomic<bool> failReads = false;
    /// Reads of existing files that fail before they succeed again, with `readErrorNumber`.
    std::atomic<int> failNextReads = 0;
    std::atomic<int> readErrorNumber = EIO;
    /// Fails writes and renames, as a read-only folder would.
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
/// A temporary file that an atomic write of `path` makes: the path, ".tmp-" and six letters or digits.
bool IsTemporaryOf(std::string_view temporary, std::string_view path);
/// A single file or folder name: no separator, no "..", not empty.
bool IsPlainName(std::string_view name);
/// The folder holding the running executable.
std::string ExecutableFolder();
} // namespace Path

} // namespace Platform
