#include "platform/device/locale.h"

#include <SDL.h>

namespace Platform {

std::string LanguageCode(std::string_view localeName) {
    std::string code;
    for (char c : localeName) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        code += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // "C" and "POSIX" name no language at all; the game's own default is English.
    if (code.empty() || code == "c" || code == "posix") {
        return "en";
    }
    return code;
}

std::string DesktopLocale::Language() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string language = locales && locales[0].language ? LanguageCode(locales[0].language) : "en";
    SDL_free(locales);
    return language;
}

} // namespace Platform
