/*
 * Settles on a data folder, either the caller's override or the system's per-user one, and holds
 * an exclusive lock on it until destruction. The constructor sets the path first and then calls
 * Lock, which either keeps the descriptor and clears leftover temporary files or empties the path
 * again. An empty path therefore stands for every failure, and the taken flag tells a folder in
 * use from one that cannot be had.
 */
#include "platform/device/data_folder.h"

#include "platform/base/files.h"
#include "platform/base/log.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace Platform {
namespace {

// Stops at one character so that the root "/" survives; "/a//" becomes "/a".
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

} // namespace

DesktopDataFolder::DesktopDataFolder(std::string_view organisation, std::string_view application,
                                     std::string_view overridePath) {
    if (!overridePath.empty()) {
        std::error_code code;
        std::filesystem::create_directories(std::filesystem::path(overridePath), code);
        if (code || !std::filesystem::is_directory(std::filesystem::path(overridePath), code)) {
            Log::Error("Cannot use \"{}\" as the data folder: {}", overridePath, code.message());
            // The path stays empty: a bad override does not fall back to the per-user folder.
            return;
        }
        path = WithoutTrailingSeparator(std::string(overridePath));
        Lock();
        return;
    }
    std::string organisationName(organisation);
    std::string applicationName(application);
    char* made = SDL_GetPrefPath(organisationName.c_str(), applicationName.c_str());
    if (!made) {
        Log::Error("Cannot make the data folder: {}", SDL_GetError());
        return;
    }
    path = WithoutTrailingSeparator(made);
    // SDL hands over ownership of this string, so it is freed once the path holds a copy.
    SDL_free(made);
    Lock();
}

DesktopDataFolder::~DesktopDataFolder() {
    // Closing the descriptor releases the lock. The file itself stays, and the next run locks it
    // again.
    if (lock >= 0) {
        ::close(lock);
    }
}

void DesktopDataFolder::Lock() {
    std::string file = Platform::Path::Join(path, LockFile);
    // O_CLOEXEC matters for the lock: a program started by the game would otherwise inherit the
    // descriptor and could keep the folder locked after the game ends.
    lock = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        // Reads errno before logging or closing can change it. EWOULDBLOCK means a held lock only
        // if the open succeeded.
        bool held = lock >= 0 && errno == EWOULDBLOCK;
        taken = held;
        Log::Error("Cannot use \"{}\" as the data folder: {}; this run saves nothing", path,
                   held ? "another copy of the game is using it" : std::strerror(errno));
        if (lock >= 0) {
            ::close(lock);
            lock = -1;
        }
        path.clear();
        return;
    }
    // Must follow the lock: before it, a temporary file could belong to another run's write in
    // progress.
    RemoveInterruptedWrites();
}

void DesktopDataFolder::RemoveInterruptedWrites() const {
    // Held by this run alone, the folder's temporary files are what a killed run left.
    std::error_code code;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(path, code)) {
        std::string name = entry.path().filename().string();
        // Searches from the end, so a target whose own name contains ".tmp-" is still cut at the
        // last mark: "a.tmp-b.tmp-1" gives "a.tmp-b".
        size_t mark = name.rfind(".tmp-");
        if (mark != std::string::npos && Platform::Path::IsTemporaryOf(name, name.substr(0, mark))) {
            std::filesystem::remove(entry.path(), code);
        }
    }
}

} // namespace Platform
