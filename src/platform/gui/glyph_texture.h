#pragma once
/// A glyph atlas with its GPU copy: one channel of coverage that shaders read as white texels whose alpha
/// is the coverage, so the sprite shader tints glyphs with their vertex colour. Every text of the UI and of
/// the immediate-mode pass draws from one of these.

#include "platform/render/texture.h"
#include "platform/text/glyph_atlas.h"

#include <memory>
#include <string>

namespace Platform {

class Font;
class Runtime;

class GlyphTexture {
public:
    GlyphAtlas& Atlas() { return atlas; }
    /// The texture, refreshed when the atlas changed since the last call; needs the display's context.
    const Texture& Gpu();
    /// Atlas pixels (rows from the top, as the layout gives them) as coordinates of the texture, which holds
    /// the atlas's rows in the same order. Linear, so it holds for quads clipped before or after.
    Rect Coordinates(const Rect& atlasPixels) const;

private:
    GlyphAtlas atlas;
    Texture texture;
    uint64_t sentVersion = 0;
    bool sent = false;
};

/// One of the fonts that the build copies into the content folder ("Mplus1-Regular.otf"), read through the
/// runtime's files; null, with the error logged, when it is missing.
std::shared_ptr<const Font> LoadContentFont(Runtime& runtime, const std::string& file);

/// Atlas pixels of a glyph quad, set so that the quad's bottom edge reads the glyph's last row.
Rect GlyphPixels(const AtlasRect& rect);

} // namespace Platform
