/*
 * Turns a string into coloured glyph quads for the UI to draw, and measures it for layout.
 * Measuring and drawing both build their settings through Style, so the size reported matches the
 * text drawn.
 */
#include "platform/ui/text.h"

#include "platform/text/glyph_atlas.h"
#include "platform/text/rich_text.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

namespace Platform {

void Text::Describe(Type<Text>& type) {
    FIELDS(type, text, fontSize, alignment, richText, wrap, lineSpacing, visibleCharacters, fitRectangle);
    METHODS(type, SetText);
}
DEFINE_TYPE(Text)

TextStyle Text::Style() const {
    TextStyle style;
    style.font = font ? font : UiService::Get().defaultFont;
    style.boldFont = font ? boldFont : UiService::Get().defaultBoldFont;
    style.size = static_cast<float>(fontSize);
    style.color = DrawColor();
    // The alignments count in rows of three, so value 5 splits into horizontal 2 and vertical 1.
    // Reordering any of the three enums breaks this.
    int anchor = static_cast<int>(alignment);
    style.horizontal = static_cast<HorizontalAlignment>(anchor % 3);
    style.vertical = static_cast<VerticalAlignment>(anchor / 3);
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    style.wrap = wrap;
    return style;
}

Vector2 Text::PreferredSize() const {
    const RectTransform* transform = GetRectTransform();
    float width = wrap && transform ? transform->GetRect().width : 0.0f;
    return Measure(text, Style(), width);
}

int Text::CharacterCount() const {
    return static_cast<int>(ParseRichText(text, {}, richText).codePoints.size());
}

void Text::Populate(std::vector<UiQuad>& quads) {
    const RectTransform* transform = GetRectTransform();
    if (!transform) {
        return;
    }
    // The whole text is laid out before the visible part is cut from it, so letters revealed one
    // by one never shift or wrap anew.
    TextLayout layout = Layout(text, Style(), transform->GetRect(), UiService::Get().Atlas());
    std::vector<GlyphQuad> shown = visibleCharacters < 0 ? layout.quads : layout.Visible(visibleCharacters);
    for (const GlyphQuad& glyph : shown) {
        if (glyph.atlas.Empty()) {
            continue;
        }
        UiQuad quad;
        quad.rect = glyph.screen;
        // Atlas pixels, rows from the top, so the quad's bottom edge reads the glyph's last row. They become
        // coordinates once the atlas has stopped growing for the frame.
        quad.uv =
            Rect{static_cast<float>(glyph.atlas.x), static_cast<float>(glyph.atlas.y + glyph.atlas.height),
                 static_cast<float>(glyph.atlas.width), -static_cast<float>(glyph.atlas.height)};
        quad.color = glyph.color;
        // This source tells UiService::AddSprites that the coordinates are still atlas pixels. A
        // glyph 12 high at row 20 carries y 32 and height -12.
        quad.source = QuadSource::Glyphs;
        quads.push_back(quad);
    }
}

} // namespace Platform
