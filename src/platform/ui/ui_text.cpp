/*
 * Turns a string and its settings into glyph quads for a canvas, and measures the string for
 * layout. `Style` gathers the settings that both paths and their caches use. `Populate` keeps the
 * quads of its last layout and `PreferredSize` its last size, both behind a `LayoutKey`, so a call
 * with nothing changed does no shaping. Setting a field needs no notice, since the next call
 * compares the key with the current values.
 */
#include "platform/ui/ui_text.h"

#include "platform/gui/glyph_texture.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/rich_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

namespace Platform {

void UiText::Describe(Type<UiText>& type) {
    FIELDS(type, text, fontSize, alignment, richText, wrap, keepPhrases, lineSpacing, visibleCharacters,
           fitRectangle);
    METHODS(type, SetText);
}
DEFINE_TYPE(UiText)

TextStyle UiText::Style() const {
    TextStyle style;
    style.font = font ? font : UiService::Get().DefaultFont();
    // Which bold face is used depends on `font`: a text with its own font and no bold one passes
    // null here, not the default bold.
    style.boldFont = font ? boldFont : UiService::Get().DefaultBoldFont();
    style.size = static_cast<float>(fontSize);
    style.color = DrawColor();
    // The anchors run row by row, three to a row, so `MiddleRight`, 5, gives column 2 and row 1.
    // Reordering `TextAnchor` would break this.
    int anchor = static_cast<int>(alignment);
    style.horizontal = static_cast<HorizontalAlignment>(anchor % 3);
    style.vertical = static_cast<VerticalAlignment>(anchor / 3);
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    style.wrap = wrap;
    style.keepPhrases = keepPhrases;
    return style;
}

bool UiText::LayoutKey::Matches(const std::string& otherText, const TextStyle& other, const Rect& otherBox,
                                int otherVisible) const {
    // A style field missing from this list would leave old quads or sizes in use after it changed.
    // Colour counts because the cached quads carry it; fonts compare by identity.
    return text == otherText && box == otherBox && visible == otherVisible && style.font == other.font &&
           style.boldFont == other.boldFont && style.size == other.size && style.color == other.color &&
           style.bold == other.bold && style.italic == other.italic && style.horizontal == other.horizontal &&
           style.vertical == other.vertical && style.lineSpacing == other.lineSpacing &&
           style.richText == other.richText && style.wrap == other.wrap &&
           style.keepPhrases == other.keepPhrases;
}

Vector2 UiText::PreferredSize() const {
    const RectTransform* transform = GetRectTransform();
    float width = wrap && transform ? transform->GetRect().width : 0.0f;
    TextStyle style = Style();
    Rect box{0.0f, 0.0f, width, 0.0f};
    // The key's box holds only the width and its count is fixed at -1, so moving the text or
    // revealing it character by character does not measure it again.
    if (!measured || !measured->Matches(text, style, box, -1)) {
        measuredSize = Measure(text, style, width);
        measured = LayoutKey{text, style, box, -1};
    }
    return measuredSize;
}

int UiText::CharacterCount() const {
    return static_cast<int>(ParseRichText(text, {}, richText).codePoints.size());
}

void UiText::Populate(std::vector<UiQuad>& quads) {
    const RectTransform* transform = GetRectTransform();
    if (!transform) {
        return;
    }
    TextStyle style = Style();
    Rect box = transform->GetRect();
    if (laidOut && laidOut->Matches(text, style, box, visibleCharacters)) {
        quads.insert(quads.end(), glyphs.begin(), glyphs.end());
        return;
    }
    // Glyphs keep their place in the atlas for the run, so the quads stay valid while the key matches.
    laidOut = LayoutKey{text, style, box, visibleCharacters};
    glyphs.clear();
    TextLayout layout = Layout(text, style, box, UiService::Get().Atlas());
    std::vector<GlyphQuad> shown = visibleCharacters < 0 ? layout.quads : layout.Visible(visibleCharacters);
    for (const GlyphQuad& glyph : shown) {
        if (glyph.atlas.Empty()) {
            continue;
        }
        UiQuad quad;
        quad.rect = glyph.screen;
        // Atlas pixels; they become coordinates once the atlas has stopped growing for the frame.
        quad.uv = GlyphPixels(glyph.atlas);
        quad.color = glyph.color;
        quad.source = QuadSource::Glyphs;
        glyphs.push_back(quad);
    }
    quads.insert(quads.end(), glyphs.begin(), glyphs.end());
}

} // namespace Platform
