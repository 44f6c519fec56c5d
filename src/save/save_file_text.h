#pragma once
/// The text of a save file: the tagged save half, the divider "||", and the untagged scene half. Both halves
/// are decoded before either is handed back, so a damaged file replaces nothing.

#include "save/level_data.h"
#include "save/save_data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovel {

class iFileFormatHandler;

namespace SaveFileText {

struct Contents {
    SaveData saveData;
    std::vector<SingleLevelData> levels;
};

/// A 64-bit FNV-1a digest of a file's bytes. Each load names the digest of the file it used in the log, so
/// that what a launch restored can be checked against what is on the disk.
uint64_t Fingerprint(std::string_view bytes);

std::string Write(const SaveData& saveData, const std::vector<SingleLevelData>& levels,
                  const iFileFormatHandler* handler = nullptr);
/// None, with `error` set, for text without the divider or with a half that does not decode.
std::optional<Contents> Read(std::string_view text, const iFileFormatHandler* handler = nullptr,
                             std::string* error = nullptr);

/// The halves, with "*DOUBLEPIPE*" back to "||" in each; none without a divider.
std::optional<std::pair<std::string, std::string>> Split(std::string_view text);
/// Where the divider between the halves starts; -1 without one.
int DividerAt(std::string_view text);
/// One half of a file's text, decoded on its own; none, with `error` set, when the file has no divider or
/// the half does not decode.
std::optional<SaveData> ReadSaveHalf(std::string_view text, const iFileFormatHandler* handler = nullptr,
                                     std::string* error = nullptr);
std::optional<std::vector<SingleLevelData>> ReadSceneHalf(std::string_view text,
                                                          const iFileFormatHandler* handler = nullptr,
                                                          std::string* error = nullptr);

} // namespace SaveFileText
} // namespace Tovel
