#pragma once
/// Rich-text tags: `<b>`, `<i>`, `<size=N>` (pixels) and `<color=#RRGGBB>`, `<color=#RRGGBBAA>` or
/// `<color=name>`, each closed by `</b>` and so on. Tags nest. A tag that is unknown, malformed, closed
/// out of order or never closed is not a tag at all and is drawn as the text it is.

#include "platform/base/math.h"

#include <string_view>
#include <vector>

namespace Platform {

/// What the tags around a character make of it.
struct CharacterStyle {
    int pixelSize = 16;
    Color color = Color::White();
    bool bold = false;
    bool italic = false;

    friend bool operator==(const CharacterStyle& a, const CharacterStyle& b) = default;
};

/// The characters a text draws, tags removed, each with its style.
struct StyledText {
    std::vector<char32_t> codePoints;
    std::vector<CharacterStyle> styles;
};

/// Decodes UTF-8; every byte that does not start a valid sequence becomes one U+FFFD.
std::vector<char32_t> DecodeUtf8(std::string_view text);

/// Decodes `text` and, when `tags` is on, applies and removes its rich-text tags over `base`.
StyledText ParseRichText(std::string_view text, const CharacterStyle& base, bool tags = true);

/// A colour by tag name ("red", "lightblue") or as #RRGGBB / #RRGGBBAA; false when it is neither.
bool ParseTagColor(std::string_view value, Color& color);

} // namespace Platform
