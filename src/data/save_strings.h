#pragma once
/// The pieces every save string of the game-state data is made of: escaping of free texts, and splitting
/// and joining of separated lists. Numbers always use "." so that a save reads back on any device.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovel::SaveStrings {

/// ":" becomes "*COLON*" and "|" becomes "*PIPE*".
std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);

/// The integer pieces of `text` split at `separator`, in order; pieces that do not parse are dropped.
std::vector<int> ParseIntList(std::string_view text, char separator);
std::string JoinInts(const std::vector<int>& values, char separator);

/// Hands each "number:value" entry of a "|"-joined string to `visit` in order, passing over entries whose
/// part before the first ":" is not a whole decimal number; stops once `visit` answers true.
void ForEachNumberedEntry(std::string_view text, const std::function<bool(int, std::string_view)>& visit);

} // namespace Tovel::SaveStrings
