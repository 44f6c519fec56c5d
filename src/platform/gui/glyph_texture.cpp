/*
 * Keeps a texture in step with the glyph atlas that text layout fills, and reads fonts from the
 * content folder. Layout adds glyphs to the atlas on the CPU; `Gpu` then compares versions and
 * sends what changed, and `Coordinates` divides atlas pixels by the atlas's size at the time of
 * the call. So coordinates have to be taken after the last layout, together with the texture.
 */
#include "platform/gui/glyph_texture.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/render/image.h"
#include "platform/scene/runtime.h"
#include "platform/text/font.h"

namespace Platform {

const Texture& GlyphTexture::Gpu() {
    if (sent && sentVersion == atlas.Version()) {
        return texture;
    }
    // The atlas's rows go up as they are, so that its first row is the texture's first; only what changed
    // since the last upload is sent, unless the atlas grew.
    if (!texture.Valid()) {
        texture = Texture(Vector2Int{0, 0}, FilterMode::Bilinear, WrapMode::Clamp);
    }
    AtlasRect dirty = atlas.DirtyRect();
    bool sameSize = texture.Width() == atlas.Width() && texture.Height() == atlas.Height();
    if (!sent || !sameSize) {
        texture.UploadCoverage({atlas.Width(), atlas.Height()}, atlas.Pixels().data());
    } else if (!dirty.Empty()) {
        // The upload starts at the area's first texel and steps a full atlas row each time: in an
        // atlas 256 wide, an area at (3, 2) starts 2 * 256 + 3 = 515 bytes in.
        const uint8_t* first = atlas.Pixels().data() + static_cast<size_t>(dirty.y) * atlas.Width() + dirty.x;
        texture.UploadCoverageArea({dirty.x, dirty.y, dirty.width, dirty.height}, first, atlas.Width());
    }
    sentVersion = atlas.Version();
    sent = true;
    atlas.ClearDirty();
    return texture;
}

Rect GlyphTexture::Coordinates(const Rect& pixels) const {
    float width = static_cast<float>(atlas.Width());
    float height = static_cast<float>(atlas.Height());
    return {pixels.x / width, pixels.y / height, pixels.width / width, pixels.height / height};
}

// An area at y 10, 12 high, gives y 22 and height -12, so reading starts at the bottom and runs
// back up.
Rect GlyphPixels(const AtlasRect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y + rect.height),
            static_cast<float>(rect.width), -static_cast<float>(rect.height)};
}

std::shared_ptr<const Font> LoadContentFont(Runtime& runtime, const std::string& file) {
    std::string path = Path::Join(runtime.ContentFolder(), Path::Join("fonts", file));
    FileRead failure;
    std::shared_ptr<const HeldBytes> bytes = runtime.Files().Hold(path, failure);
    if (!bytes) {
        Log::Error("Font {}: {}", path, failure.error.empty() ? "missing" : failure.error);
        return nullptr;
    }
    return Font::FromHeld(std::move(bytes), path);
}

} // namespace Platform
