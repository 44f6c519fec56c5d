#include "data/save_strings.h"

#include "core/vund_game.h"
#include "platform/base/strings.h"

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

} // namespace Tovel::SaveStrings
