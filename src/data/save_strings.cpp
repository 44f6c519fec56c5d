/*
 * Turns free text, integer lists and numbered entries into pieces of a save string and back.
 * Escaping is left to VundGame, and the list functions work on raw text, so a free text has to be
 * escaped before it is joined and unescaped after it is split.
 */
#include "data/save_strings.h"

#include "core/vund_game.h"
#include "platform/base/strings.h"

#include <charconv>

namespace Tovel::SaveStrings {

std::string Escape(std::string_view text) {
    return VundGame::PrepareStringForSaving(std::string(text));
}

std::string Unescape(std::string_view text) {
    return VundGame::PrepareStringForLoading(std::string(text));
}

std::vector<int> ParseIntList(std::string_view text, char separator) {
    std::vector<int> values;
    if (text.empty()) {
        return values;
    }
    for (const std::string& piece : Platform::Text::Split(text, separator)) {
        if (auto value = Platform::Text::ParseInt(piece)) {
            values.push_back(*value);
        }
    }
    return values;
}

std::string JoinInts(const std::vector<int>& values, char separator) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text += separator;
        }
        text += std::to_string(values[i]);
    }
    return text;
}

void ForEachNumberedEntry(std::string_view text, const std::function<bool(int, std::string_view)>& visit) {
    while (!text.empty()) {
        size_t end = text.find('|');
        std::string_view entry = text.substr(0, end);
        // The remainder is cut off before the entry is examined, so a skipped entry still moves
        // the loop on: "3:a|x|4:b" visits 3 and 4.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        size_t colon = entry.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        int number = 0;
        std::string_view digits = entry.substr(0, colon);
        auto [next, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Parsing halts at the first unusable character, so the end check refuses "12x"; an empty
        // or overflowing number sets the error code.
        if (failure != std::errc() || next != digits.data() + digits.size()) {
            continue;
        }
        // Later colons stay in the value: "5:a:b" passes "a:b".
        if (visit(number, entry.substr(colon + 1))) {
            return;
        }
    }
}

} // namespace Tovel::SaveStrings
