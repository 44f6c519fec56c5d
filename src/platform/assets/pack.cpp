/*
 * Turns a zip archive or a plain folder into a list of paths with their bytes in memory, and turns
 * such a list back into a zip archive. Pack::Read checks each entry's path, size and checksum
 * before returning a pack, while Pack::ReadFolder gathers the same kind of list by walking a
 * folder. Both give null and a message in `error` when something fails, so a caller never gets
 * half a pack. MakePack works the other way and returns the archive's bytes, or an empty string
 * when the archive cannot be made.
 */
#include "platform/assets/pack.h"

#include "platform/assets/resources.h"
#include "platform/base/files.h"

#include <fmt/format.h>
#include <zip.h>

#include <cstdio>

namespace Platform {

namespace {

/// Packs are read whole; these bounds keep a hostile archive from exhausting memory.
constexpr zip_uint64_t MaxFileBytes = 256u << 20;
// The limits come to 268435456 bytes for one file and 1073741824 for all together, so four files
// of the largest size just fit.
constexpr zip_uint64_t MaxPackBytes = 1024u << 20;

// Two dots are refused wherever they stand, so `a..b` fails as well as `../a`.
bool IsSafeEntry(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find('\\') == std::string_view::npos &&
           path.find("..") == std::string_view::npos;
}

std::string ZipProblem(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

// A linear search in which the first of two equal paths wins. The pointer leads into the pack's
// own storage, so it is good only while the pack lives.
const std::string* Pack::Find(std::string_view path) const {
    for (const auto& [name, bytes] : files) {
        if (name == path) {
            return &bytes;
        }
    }
    return nullptr;
}

std::vector<std::string> Pack::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const auto& [name, _] : files) {
        paths.push_back(name);
    }
    return paths;
}

std::shared_ptr<const Pack> Pack::Read(const std::string& bytes, std::string& error) {
    zip_error_t problem;
    zip_error_init(&problem);
    // The 0 tells libzip not to take over the memory. The source reads straight from `bytes`,
    // which therefore has to outlive the archive; it is discarded before this returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &problem);
    if (!source) {
        error = ZipProblem(problem);
        return nullptr;
    }
    // No strict header check: the build's archiver writes each entry's sizes after its data, which that check
    // refuses. Damage still shows, since every entry's checksum is compared as it is read.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &problem);
    if (!archive) {
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // the archive and goes with it.
        zip_source_free(source);
        error = ZipProblem(problem);
        return nullptr;
    }
    zip_error_fini(&problem);
    auto pack = std::make_shared<Pack>();
    zip_uint64_t total = 0;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    // The loop runs only while `error` is empty, so callers must pass in an empty string: text
    // already in it would make the result null.
    for (zip_int64_t index = 0; index < count && error.empty(); ++index) {
        zip_stat_t stat;
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !stat.name) {
            error = fmt::format("entry {} is unreadable: {}", index, zip_strerror(archive));
            break;
        }
        std::string name = stat.name;
        // A name ending in a slash is a folder entry with no contents; the files inside have
        // entries of their own.
        if (!name.empty() && name.back() == '/') {
            continue;
        }
        // Adding before the check cannot hide an overflow: the earlier total is within the pack
        // limit, so only a huge size could wrap the sum, and that size fails the limit for one
        // file.
        total += stat.size;
        if (!IsSafeEntry(name)) {
            error = fmt::format("entry '{}' has an unsafe path", name);
        } else if (stat.size > MaxFileBytes || total > MaxPackBytes) {
            error = fmt::format("entry '{}' is too large", name);
        } else if (zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0); !file) {
            error = fmt::format("entry '{}' cannot be opened: {}", name, zip_strerror(archive));
        } else {
            // The buffer is allocated only after the size has passed both limits.
            std::string contents(static_cast<size_t>(stat.size), '\0');
            zip_int64_t read = zip_fread(file, contents.data(), contents.size());
            // Reading on to the end is what makes the archive compare the checksum.
            char extra = 0;
            bool ended = zip_fread(file, &extra, 1) == 0;
            if (read != static_cast<zip_int64_t>(contents.size()) || !ended) {
                // The message is taken from `file`, so it has to be built before the file is
                // closed.
                error = fmt::format("entry '{}' is damaged: {}", name, zip_file_strerror(file));
            }
            zip_fclose(file);
            pack->files.emplace_back(std::move(name), std::move(contents));
        }
    }
    zip_discard(archive);
    if (!error.empty()) {
        return nullptr;
    }
    return pack;
}

std::string MakePack(const std::vector<std::pair<std::string, std::string>>& files) {
    zip_error_t problem;
    zip_error_init(&problem);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &problem);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &problem) : nullptr;
    zip_error_fini(&problem);
    if (!archive) {
        if (buffer) {
            zip_source_free(buffer);
        }
        return {};
    }
    // Closing the archive gives up its hold on the buffer source. The extra reference keeps the
    // source alive so that the finished bytes can be read from it, and the free at the end drops
    // it.
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : files) {
        // The bytes are not copied here; libzip reads them when the archive is closed, so `files`
        // must stay unchanged until then.
        zip_source_t* file = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (file && zip_file_add(archive, name.c_str(), file, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(file);
        }
    }
    std::string result;
    // The archive is written out at this point. A failed close leaves it open, so it has to be
    // discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
    } else if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0) {
            result.resize(static_cast<size_t>(size));
            zip_source_read(buffer, result.data(), static_cast<zip_uint64_t>(size));
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return result;
}

namespace {

/// Adds the files under `folder` as `prefix`-relative paths; false with `error` set on the first unreadable.
bool AddFolder(FileSystem& files, const std::string& folder, const std::string& prefix,
               std::vector<std::pair<std::string, std::string>>& into, std::string& error) {
    for (const std::string& name : files.List(folder)) {
        std::string path = Path::Join(folder, name);
        // `path` is where the file is read from and `entry` is its name in the pack: `a.png` in
        // the sub-folder `ui` becomes `ui/a.png`, without the outer folder.
        std::string entry = prefix.empty() ? name : prefix + "/" + name;
        // A name counts as a folder when listing it gives something; otherwise it is read as a
        // file.
        std::vector<std::string> inside = files.List(path);
        if (!inside.empty()) {
            if (!AddFolder(files, path, entry, into, error)) {
                return false;
            }
            continue;
        }
        FileRead file = files.Read(path);
        if (!file.ok()) {
            error =
                fmt::format("{}: {}", path, file.error.empty() ? std::string("cannot be read") : file.error);
            return false;
        }
        into.emplace_back(std::move(entry), std::move(file.bytes));
    }
    return true;
}

} // namespace

std::shared_ptr<const Pack> Pack::ReadFolder(FileSystem& files, const std::string& folder,
                                             std::string& error) {
    auto pack = std::make_shared<Pack>();
    if (!AddFolder(files, folder, {}, pack->files, error)) {
        return nullptr;
    }
    // A walk that finds no files is reported as an error, so a mistyped folder does not pass for
    // an empty pack.
    if (pack->files.empty()) {
        error = fmt::format("{}: no such file or folder", folder);
        return nullptr;
    }
    return pack;
}

} // namespace Platform
