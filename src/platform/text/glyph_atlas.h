#pragma once
/// One 8-bit coverage bitmap that every text draws from. Glyphs are rasterised on first use and packed
/// into shelves; when the bitmap is full it doubles, keeping every glyph where it was. The uploader
/// compares `Version()` with what it sent last and sends `DirtyRect()`.

#include "platform/text/font.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Platform {

/// A rectangle of atlas pixels; rows count from the top of the bitmap.
struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const AtlasRect& a, const AtlasRect& b) = default;
};

/// Where a glyph sits in the atlas and how it is placed against the pen.
struct AtlasGlyph {
    /// Empty for glyphs with no ink, such as a space.
    AtlasRect rect;
    int left = 0;
    int top = 0;
};

class GlyphAtlas {
public:
    /// Both sizes are powers of two; the atlas starts square at `initialSize`.
    explicit GlyphAtlas(int initialSize = 256, int maxSize = 4096);

    /// The glyph's place, rasterising and packing it on first use. A glyph that cannot fit even at the
    /// largest size comes back empty and logs a warning once.
    const AtlasGlyph& Get(const Font& font, uint32_t glyph, int pixelSize, GlyphStyle style);

    int Width() const { return width; }
    int Height() const { return height; }
    /// Width × Height coverage values, row by row from the top.
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    /// Goes up by one with every change to the pixels or the size.
    uint64_t Version() const { return version; }
    /// What changed since the last `ClearDirty`: the whole atlas after it grew.
    AtlasRect DirtyRect() const { return dirty; }
    void ClearDirty() { dirty = {}; }
    int GlyphCount() const { return static_cast<int>(glyphs.size()); }

private:
    struct Key {
        uint64_t font = 0;
        uint32_t glyph = 0;
        int pixelSize = 0;
        GlyphStyle style = GlyphStyle::Regular;
        friend bool operator==(const Key& a, const Key& b) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    /// A row of glyphs as tall as the tallest one first placed in it.
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };

    bool Place(int glyphWidth, int glyphHeight, AtlasRect& placed);
    bool Grow();
    void MarkDirty(const AtlasRect& rect);

    int width = 0;
    int height = 0;
    int maxSize = 0;
    std::vector<uint8_t> pixels;
    std::vector<Shelf> shelves;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs;
    uint64_t version = 0;
    AtlasRect dirty;
    bool warnedFull = false;
};

} // namespace Platform
