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
    Image image(atlas.Width(), atlas.Height());
    std::span<uint8_t> pixels = image.Pixels();
    for (int y = 0; y < atlas.Height(); ++y) {
        int row = atlas.Height() - 1 - y;
        for (int x = 0; x < atlas.Width(); ++x) {
            uint8_t* pixel = &pixels[(static_cast<size_t>(row) * atlas.Width() + x) * 4];
            pixel[0] = 255;
            pixel[1] = 255;
            pixel[2] = 255;
            pixel[3] = atlas.At(x, y);
        }
    }
    if (texture.Valid()) {
        texture.Upload(image);
    } else {
        texture = Texture(image);
    }
    sentVersion = atlas.Version();
    sent = true;
    atlas.ClearDirty();
    return texture;
}

Rect GlyphTexture::Coordinates(const Rect& pixels) const {
    float width = static_cast<float>(atlas.Width());
    float height = static_cast<float>(atlas.Height());
    return {pixels.x / width, 1.0f - pixels.y / height, pixels.width / width, -pixels.height / height};
}

Rect GlyphPixels(const AtlasRect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y + rect.height),
            static_cast<float>(rect.width), -static_cast<float>(rect.height)};
}

std::shared_ptr<const Font> LoadContentFont(Runtime& runtime, const std::string& file) {
    std::string path = Path::Join(runtime.ContentFolder(), Path::Join("fonts", file));
    FileRead read = runtime.Files().Read(path);
    if (!read.ok()) {
        Log::Error("Font {}: {}", path, read.error.empty() ? "missing" : read.error);
        return nullptr;
    }
    return Font::FromBytes(std::move(read.bytes), path);
}

} // namespace Platform
