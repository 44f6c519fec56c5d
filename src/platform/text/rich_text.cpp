/*
 * Turns UTF-8 text with tags into code points and a style for each of them. ParseRichText decodes
 * the text, collects candidate tags with ReadTag, lets MatchTags decide which of them count, then
 * walks the text again with a stack of styles. Matching has to finish before that second walk,
 * since an opening tag only takes effect if its closing tag turns up later. Tags that stay
 * unmatched are copied out as ordinary characters.
 */
#include "platform/text/rich_text.h"

#include <utf8proc.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace Platform {

namespace {

enum class TagKind { Bold, Italic, Size, Color };

/// A tag found in the text, before it is known whether it is matched.
struct Tag {
    // Indices into the decoded code points, not bytes; `end` is one past the ">".
    int start = 0;
    int end = 0;
    TagKind kind = TagKind::Bold;
    bool closing = false;
    // Set only on an opening size tag, as `color` is only on an opening color tag.
    int pixelSize = 0;
    Color color;
    bool matched = false;
};

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// Names are in lower case because ParseTagColor compares them with a lowered value.
constexpr std::array NamedColors{
    NamedColor{"aqua", 0x00FFFF},    NamedColor{"black", 0x000000},     NamedColor{"blue", 0x0000FF},
    NamedColor{"brown", 0xA52A2A},   NamedColor{"cyan", 0x00FFFF},      NamedColor{"darkblue", 0x0000A0},
    NamedColor{"fuchsia", 0xFF00FF}, NamedColor{"green", 0x008000},     NamedColor{"grey", 0x808080},
    NamedColor{"gray", 0x808080},    NamedColor{"lightblue", 0xADD8E6}, NamedColor{"lime", 0x00FF00},
    NamedColor{"magenta", 0xFF00FF}, NamedColor{"maroon", 0x800000},    NamedColor{"navy", 0x000080},
    NamedColor{"olive", 0x808000},   NamedColor{"orange", 0xFFA500},    NamedColor{"purple", 0x800080},
    NamedColor{"red", 0xFF0000},     NamedColor{"silver", 0xC0C0C0},    NamedColor{"teal", 0x008080},
    NamedColor{"white", 0xFFFFFF},   NamedColor{"yellow", 0xFFFF00},
};

/// Longer than any tag we know, so that a stray "<" does not make the scan quadratic.
constexpr int LongestTag = 48;

// Only A to Z change. Code points beyond a char would be cut short, so ReadTag turns away
// non-ASCII before calling this.
char Lower(char32_t c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
}

// Takes lower-case digits only, so callers lower the text first; -1 means not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::optional<int> ParsePixelSize(std::string_view value) {
    // Eight characters at most keep the number below 100000000, which fits an int.
    if (value.empty() || value.size() > 8) {
        return std::nullopt;
    }
    double number = 0.0;
    // Zero until a dot is seen, then ten to the power of the digits after it. "12.5" ends with
    // number 125 and scale 10, giving 12.5, which rounds to 13. A second dot finds the scale
    // nonzero and is refused.
    double scale = 0.0;
    for (char c : value) {
        if (c == '.' && scale == 0.0) {
            scale = 1.0;
        } else if (c >= '0' && c <= '9') {
            number = number * 10.0 + (c - '0');
            scale *= 10.0;
        } else {
            return std::nullopt;
        }
    }
    int size = static_cast<int>(std::lround(scale > 1.0 ? number / scale : number));
    // Also catches "." and "0.4", which both come to zero.
    if (size <= 0) {
        return std::nullopt;
    }
    return size;
}

/// Reads the tag whose "<" is at `start`, if the characters up to the next ">" make one we know.
std::optional<Tag> ReadTag(const std::vector<char32_t>& text, int start) {
    int limit = std::min(static_cast<int>(text.size()), start + LongestTag);
    int close = start + 1;
    // Stopping at another "<" lets the caller try again from there: in "<<b>" the first "<" stays
    // text and the second opens a tag.
    while (close < limit && text[close] != '>' && text[close] != '<') {
        ++close;
    }
    if (close >= limit || text[close] != '>') {
        return std::nullopt;
    }
    std::string body;
    for (int i = start + 1; i < close; ++i) {
        if (text[i] > 0x7F) {
            return std::nullopt;
        }
        body.push_back(Lower(text[i]));
    }
    Tag tag;
    tag.start = start;
    tag.end = close + 1;
    std::string_view view = body;
    if (!view.empty() && view.front() == '/') {
        tag.closing = true;
        view.remove_prefix(1);
    }
    // Without a "=", find returns npos and substr yields the whole view, so `hasValue` is false.
    // "<b=>" does count as having a value, an empty one, and is refused below.
    std::string_view name = view.substr(0, view.find('='));
    bool hasValue = name.size() < view.size();
    std::string_view value = hasValue ? view.substr(name.size() + 1) : std::string_view{};
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (tag.closing && hasValue) {
        return std::nullopt;
    }
    if (name == "b" || name == "i") {
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return hasValue ? std::nullopt : std::optional<Tag>(tag);
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) {
            return tag;
        }
        std::optional<int> size = ParsePixelSize(value);
        if (!size) {
            return std::nullopt;
        }
        tag.pixelSize = *size;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        // A closing tag has no value, so it must be accepted before the colour is parsed.
        if (tag.closing || ParseTagColor(value, tag.color)) {
            return tag;
        }
    }
    return std::nullopt;
}

/// Pairs each closing tag with the open tag on top of the stack; anything left over stays text.
void MatchTags(std::vector<Tag>& tags) {
    // The pointers stay valid because `tags` is not resized here.
    std::vector<Tag*> open;
    for (Tag& tag : tags) {
        if (!tag.closing) {
            // A closing tag that differs from the top is ignored and the stack is left alone. In
            // "<b><i>x</b></i>" the "</b>" meets the open "<i>" and stays text, "</i>" then closes
            // "<i>", and "<b>" is never matched.
            open.push_back(&tag);
        } else if (!open.empty() && open.back()->kind == tag.kind) {
            open.back()->matched = true;
            tag.matched = true;
            open.pop_back();
        }
    }
}

// Works on a copy and changes one property, so a nested tag inherits the rest from the style
// around it.
CharacterStyle Apply(const Tag& tag, CharacterStyle style) {
    switch (tag.kind) {
    case TagKind::Bold:
        style.bold = true;
        break;
    case TagKind::Italic:
        style.italic = true;
        break;
    case TagKind::Size:
        style.pixelSize = tag.pixelSize;
        break;
    case TagKind::Color:
        style.color = tag.color;
        break;
    }
    return style;
}

} // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    // A code point takes at least one byte, so this is enough room.
    codePoints.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto remaining = static_cast<utf8proc_ssize_t>(text.size());
    while (remaining > 0) {
        utf8proc_int32_t codePoint = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, remaining, &codePoint);
        if (used <= 0) {
            codePoints.push_back(0xFFFD);
            // Stepping over a single byte keeps the loop moving and looks for a valid sequence at
            // the very next one. A three-byte sequence cut off after E2 82 gives two U+FFFD.
            used = 1;
        } else {
            codePoints.push_back(static_cast<char32_t>(codePoint));
        }
        bytes += used;
        remaining -= used;
    }
    return codePoints;
}

// `color` is written only on success, so a refused value leaves the caller's colour as it was.
bool ParseTagColor(std::string_view value, Color& color) {
    std::string lower;
    for (char c : value) {
        // The cast keeps bytes above 0x7F from being sign-extended into huge code points.
        lower.push_back(Lower(static_cast<unsigned char>(c)));
    }
    if (!lower.empty() && lower.front() == '#') {
        // Seven or nine characters guarantee whole pairs of digits and no more than four channels,
        // which keeps both `i + 1` and `channel` in range.
        if (lower.size() != 7 && lower.size() != 9) {
            return false;
        }
        // Alpha starts at 1 for the six-digit form. "#FF8000" gives 1, 128 / 255 (about 0.5), 0
        // and 1.
        std::array<float, 4> channels{0, 0, 0, 1};
        for (size_t i = 1, channel = 0; i < lower.size(); i += 2, ++channel) {
            int high = HexDigit(lower[i]);
            int low = HexDigit(lower[i + 1]);
            if (high < 0 || low < 0) {
                return false;
            }
            channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        color = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    for (const NamedColor& named : NamedColors) {
        if (named.name == lower) {
            auto channel = [&](int shift) {
                return static_cast<float>((named.rgb >> shift) & 0xFF) / 255.0f;
            };
            color = {channel(16), channel(8), channel(0), 1.0f};
            return true;
        }
    }
    return false;
}

StyledText ParseRichText(std::string_view text, const CharacterStyle& base, bool tags) {
    StyledText styled;
    std::vector<char32_t> codePoints = DecodeUtf8(text);
    if (!tags) {
        // The size has to be read before the code points are moved away on the next line.
        styled.styles.assign(codePoints.size(), base);
        styled.codePoints = std::move(codePoints);
        return styled;
    }

    std::vector<Tag> found;
    for (int i = 0; i < static_cast<int>(codePoints.size()); ++i) {
        if (codePoints[i] != '<') {
            continue;
        }
        if (std::optional<Tag> tag = ReadTag(codePoints, i)) {
            found.push_back(*tag);
            // The loop's increment then lands on the first character after the tag, so found tags
            // never overlap and stay in text order.
            i = tag->end - 1;
        }
    }
    MatchTags(found);

    // The base style stays at the bottom. Matched tags are properly nested, so each pop removes
    // what an earlier matched tag pushed and `back()` always has an element.
    std::vector<CharacterStyle> stack{base};
    size_t next = 0;
    styled.codePoints.reserve(codePoints.size());
    styled.styles.reserve(codePoints.size());
    for (int i = 0; i < static_cast<int>(codePoints.size()); ++i) {
        // An unmatched tag stays current while its characters are copied out, and is passed once
        // `i` reaches its end.
        while (next < found.size() && found[next].end <= i) {
            ++next;
        }
        if (next < found.size() && found[next].start == i && found[next].matched) {
            const Tag& tag = found[next];
            if (tag.closing) {
                stack.pop_back();
            } else {
                stack.push_back(Apply(tag, stack.back()));
            }
            i = tag.end - 1;
            continue;
        }
        // Both vectors grow together, so `styles[n]` belongs to `codePoints[n]`.
        styled.codePoints.push_back(codePoints[i]);
        styled.styles.push_back(stack.back());
    }
    return styled;
}

} // namespace Platform
