#include "platform/device/data_folder.h"

#include "platform/base/log.h"

#include <SDL.h>

#include <filesystem>

namespace Platform {
namespace {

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
            return;
        }
        path = WithoutTrailingSeparator(std::string(overridePath));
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
    SDL_free(made);
}

} // namespace Platform
