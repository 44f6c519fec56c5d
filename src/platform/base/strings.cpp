/*
 * Handles UTF-8 text as a run of code points and converts numbers, truth values and names to and
 * from text. Next decodes one code point and moves the index on; measuring, slicing, reversing,
 * case mapping and decoding all step through the text with it, so they agree on where a character
 * starts, even among malformed bytes. Searching, splitting and replacing compare bytes, and
 * IndexOf and LastIndexOf turn the byte they find back into a character index. The parsers give an
 * empty optional for text they cannot use whole, and NearestNames ranks similar names on top of
 * the lower-casing and decoding.
 */
#include "platform/base/strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Platform::Text {
namespace {

/// Reads one code point from `text` at `index` and advances it; invalid sequences give U+FFFD and one byte.
char32_t Next(std::string_view text, size_t& index) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // break the tests below. The index must lie inside the text, as the lead byte is read
    // unchecked.
    auto byte = [&](size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    // The lead byte's high bits give the number of continuation bytes, and minimum is the smallest
    // value that needs that many. For 0xC3 0xA9, extra is 1 and code starts as 3, then becomes (3
    // << 6) | 0x29, which is 0xE9.
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++index;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        // The index has not moved yet, so a sequence cut off by the end of the text or by another
        // kind of byte loses its lead byte only, and what follows is decoded afresh.
        if (index + i >= text.size() || (byte(index + i) & 0xC0) != 0x80) {
            ++index;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(index + i) & 0x3F);
    }
    // Rejects overlong forms, values past the last code point and UTF-16 surrogates. 0xC0 0x80
    // would give 0, below its minimum of 0x80, so it decodes as two replacement characters instead
    // of a zero.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++index;
        return 0xFFFD;
    }
    index += extra + 1;
    return code;
}

/// Byte offsets of each character start, plus the end.
std::vector<size_t> Offsets(std::string_view text) {
    std::vector<size_t> offsets;
    size_t index = 0;
    while (index < text.size()) {
        offsets.push_back(index);
        Next(text, index);
    }
    // The closing entry gives the last character an end as well, so the character count is the
    // size less one. Empty text yields the single entry 0.
    offsets.push_back(text.size());
    return offsets;
}

// Maps one code point to one, and letters outside these ranges come back unchanged. The
// multiplication sign 0xD7 and the unassigned 0x3A2 lie inside the ranges but are no capitals, so
// they are excluded.
char32_t LowerOf(char32_t c) {
    if (c < 0x80) {
        return static_cast<char32_t>(std::tolower(static_cast<int>(c)));
    }
    // Latin-1, Greek and Cyrillic capitals and the full-width Latin capitals.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F)) {
        return c + 0x20;
    }
    if (c >= 0xFF21 && c <= 0xFF3A) {
        return c + 0x20;
    }
    return c;
}

// The division sign 0xF7 has no capital, and final sigma 0x3C2 is left alone because subtracting
// 0x20 would land on the unassigned 0x3A2.
char32_t UpperOf(char32_t c) {
    if (c < 0x80) {
        return static_cast<char32_t>(std::toupper(static_cast<int>(c)));
    }
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    if (c >= 0xFF41 && c <= 0xFF5A) {
        return c - 0x20;
    }
    return c;
}

// These are all ASCII, so no byte of a longer character matches and TrimView can strip byte by
// byte without cutting a character in two.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result points into the caller's text and must not outlive it.
std::string_view TrimView(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

int Length(std::string_view text) {
    int count = 0;
    size_t index = 0;
    while (index < text.size()) {
        Next(text, index);
        ++count;
    }
    return count;
}

// Counts in characters, with a negative length meaning the rest of the text. In "héllo" the
// offsets are 0, 1, 3, 4, 5, 6, so start 1 and length 2 copy bytes 1 to 4, which is "él". A start
// out of range is clamped, not refused.
std::string Substring(std::string_view text, int start, int length) {
    std::vector<size_t> offsets = Offsets(text);
    int count = static_cast<int>(offsets.size()) - 1;
    start = std::clamp(start, 0, count);
    // Compared before adding, so that a huge length cannot overflow.
    int end = length < 0 || length > count - start ? count : start + length;
    return std::string(text.substr(offsets[start], offsets[end] - offsets[start]));
}

// Counts the characters that start before the byte, walking from the front, so each successful
// search costs a second pass over the text.
static int CharacterIndexOfByte(std::string_view text, size_t byteIndex) {
    int count = 0;
    size_t index = 0;
    while (index < byteIndex && index < text.size()) {
        Next(text, index);
        ++count;
    }
    return count;
}

int IndexOf(std::string_view text, std::string_view needle, int startCharacter) {
    std::vector<size_t> offsets = Offsets(text);
    int count = static_cast<int>(offsets.size()) - 1;
    // A start equal to the count is allowed: there an empty needle is found at the end, and any
    // other needle gives -1.
    if (startCharacter < 0 || startCharacter > count) {
        return -1;
    }
    size_t found = text.find(needle, offsets[startCharacter]);
    return found == std::string_view::npos ? -1 : CharacterIndexOfByte(text, found);
}

int LastIndexOf(std::string_view text, std::string_view needle) {
    size_t found = text.rfind(needle);
    return found == std::string_view::npos ? -1 : CharacterIndexOfByte(text, found);
}

// Copies each character's own bytes from last to first, so malformed bytes survive. Combining
// marks are code points of their own and end up before their base letter.
std::string Reverse(std::string_view text) {
    std::vector<size_t> offsets = Offsets(text);
    std::string result;
    result.reserve(text.size());
    for (size_t i = offsets.size() - 1; i > 0; --i) {
        result.append(text.substr(offsets[i - 1], offsets[i] - offsets[i - 1]));
    }
    return result;
}

std::string ToLower(std::string_view text) {
    std::string result;
    size_t index = 0;
    while (index < text.size()) {
        size_t start = index;
        char32_t c = Next(text, index);
        char32_t lower = LowerOf(c);
        // Unchanged characters are copied as source bytes. Encoding them again would turn each
        // malformed byte into the three bytes of U+FFFD.
        if (lower == c) {
            result.append(text.substr(start, index - start));
        } else {
            result += Encode(lower);
        }
    }
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result;
    size_t index = 0;
    while (index < text.size()) {
        size_t start = index;
        char32_t c = Next(text, index);
        char32_t upper = UpperOf(c);
        if (upper == c) {
            result.append(text.substr(start, index - start));
        } else {
            result += Encode(upper);
        }
    }
    return result;
}

std::string Trim(std::string_view text) {
    return std::string(TrimView(text));
}
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}
bool Contains(std::string_view text, std::string_view needle) {
    return text.find(needle) != std::string_view::npos;
}

// Keeps empty pieces, so n separators give n + 1 pieces: "a,,b" gives "a", "" and "b", and empty
// text gives one empty piece. SettingsStore::Load relies on this when it expects exactly three
// fields in a line.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at start forever without advancing.
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    while (true) {
        size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return Split(text, std::string_view(&separator, 1));
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            result.append(separator);
        }
        result.append(pieces[i]);
    }
    return result;
}

// Searches the source and not the result, so inserted text is not replaced again: "a" to "aa"
// turns "aba" into "aabaa".
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) {
        return std::string(text);
    }
    std::string result;
    size_t start = 0;
    while (true) {
        size_t found = text.find(from, start);
        if (found == std::string_view::npos) {
            result.append(text.substr(start));
            return result;
        }
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
}

// Malformed bytes become U+FFFD one by one, so encoding the result does not restore them.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> result;
    size_t index = 0;
    while (index < text.size()) {
        result.push_back(Next(text, index));
    }
    return result;
}

// Each continuation byte carries six bits under the 0x80 mark, and the lead byte holds the rest.
// 0x20AC becomes 0xE2 0x82 0xAC.
std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Encode(const std::vector<char32_t>& codePoints) {
    std::string out;
    for (char32_t c : codePoints) {
        out += Encode(c);
    }
    return out;
}

int Utf16Length(std::string_view text) {
    int count = 0;
    size_t index = 0;
    while (index < text.size()) {
        // Code points from 0x10000 up take a surrogate pair in UTF-16.
        count += Next(text, index) >= 0x10000 ? 2 : 1;
    }
    return count;
}

std::string FormatDouble(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero compares equal to 0.0 too, so it prints without a sign.
    if (value == 0.0) {
        return "0";
    }
    char buffer[64];
    // Seven significant digits hide the noise of a widened float: 0.1f prints as "0.1". Larger
    // values are rounded, so 1234567890 gives "1.234568E+09" and does not read back exactly.
    std::snprintf(buffer, sizeof buffer, "%.7G", value);
    std::string text(buffer);
    // "%G" gives "1E-05" and "0.3333333" already; trim zeros it pads after the point.
    size_t exponent = text.find('E');
    std::string mantissa = text.substr(0, exponent);
    std::string tail = exponent == std::string::npos ? "" : text.substr(exponent);
    if (mantissa.find('.') != std::string::npos) {
        while (!mantissa.empty() && mantissa.back() == '0') {
            mantissa.pop_back();
        }
        if (!mantissa.empty() && mantissa.back() == '.') {
            mantissa.pop_back();
        }
    }
    if (!tail.empty()) {
        // Two exponent digits at least, as in "1E-05" and "1E+15".
        char sign = tail[1];
        std::string digits = tail.substr(2);
        // A C library that pads the exponent to three digits gives "1E-005", which becomes "1E-05"
        // here; "1E+100" keeps its three.
        while (digits.size() > 2 && digits.front() == '0') {
            digits.erase(digits.begin());
        }
        tail = std::string("E") + sign + digits;
    }
    return mantissa + tail;
}

std::string FormatFloat(float value) {
    return FormatDouble(static_cast<double>(value));
}
std::string FormatInt(int64_t value) {
    return std::to_string(value);
}
std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

namespace {

/// The number without its blanks and a leading "+"; empty when there is no number or the sign is doubled.
std::string_view SignedNumberView(std::string_view text) {
    text = TrimView(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Dropping the plus from "+-5" would otherwise leave a valid "-5". The plus has to go
        // because std::from_chars does not accept one.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
            return {};
        }
    }
    return text;
}

} // namespace

std::optional<int64_t> ParseInt64(std::string_view text) {
    text = SignedNumberView(text);
    if (text.empty()) {
        return std::nullopt;
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used, so "12a" fails, as does a value beyond 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    std::optional<int64_t> value = ParseInt64(text);
    // Parsing in 64 bits first lets 2147483648 be seen as too large rather than wrapped.
    if (!value || *value > std::numeric_limits<int>::max() || *value < std::numeric_limits<int>::min()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = SignedNumberView(text);
    if (text.empty()) {
        return std::nullopt;
    }
    // Reads back the special spellings that FormatDouble writes.
    if (text == "NaN") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (text == "Infinity" || text == "-Infinity") {
        return text.front() == '-' ? -std::numeric_limits<double>::infinity()
                                   : std::numeric_limits<double>::infinity();
    }
    double value = 0;
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    std::optional<double> value = ParseDouble(text);
    if (!value) {
        return std::nullopt;
    }
    // A finite value such as 1e39 does not fit a float and is refused, while infinities and NaN
    // pass through.
    if (std::isfinite(*value) && std::fabs(*value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

std::optional<bool> ParseBool(std::string_view text) {
    std::string lower = ToLower(TrimView(text));
    if (lower == "true") {
        return true;
    }
    if (lower == "false") {
        return false;
    }
    return std::nullopt;
}

uint32_t Hash32(std::string_view text) {
    uint32_t hash = 2166136261u;
    for (char c : text) {
        // The cast makes the hash the same whether char is signed or not. This is 32-bit FNV-1a
        // over bytes, so differently encoded forms of the same letter hash differently.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

namespace {

/// Edits between two lower-cased texts, a swap of neighbours counting one; stops early above `limit`.
int EditDistance(const std::vector<char32_t>& a, const std::vector<char32_t>& b, int limit) {
    const size_t width = b.size() + 1;
    // Three rows of the distance table suffice: previous is the row above current, and before, two
    // rows up, serves the swap of neighbours.
    std::vector<int> before(width), previous(width), current(width);
    for (size_t j = 0; j < width; ++j) {
        previous[j] = static_cast<int>(j);
    }
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        int best = current[0];
        for (size_t j = 1; j < width; ++j) {
            int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // With this, "nmae" is one edit from "name" instead of two.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
            best = std::min(best, current[j]);
        }
        // No later cell can be smaller than this row's best. A swap reaching over the row does not
        // break that, as the cell it starts from is at most one lower and the swap adds one.
        if (best > limit) {
            return limit + 1;
        }
        // Rotates the rows without allocating. The finished row is now previous, which is why the
        // result is read from there, and current holds stale values that the next pass overwrites.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

} // namespace

std::vector<std::string> NearestNames(std::string_view name, const std::vector<std::string>& candidates,
                                      size_t most) {
    std::vector<char32_t> wanted = Decode(ToLower(name));
    // A third of the name's length, at least one and at most three edits: "hotspotNmae" finds
    // "hotspotName", but "on" does not find every two-letter name.
    int limit = std::clamp(static_cast<int>(wanted.size()) / 3, 1, 3);
    std::vector<std::pair<int, size_t>> close;
    for (size_t i = 0; i < candidates.size(); ++i) {
        std::string lower = ToLower(candidates[i]);
        std::vector<char32_t> candidate = Decode(lower);
        int distance = EditDistance(wanted, candidate, limit);
        // Catches shortened or extended names too many edits away, such as "hot" for "hotspot";
        // under three characters, too many names would match.
        bool prefix =
            wanted.size() >= 3 && (StartsWith(lower, ToLower(name)) || StartsWith(ToLower(name), lower));
        if (distance <= limit || prefix) {
            // Prefix matches rank at limit + 1, behind every name within the limit.
            close.emplace_back(distance <= limit ? distance : limit + 1, i);
        }
    }
    // Stability keeps equally close names in the candidates' order, so the choice of the first few
    // is predictable.
    std::stable_sort(close.begin(), close.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<std::string> names;
    for (const auto& [distance, index] : close) {
        if (names.size() == most) {
            break;
        }
        names.push_back(candidates[index]);
    }
    return names;
}

} // namespace Platform::Text
