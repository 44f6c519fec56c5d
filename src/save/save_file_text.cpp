/*
 * Turns a saved game into one text and back: two serialised halves with a divider between them.
 * Write disguises dividers that occur inside a half, so that the one between the halves can be
 * told apart, and Split undoes this after cutting. The readers go through Split, decode one half
 * or both, and return nothing unless what they decode is accepted. A text must be read with a
 * handler that understands the format it was written in.
 */
#include "save/save_file_text.h"

#include "core/managers/settings_manager.h"
#include "save/player_data.h"
#include "save/serializer.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"
#include "world/navigation/paths.h"

#include <fmt/format.h>

namespace Tovel::SaveFileText {

namespace {

constexpr std::string_view divider = "||";
constexpr std::string_view dividerStandIn = "*DOUBLEPIPE*";

// Moves past each replacement, so inserted text is not searched again. from must not be empty, or
// the search would keep matching and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

/// What is wrong with the enumerations that the records hold, as numbers; empty when each names a value.
std::string CheckEnumerations(const SaveData& saveData) {
    // Each test is a range from the first to the last enumerator, so it relies on their values
    // having no gaps. The first wrong value ends the check.
    int movement = saveData.mainData.movementMethod;
    if (movement < static_cast<int>(MovementMethod::PointAndClick) ||
        movement > static_cast<int>(MovementMethod::StraightToCursor)) {
        return fmt::format("the movement method {} does not exist", movement);
    }
    for (const std::shared_ptr<PlayerData>& record : saveData.playerData) {
        if (!record) {
            continue;
        }
        int shake = record->shakeEffect;
        if (shake < static_cast<int>(CameraShakeEffect::Translate) ||
            shake > static_cast<int>(CameraShakeEffect::TranslateAndRotate)) {
            return fmt::format("the camera shake {} does not exist", shake);
        }
        int runLock = record->playerRunLock;
        if (runLock < static_cast<int>(PlayerMoveLock::Free) ||
            runLock > static_cast<int>(PlayerMoveLock::NoChange)) {
            return fmt::format("the run lock {} does not exist", runLock);
        }
        int pathType = record->playerLockedPathType;
        if (pathType < static_cast<int>(Tovel_PathType::Loop) ||
            pathType > static_cast<int>(Tovel_PathType::ReverseOnly)) {
            return fmt::format("the path type {} does not exist", pathType);
        }
    }
    return {};
}

} // namespace

// This is 64-bit FNV-1a: each byte is mixed in by XOR before the multiplication, which wraps
// modulo 2 to the 64. Empty input gives the starting value. It is no cryptographic hash.
uint64_t Fingerprint(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : bytes) {
        // The cast keeps a byte such as 0xE3 from being sign-extended where char is signed, which
        // would make the result depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Write(const SaveData& saveData, const std::vector<SingleLevelData>& levels,
                  const iFileFormatHandler* handler) {
    std::string saveHalf = Serializer::SerializeObject(saveData, true, handler);
    std::string sceneHalf = Serializer::SerializeObject(levels, false, handler);
    // Halves of "a||b" and "c" become "a*DOUBLEPIPE*b||c".
    return ReplaceAll(std::move(saveHalf), divider, dividerStandIn) + std::string(divider) +
           ReplaceAll(std::move(sceneHalf), divider, dividerStandIn);
}

std::optional<std::pair<std::string, std::string>> Split(std::string_view text) {
    size_t at = text.find(divider);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{ReplaceAll(std::string(text.substr(0, at)), dividerStandIn, divider),
                     ReplaceAll(std::string(text.substr(at + divider.size())), dividerStandIn, divider)};
}

// The offset is also the length of the first half in its disguised form; -1 means no divider.
int DividerAt(std::string_view text) {
    size_t at = text.find(divider);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

namespace {

std::optional<std::pair<std::string, std::string>> SplitOrSay(std::string_view text, std::string* error) {
    auto halves = Split(text);
    if (!halves && error) {
        *error = "the file has no divider between its halves";
    }
    return halves;
}

std::optional<SaveData> DecodeSaveHalf(const std::string& half, const iFileFormatHandler* handler,
                                       std::string* error) {
    std::optional<SaveData> saveData = Serializer::DeserializeObject<SaveData>(half, handler, error);
    if (!saveData) {
        return std::nullopt;
    }
    // Null entries of a damaged or foreign file are dropped here, so no caller meets one.
    std::erase(saveData->playerData, nullptr);
    // One number out of range rejects the whole half, and error then names that number.
    if (std::string wrong = CheckEnumerations(*saveData); !wrong.empty()) {
        if (error) {
            *error = wrong;
        }
        return std::nullopt;
    }
    return saveData;
}

} // namespace

// Decodes nothing of the scene half, so damage there goes unnoticed here.
std::optional<SaveData> ReadSaveHalf(std::string_view text, const iFileFormatHandler* handler,
                                     std::string* error) {
    auto halves = SplitOrSay(text, error);
    return halves ? DecodeSaveHalf(halves->first, handler, error) : std::nullopt;
}

std::optional<std::vector<SingleLevelData>>
ReadSceneHalf(std::string_view text, const iFileFormatHandler* handler, std::string* error) {
    auto halves = SplitOrSay(text, error);
    if (!halves) {
        return std::nullopt;
    }
    // A file written with no scene records still has a scene half: the empty list.
    return Serializer::DeserializeObject<std::vector<SingleLevelData>>(halves->second, handler, error);
}

// The save half is decoded first, so when both are damaged error tells of that one.
std::optional<Contents> Read(std::string_view text, const iFileFormatHandler* handler, std::string* error) {
    auto halves = SplitOrSay(text, error);
    if (!halves) {
        return std::nullopt;
    }
    std::optional<SaveData> saveData = DecodeSaveHalf(halves->first, handler, error);
    if (!saveData) {
        return std::nullopt;
    }
    std::optional<std::vector<SingleLevelData>> levels =
        Serializer::DeserializeObject<std::vector<SingleLevelData>>(halves->second, handler, error);
    if (!levels) {
        return std::nullopt;
    }
    return Contents{std::move(*saveData), std::move(*levels)};
}

} // namespace Tovel::SaveFileText
