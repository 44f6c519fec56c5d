/*
 * Filters web and mail addresses, turns file paths into file addresses, and passes both to a
 * Launch that each opener supplies. Open checks its address against a short list of schemes, while
 * OpenFile builds its own address and skips that check. The desktop Launch calls SDL, and the fake
 * one records the address.
 */
#include "platform/device/url_opener.h"

#include "platform/base/log.h"

#include <SDL.h>

#include <array>
#include <filesystem>

namespace Platform {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the text is lowered, so the prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

bool IsOpenableAddress(std::string_view address) {
    for (char c : address) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            return false;
        }
    }
    constexpr std::array<std::string_view, 3> schemes = {"https://", "http://", "mailto:"};
    for (std::string_view scheme : schemes) {
        if (StartsWithNoCase(address, scheme)) {
            return address.size() > scheme.size();
        }
    }
    return false;
}

std::string FileAddress(std::string_view absolutePath) {
    constexpr char hex[] = "0123456789ABCDEF";
    std::string address = "file://";
    for (char c : absolutePath) {
        auto byte = static_cast<unsigned char>(c);
        // Slashes stay as they are because they separate the path's parts.
        if (Unreserved(byte) || byte == '/') {
            address += c;
        } else {
            // Writes the byte as two hex digits, high half first: a space, 0x20, becomes "%20",
            // and a two-byte UTF-8 character becomes two such groups.
            address += '%';
            address += hex[byte >> 4];
            address += hex[byte & 0x0F];
        }
    }
    return address;
}

bool UrlOpener::Open(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Log::Warning("Refused to open {:?}: only http, https and mailto addresses are opened", address);
        return false;
    }
    return Launch(std::string(address));
}

bool UrlOpener::OpenFile(std::string_view path) {
    std::error_code code;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), code);
    // The empty path is tested on its own, so it is refused whatever absolute() made of it.
    if (code || path.empty()) {
        Log::Warning("Cannot open the file {:?}", path);
        return false;
    }
    return Launch(FileAddress(absolute.lexically_normal().string()));
}

bool DesktopUrlOpener::Launch(const std::string& address) {
    // SDL starts the system's opener directly with the address as its one argument; no shell sees it.
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Cannot open \"{}\": {}", address, SDL_GetError());
        return false;
    }
    return true;
}

bool FakeUrlOpener::Launch(const std::string& address) {
    // A failed launch is not recorded, so the list holds only addresses that counted as opened.
    if (fail) {
        return false;
    }
    opened.push_back(address);
    return true;
}

} // namespace Platform
