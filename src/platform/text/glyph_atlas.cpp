/*
 * Packs rasterised glyphs into one square bitmap and remembers where each one went. Get answers
 * from the map when it can; otherwise it rasterises the glyph, asks Place for room, copies the
 * coverage in and marks that area dirty. Place calls Grow when no shelf has room, so the size and
 * the pixel buffer may change in the middle of a Get.
 */
#include "platform/text/glyph_atlas.h"

#include "platform/base/log.h"

#include <algorithm>

namespace Platform {

namespace {

/// Empty pixels kept around every glyph, so that filtering never blends a neighbour in.
constexpr int Padding = 1;

// An empty side is skipped, or a cleared dirty area at 0, 0 would pull the origin into the result.
// {2, 3, 4, 5} with {10, 1, 2, 2} gives {2, 1, 10, 7}.
AtlasRect Union(const AtlasRect& a, const AtlasRect& b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    int x0 = std::min(a.x, b.x);
    int y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width);
    int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    uint64_t hash = key.font * 0x9E3779B97F4A7C15ull;
    // Fields whose shifted bits overlap only cost collisions, since the map still compares whole
    // keys.
    hash ^= (static_cast<uint64_t>(key.glyph) << 20) ^ (static_cast<uint64_t>(key.pixelSize) << 4) ^
            static_cast<uint64_t>(key.style);
    return static_cast<size_t>(hash ^ (hash >> 29));
}

// The initialisers read `width`, so it must stay declared before `height`, `maxSize` and `pixels`.
GlyphAtlas::GlyphAtlas(int initialSize, int largestSize)
    : width(std::max(initialSize, 1)), height(width), maxSize(std::max(largestSize, width)),
      pixels(static_cast<size_t>(width) * height, 0) {}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t glyph, int pixelSize, GlyphStyle style) {
    Key key{font.Id(), glyph, pixelSize, style};
    if (auto found = glyphs.find(key); found != glyphs.end()) {
        return found->second;
    }
    GlyphBitmap bitmap = font.Rasterise(glyph, pixelSize, style);
    AtlasGlyph placed;
    placed.left = bitmap.left;
    placed.top = bitmap.top;
    if (bitmap.width > 0 && bitmap.height > 0) {
        // Place may replace `pixels` and change `width`, so the row offsets are worked out only
        // after it returns.
        if (Place(bitmap.width, bitmap.height, placed.rect)) {
            for (int row = 0; row < bitmap.height; ++row) {
                auto from = bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.width;
                auto to =
                    pixels.begin() + static_cast<ptrdiff_t>(placed.rect.y + row) * width + placed.rect.x;
                std::copy(from, from + bitmap.width, to);
            }
            MarkDirty(placed.rect);
        } else if (!warnedFull) {
            warnedFull = true;
            Log::Warning("The glyph atlas is full at {}x{}; further glyphs are not drawn", width, height);
        }
    }
    // A glyph with no ink or no room is stored too, with an empty rect, so it is not rasterised
    // again. The reference outlives later insertions, because unordered_map does not move its
    // elements.
    return glyphs.emplace(key, placed).first->second;
}

bool GlyphAtlas::Place(int glyphWidth, int glyphHeight, AtlasRect& placed) {
    // The padding goes to the right and below: a 10x12 glyph takes 11x13, while `placed` reports
    // 10x12.
    int paddedWidth = glyphWidth + Padding;
    int paddedHeight = glyphHeight + Padding;
    while (true) {
        // The shortest shelf that takes the glyph wastes the least height.
        Shelf* best = nullptr;
        for (Shelf& shelf : shelves) {
            bool fits = shelf.height >= paddedHeight && shelf.used + paddedWidth <= width;
            if (fits && (best == nullptr || shelf.height < best->height)) {
                best = &shelf;
            }
        }
        int nextY = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (best == nullptr && nextY + paddedHeight <= height && paddedWidth <= width) {
            shelves.push_back({nextY, paddedHeight, 0});
            best = &shelves.back();
        }
        if (best != nullptr) {
            placed = {best->used, best->y, glyphWidth, glyphHeight};
            best->used += paddedWidth;
            return true;
        }
        // Growing widens the existing shelves and adds height below them, so the search starts
        // over. A glyph too big for the largest size still drives the atlas up to its limit before
        // this fails.
        if (!Grow()) {
            return false;
        }
    }
}

bool GlyphAtlas::Grow() {
    if (width * 2 > maxSize) {
        return false;
    }
    int newWidth = width * 2;
    int newHeight = height * 2;
    std::vector<uint8_t> grown(static_cast<size_t>(newWidth) * newHeight, 0);
    // Rows are copied one at a time because the stride changes: going from 256 to 512 wide, pixel
    // (3, 2) moves from index 515 to 1027.
    for (int row = 0; row < height; ++row) {
        auto from = pixels.begin() + static_cast<ptrdiff_t>(row) * width;
        std::copy(from, from + width, grown.begin() + static_cast<ptrdiff_t>(row) * newWidth);
    }
    pixels = std::move(grown);
    width = newWidth;
    height = newHeight;
    // The texture has to be made anew at the new size, so all of it is dirty.
    dirty = {0, 0, width, height};
    ++version;
    return true;
}

void GlyphAtlas::MarkDirty(const AtlasRect& rect) {
    dirty = Union(dirty, rect);
    ++version;
}

} // namespace Platform
