#pragma once
/// UTF-8 text helpers. Lengths, positions, reversing and lower-casing go by characters, never bytes.
/// Numbers print the same on every device: "." as the separator, 7 significant digits for floats.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Text {

/// The number of characters (code points); invalid bytes count one each.
int Length(std::string_view text);
/// Up to `length` characters from character `start`; out-of-range parts are cut off.
std::string Substring(std::string_view text, int start, int length = -1);
/// The character index of the first `needle`, or -1.
int IndexOf(std::string_view text, std::string_view needle, int startCharacter = 0);
int LastIndexOf(std::string_view text, std::string_view needle);
std::string Reverse(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
std::string Trim(std::string_view text);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view needle);
/// Splits on every separator, keeping empty pieces ("a,,b" gives three).
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
/// Replaces every occurrence, left to right, without rescanning what it inserted.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Each code point of `text`; invalid bytes come out as U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
std::string Encode(char32_t codePoint);
std::string Encode(const std::vector<char32_t>& codePoints);
/// Length in UTF-16 code units, as some stored limits count.
int Utf16Length(std::string_view text);

/// "0.3333333", "1E-05", "2", "-0.5": 7 significant digits, no trailing zeros, "." always.
std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string FormatInt(int64_t value);
/// "True" or "False".
std::string FormatBool(bool value);

/// The whole piece must be a number (surrounding blanks and a sign allowed): "12x" and overflow fail.
std::optional<int> ParseInt(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
/// "True"/"False", any case.
std::optional<bool> ParseBool(std::string_view text);

/// Of `candidates`, the few closest to a misspelt `name`, closest first (ties in the candidates' order):
/// those within a small number of edits (one added, dropped, changed or swapped character, ignoring case),
/// or that differ from it only in case or by a prefix. Empty when nothing is close.
std::vector<std::string> NearestNames(std::string_view name, const std::vector<std::string>& candidates,
                                      size_t most = 3);

/// The one fixed 32-bit hash for anything that reaches a save file (FNV-1a over the bytes).
uint32_t Hash32(std::string_view text);

} // namespace Platform::Text
