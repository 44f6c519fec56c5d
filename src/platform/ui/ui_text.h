#pragma once
/// A text drawn in a rectangle: shaped, wrapped and aligned by the text layer, with rich-text tags and a
/// limit on the characters shown that keeps the whole text's layout.

#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class UiText : public Graphic {
    DESCRIBED(UiText, Graphic)

public:
    /// UTF-8; bytes that are not draw as replacement characters.
    std::string text;
    /// The UI's default font when null.
    std::shared_ptr<const Font> font;
    std::shared_ptr<const Font> boldFont;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    /// Breaks lines at the rectangle's width.
    bool wrap = true;
    /// Wraps Japanese between phrases, keeping words whole and no short piece alone on a line (see
    /// `TextStyle::keepPhrases`).
    bool keepPhrases = true;
    float lineSpacing = 1.0f;
    /// Characters shown, counted with the tags removed; negative shows them all.
    int visibleCharacters = -1;
    /// Sizes the rectangle to the text at each layout: its height, keeping the width, when wrapping, else
    /// both.
    bool fitRectangle = false;

    void SetText(std::string value) { text = std::move(value); }
    /// The text's style, as the layout sees it.
    TextStyle Style() const;
    /// The whole text's size when wrapped to the rectangle's width, or unwrapped.
    Vector2 PreferredSize() const override;
    /// Characters after tags are removed.
    int CharacterCount() const;

    void Populate(std::vector<UiQuad>& quads) override;

private:
    /// What a layout was made from: shaping is the costly part of drawing a text, so it is redone only when
    /// one of these changes.
    struct LayoutKey {
        std::string text;
        TextStyle style;
        Rect box;
        int visible = -1;
        bool Matches(const std::string& text, const TextStyle& style, const Rect& box, int visible) const;
    };
    std::optional<LayoutKey> laidOut;
    std::vector<UiQuad> glyphs;
    mutable std::optional<LayoutKey> measured;
    mutable Vector2 measuredSize{0.0f};
};

} // namespace Platform
