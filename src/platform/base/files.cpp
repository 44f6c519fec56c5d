/*
 * Implements file access twice, on the disk through POSIX calls and in memory with failures that
 * can be switched on, along with helpers for path strings. On disk, a write goes to a temporary
 * file beside the target, is synced and then renamed over it, so a reader finds either the old
 * content or the new. Reads report through FileRead, where a missing file is an untouched
 * FileRead{} and other failures carry an errno value. The in-memory version keeps contents and
 * write times in two lists under one lock.
 */
#include "platform/base/files.h"

#include "platform/base/write_faults.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// Holds one step at a time, and that step keeps failing until FailAt sets another. It is atomic so
// that one thread may set it while another writes.
std::atomic<WriteFaults::Step> failingStep = WriteFaults::Step::None;

/// Whether that step is to fail; a failing step sets errno as an I/O error would.
bool Fails(WriteFaults::Step step) {
    if (failingStep.load() != step) {
        return false;
    }
    errno = EIO;
    return true;
}

// Loops because write may accept only part of the bytes. A call interrupted by a signal is
// repeated; on other errors errno is left for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

void SetError(std::string* error, const std::string& text) {
    if (error) {
        *error = text;
    }
}

std::string ErrorText(int number) {
    // EFBIG is what Read reports when its limit is exceeded, so the text speaks of that bound.
    return number == EFBIG ? std::string("the file is larger than the bound for it") : std::strerror(number);
}

FileRead CannotRead(int number) {
    FileRead result;
    result.status = FileStatus::CannotRead;
    result.errorNumber = number;
    result.error = ErrorText(number);
    return result;
}

/// A file mapped read-only. A file replaced while mapped, as an install replaces it, leaves the mapping
/// the old one's; only a file cut short in place would fault where it was cut.
class MappedBytes final : public HeldBytes {
public:
    MappedBytes(void* address, size_t size) : address(address), size(size) {}
    // The object owns the mapping, and copying is deleted so that it is unmapped once. Views from
    // Bytes end with the object.
    ~MappedBytes() override { ::munmap(address, size); }
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;
    std::string_view Bytes() const override { return {static_cast<const char*>(address), size}; }

private:
    void* address;
    size_t size;
};

constexpr std::string_view temporaryMark = ".tmp-";
// IsTemporaryOf recognises names by this exact length, so TemporaryName and it must share the
// constant.
constexpr size_t temporaryLetters = 6;

/// A fresh temporary name beside `path`; a second game or a planted file may hold any one of them.
std::string TemporaryName(const std::string& path) {
    static constexpr std::string_view letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One generator per thread, since drawing from a shared one would need a lock.
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, letters.size() - 1);
    std::string name = path + std::string(temporaryMark);
    for (size_t i = 0; i < temporaryLetters; ++i) {
        name += letters[pick(random)];
    }
    return name;
}

} // namespace

// True for errors that may clear up by themselves, such as a busy file or a lack of memory. A
// folder in the file's place (EISDIR) or an oversized file (EFBIG) would fail the same way again.
bool FileRead::MayPass() const {
    return status == FileStatus::CannotRead &&
           (errorNumber == EIO || errorNumber == EACCES || errorNumber == EAGAIN || errorNumber == EINTR ||
            errorNumber == EBUSY || errorNumber == ENOMEM);
}

void WriteFaults::FailAt(Step step) {
    failingStep = step;
}

std::shared_ptr<const HeldBytes> FileSystem::Hold(const std::string& path, FileRead& failure) {
    failure = Read(path);
    if (!failure.ok()) {
        return nullptr;
    }
    // The bytes move into the held object, so on success failure keeps its status but no content.
    return std::make_shared<OwnedBytes>(std::exchange(failure.bytes, {}));
}

std::shared_ptr<const HeldBytes> DiskFileSystem::Hold(const std::string& path, FileRead& failure) {
    failure = FileRead{};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // For a missing file failure stays as FileRead{}, which lets the caller tell absence from
        // an error.
        if (errno != ENOENT) {
            failure = CannotRead(errno);
        }
        return nullptr;
    }
    struct stat about {};
    std::shared_ptr<const HeldBytes> held;
    if (::fstat(fd, &about) != 0) {
        failure = CannotRead(errno);
    } else if (!S_ISREG(about.st_mode)) {
        failure = CannotRead(S_ISDIR(about.st_mode) ? EISDIR : EINVAL);
        failure.error = "not a regular file";
    } else if (about.st_size == 0) {
        // Nothing to map.
        held = std::make_shared<OwnedBytes>(std::string());
    } else {
        auto size = static_cast<size_t>(about.st_size);
        void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (address == MAP_FAILED) {
            failure = CannotRead(errno);
        } else {
            // The mapping stays valid after the descriptor is closed below, so the object need not
            // keep fd.
            held = std::make_shared<MappedBytes>(address, size);
        }
    }
    ::close(fd);
    if (held) {
        failure.status = FileStatus::Ok;
    }
    return held;
}

// Starts from the size fstat reports but trusts only what read returns, since the file may change
// meanwhile. At most limit bytes are returned; a longer file is an EFBIG error, not a shortened
// result.
FileRead DiskFileSystem::Read(const std::string& path, size_t limit) {
    // Not blocking, so that a planted pipe cannot hang the read; it is refused as no regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            return FileRead{};
        }
        return CannotRead(errno);
    }
    FileRead result;
    struct stat about {};
    if (::fstat(fd, &about) != 0) {
        result = CannotRead(errno);
    } else if (!S_ISREG(about.st_mode)) {
        result = CannotRead(S_ISDIR(about.st_mode) ? EISDIR : EINVAL);
        // Only the text is replaced; errorNumber keeps EISDIR or EINVAL, which MayPass looks at.
        result.error = "not a regular file";
    } else if (static_cast<uint64_t>(about.st_size) > limit) {
        result = CannotRead(EFBIG);
    } else {
        result.status = FileStatus::Ok;
        result.bytes.resize(static_cast<size_t>(about.st_size));
        size_t got = 0;
        // The file may grow while it is read: what comes past its size is read too, up to the bound.
        while (true) {
            if (got == result.bytes.size()) {
                // At the limit the buffer may not grow, so one byte is read aside to tell a file
                // that ends exactly there from one that goes on.
                if (got >= limit) {
                    char probe = 0;
                    ssize_t more = ::read(fd, &probe, 1);
                    if (more > 0) {
                        result = CannotRead(EFBIG);
                    } else if (more < 0) {
                        result = CannotRead(errno);
                    }
                    break;
                }
                // A full buffer grows even if the file seems finished, because only a read of 0
                // proves the end. A 3-byte file with a large limit grows to 4096, reads 0 and is
                // trimmed back to 3.
                result.bytes.resize(std::min(limit, std::max<size_t>(got * 2, 4096)));
            }
            ssize_t read = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read < 0) {
                result = CannotRead(errno);
                break;
            }
            if (read == 0) {
                // Cuts off the unused tail, whether the buffer was grown or the file shrank.
                result.bytes.resize(got);
                break;
            }
            got += static_cast<size_t>(read);
        }
    }
    ::close(fd);
    return result;
}

bool DiskFileSystem::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    std::string folder = Path::Folder(path);
    if (folder.empty()) {
        // A bare name would land in whatever the working folder is.
        SetError(error, "the file has no folder");
        return false;
    }
    // The result is not checked: if the folder is still missing, opening the temporary file fails
    // and reports why.
    MakeFolders(folder);
    std::string temporary;
    int fd = -1;
    // Only a name already taken leads to another try; other errors end the loop at once. A
    // simulated open failure sets EIO, so it ends it too.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        // O_EXCL makes open fail if the name exists, even as a symbolic link, so no existing file
        // is written through. The mode 0600 stays with the file after the rename, so the target is
        // readable by its owner alone.
        fd = Fails(WriteFaults::Step::Open)
                 ? -1
                 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        SetError(error, std::strerror(errno));
        return false;
    }
    // The sync has to come before the rename; otherwise a crash could leave the final name on a
    // file whose data never reached the disk. The chain stops at the first failure, leaving its
    // errno.
    bool ok = !Fails(WriteFaults::Step::Write) && WriteAll(fd, bytes) && !Fails(WriteFaults::Step::Sync) &&
              ::fsync(fd) == 0;
    // Saved now because close and unlink may overwrite errno.
    int saved = errno;
    // A close can report a write the disk could not finish, so its failure is a failed write too.
    bool closed = ::close(fd) == 0 && !Fails(WriteFaults::Step::Close);
    // An earlier failure keeps its own error; the close error counts only if all went well until
    // then.
    if (ok && !closed) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        SetError(error, std::strerror(saved));
        return false;
    }
    if (Fails(WriteFaults::Step::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // The text is taken before unlink can change errno.
        SetError(error, std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a crash. The new file is already in
    // place, so a failure here does not fail the write.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool DiskFileSystem::Exists(const std::string& path) {
    std::error_code code;
    // The error_code form does not throw; a path that cannot be examined counts as not existing.
    return std::filesystem::exists(path, code);
}

bool DiskFileSystem::Remove(const std::string& path) {
    std::error_code code;
    // False both when nothing was there and when removing failed.
    return std::filesystem::remove(path, code);
}

bool DiskFileSystem::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, std::strerror(errno));
        return false;
    }
    int folderFd =
        ::open(Path::Folder(to).empty() ? "." : Path::Folder(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool DiskFileSystem::MakeFolders(const std::string& path) {
    std::error_code code;
    std::filesystem::create_directories(path, code);
    // The code decides, since create_directories returns false for folders that already exist.
    return !code;
}

std::vector<std::string> DiskFileSystem::List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code code;
    // If the folder cannot be opened, the iterator equals the end and the list comes back empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting gives callers a stable one.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<int64_t> DiskFileSystem::LastWriteTime(const std::string& path) {
    std::error_code code;
    std::filesystem::file_time_type written = std::filesystem::last_write_time(path, code);
    if (code) {
        return std::nullopt;
    }
    // The file clock may count from another epoch; converting it gives whole seconds since 1970.
    auto system = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

FileRead MemoryFileSystem::Read(const std::string& path, size_t limit) {
    std::lock_guard hold(lock);
    FileRead result;
    for (const auto& [name, bytes] : files) {
        if (name == path) {
            // Checked only once the file is found, so a missing path still reads as missing and
            // does not use up one of failNextReads.
            if (failReads || failNextReads > 0) {
                // Stays at 0 when failReads alone caused the failure.
                failNextReads = std::max(0, failNextReads - 1);
                result = CannotRead(readErrorNumber);
                result.error = "simulated read failure";
                return result;
            }
            if (bytes.size() > limit) {
                return CannotRead(EFBIG);
            }
            result.status = FileStatus::Ok;
            result.bytes = bytes;
            return result;
        }
    }
    return result;
}

bool MemoryFileSystem::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    if (failWrites) {
        SetError(error, "simulated write failure");
        return false;
    }
    std::lock_guard hold(lock);
    // Dropping the earlier entry keeps one time per path.
    std::erase_if(writeTimes, [&](const auto& entry) { return entry.first == path; });
    writeTimes.emplace_back(path, now.load());
    for (auto& [name, stored] : files) {
        if (name == path) {
            stored = std::string(bytes);
            return true;
        }
    }
    files.emplace_back(path, std::string(bytes));
    return true;
}

std::optional<int64_t> MemoryFileSystem::LastWriteTime(const std::string& path) {
    std::lock_guard hold(lock);
    // Remove leaves the entry in writeTimes behind, so a time counts only while the file exists.
    bool exists =
        std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.first == path; });
    for (const auto& [name, time] : writeTimes) {
        if (exists && name == path) {
            return time;
        }
    }
    return std::nullopt;
}

bool MemoryFileSystem::Exists(const std::string& path) {
    std::lock_guard hold(lock);
    return std::any_of(files.begin(), files.end(), [&](const auto& file) { return file.first == path; });
}

bool MemoryFileSystem::Remove(const std::string& path) {
    std::lock_guard hold(lock);
    return std::erase_if(files, [&](const auto& file) { return file.first == path; }) > 0;
}

bool MemoryFileSystem::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (failWrites) {
        SetError(error, "simulated write failure");
        return false;
    }
    std::lock_guard hold(lock);
    auto source =
        std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.first == from; });
    if (source == files.end()) {
        SetError(error, "no such file");
        return false;
    }
    // The bytes are moved out first because erasing invalidates source and would destroy them.
    std::string bytes = std::move(source->second);
    files.erase(source);
    std::erase_if(files, [&](const auto& file) { return file.first == to; });
    files.emplace_back(to, std::move(bytes));
    // The replaced file's time goes, and the source's time follows its content, as a rename on
    // disk keeps the modification time.
    std::erase_if(writeTimes, [&](const auto& entry) { return entry.first == to; });
    for (auto& [name, time] : writeTimes) {
        if (name == from) {
            name = to;
        }
    }
    return true;
}

bool MemoryFileSystem::MakeFolders(const std::string&) {
    return true;
}

std::vector<std::string> MemoryFileSystem::List(const std::string& folder) {
    // As on disk, the folders directly inside are listed too, each once.
    std::vector<std::string> names;
    std::lock_guard hold(lock);
    // The closing slash keeps folder "a" from matching "ab/x".
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const auto& file : files) {
        if (!file.first.starts_with(prefix) || file.first.size() == prefix.size()) {
            continue;
        }
        std::string rest = file.first.substr(prefix.size());
        // Cutting at the next slash turns deeper files into their folder: for "a", the files
        // "a/b.txt", "a/c/d" and "a/c/e" give "b.txt" and "c".
        std::string name = rest.substr(0, rest.find('/'));
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace Path {

std::string Join(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    std::string result(folder);
    if (result.back() != '/') {
        result += '/';
    }
    result.append(name);
    return result;
}

std::string FileName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    // A path ending in a slash gives an empty name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Folder(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string Extension(std::string_view path) {
    // Searching the name alone keeps dots in folders out: "a.b/c" has no extension. The dot is
    // part of the result, so "x.tar.gz" gives ".gz".
    std::string name = FileName(path);
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool IsTemporaryOf(std::string_view temporary, std::string_view path) {
    // The length is tested first, which keeps the substr calls in range. For "save.dat" it must be
    // 8 + 5 + 6 = 19, as in "save.dat.tmp-aB3x9Z".
    if (temporary.size() != path.size() + temporaryMark.size() + temporaryLetters ||
        !temporary.starts_with(path) ||
        temporary.substr(path.size(), temporaryMark.size()) != temporaryMark) {
        return false;
    }
    std::string_view letters = temporary.substr(path.size() + temporaryMark.size());
    return std::all_of(letters.begin(), letters.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool IsPlainName(std::string_view name) {
    // Two dots in a row are refused anywhere, so "a..b" fails as well as "..".
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::string ExecutableFolder() {
    std::error_code code;
    // Linux keeps a link to the running program here; if it cannot be read, the working folder is
    // used.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", code);
    if (code) {
        return ".";
    }
    return self.parent_path().string();
}

} // namespace Path
} // namespace Platform
