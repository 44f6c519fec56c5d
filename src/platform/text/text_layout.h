#pragma once
/// Lays a text out in a box: shaped, wrapped by the Unicode line-breaking rules (so Japanese keeps
/// closing punctuation off the start of a line) and between Japanese phrases, aligned, and turned into glyph
/// quads over an atlas. Positions are screen pixels with y up, in the same space as the box. Every glyph
/// knows the character it draws, so a typewriter shows the first N characters without moving anything.

#include "platform/base/math.h"
#include "platform/text/glyph_atlas.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// How a text is drawn. Tags in a rich text change size, colour, bold and italic from here.
struct TextStyle {
    std::shared_ptr<const Font> font;
    /// The face for bold text; without one, bold emboldens the regular face.
    std::shared_ptr<const Font> boldFont;
    /// In pixels, rounded to whole ones and kept within the font's limits.
    float size = 16.0f;
    Color color = Color::White();
    bool bold = false;
    /// A shear of the regular face.
    bool italic = false;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    /// A multiple of the font's own line height.
    float lineSpacing = 1.0f;
    bool richText = true;
    /// Breaks lines that would pass the box's width; a text with no width to fit is never wrapped.
    bool wrap = true;
    /// Wraps Japanese between phrases rather than between any two characters: a run of kanji or of
    /// katakana and the kana that follow it stay on one line, so that a word such as 口ずさむ is not split,
    /// and この or その stays with its noun. A phrase wider than the whole line is broken where the
    /// line-breaking rules allow, but never inside a polite word such as ございます or after the お of
    /// お教え. A paragraph that
    /// would leave a line of one or two letters alone, such as の？, is wrapped narrower so that its lines
    /// come out even. Off, every break the rules allow is taken greedily.
    bool keepPhrases = true;
};

/// One glyph to draw: where on screen, where in the atlas (the top row of `atlas` is the top of `screen`).
struct GlyphQuad {
    Rect screen;
    AtlasRect atlas;
    Color color;
    /// The character it draws, counted over the text with its tags removed.
    int character = 0;
    int line = 0;
    uint32_t glyph = 0;
};

/// One line: its characters [firstCharacter, endCharacter), which leave out the line break.
struct TextLine {
    int firstCharacter = 0;
    int endCharacter = 0;
    /// Without trailing spaces, which hang past the edge.
    float width = 0.0f;
    float x = 0.0f;
    float baseline = 0.0f;
    /// The top and height of the line's box.
    float top = 0.0f;
    float height = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    std::vector<GlyphQuad> quads;
    /// The widest line and the height of all lines: what the text would like its box to be.
    Vector2 size{0.0f, 0.0f};
    /// Characters after tags are removed; the unit of a visible-character limit.
    int characterCount = 0;

    /// The quads that draw the first `limit` characters, in the places the whole text gives them.
    std::vector<GlyphQuad> Visible(int limit) const;
};

/// Lays `text` out in `box`. A text that does not fit keeps going past the box's edges. Without a font
/// it draws nothing.
TextLayout Layout(std::string_view text, const TextStyle& style, Rect box, GlyphAtlas& atlas);

/// The size `text` would take when wrapped to `width` (none when `width` is 0 or less), without rasterising.
Vector2 Measure(std::string_view text, const TextStyle& style, float width = 0.0f);

} // namespace Platform
