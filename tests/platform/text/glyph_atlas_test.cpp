/*
 * Checks that fonts which cannot be opened give null and an error, and that the atlas rasterises
 * glyphs, caches them, grows and fills up. A character is first shaped into a glyph index, which
 * the atlas then takes together with the font, a pixel size and a style, handing back the
 * rectangle it gave the glyph. The helpers read pixels back through that rectangle, so the checks
 * look at real coverage and not just at sizes. Expected log messages are announced before the call
 * that causes them.
 */
#include "platform/text/glyph_atlas.h"

#include "platform/text/fonts.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;
using Testing::RegularFont;

namespace {

// Shapes a run of one character and takes its first glyph, so the shaper must return at least one.
// The index belongs to the font, not to the size of 20 used here, so callers ask the atlas for it
// at other sizes.
uint32_t GlyphOf(const Font& font, char32_t character) {
    std::vector<char32_t> text{character};
    return font.Shape(text, 0, 1, 20).front().glyph;
}

/// The coverage inside `rect`, row by row.
std::vector<uint8_t> Copy(const GlyphAtlas& atlas, const AtlasRect& rect) {
    std::vector<uint8_t> pixels;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            pixels.push_back(atlas.At(x, y));
        }
    }
    return pixels;
}

// Counts pixels covered by more than about half, which leaves out faint antialiased edges. An
// empty rectangle counts 0.
int Ink(const GlyphAtlas& atlas, const AtlasRect& rect) {
    std::vector<uint8_t> pixels = Copy(atlas, rect);
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](uint8_t value) { return value > 128; }));
}

} // namespace

TEST(Font, MissingOrDamagedFontsLogTheirPathAndGiveNothing) {
    Testing::LogGuard log;
    log.Expect(LogLevel::Error, "/no/such/font.otf");
    EXPECT_EQ(Font::Open("/no/such/font.otf"), nullptr);
    log.Expect(LogLevel::Error, "broken.otf");
    // The bytes open with the signature of an OpenType font but hold no tables, so a check of the
    // signature alone would not be enough.
    EXPECT_EQ(Font::FromBytes("OTTO and then nothing useful", "broken.otf"), nullptr);
    log.Expect(LogLevel::Error, "empty.otf");
    EXPECT_EQ(Font::FromBytes("", "empty.otf"), nullptr);
}

TEST(GlyphAtlas, RasterisesRealCoverageOnceAndLeavesSpacesEmpty) {
    Testing::LogGuard log;
    // Stops here without the font, as the next line dereferences the pointer.
    ASSERT_NE(RegularFont(), nullptr);
    const Font& font = *RegularFont();
    GlyphAtlas atlas;
    // This reference is read again after further calls to Get, so adding glyphs must not move the
    // entries already stored.
    const AtlasGlyph& a = atlas.Get(font, GlyphOf(font, U'A'), 32, GlyphStyle::Regular);
    EXPECT_GT(a.rect.width, 10);
    EXPECT_GT(a.rect.height, 15);
    EXPECT_GT(Ink(atlas, a.rect), 50) << "the rasteriser's coverage landed in the atlas";
    EXPECT_GT(a.top, 15) << "a capital stands on the baseline";

    const AtlasGlyph& kana = atlas.Get(font, GlyphOf(font, U'あ'), 32, GlyphStyle::Regular);
    EXPECT_GT(Ink(atlas, kana.rect), 50);
    EXPECT_TRUE(atlas.Get(font, GlyphOf(font, U' '), 32, GlyphStyle::Regular).rect.Empty());

    // Taken once the letter is in the atlas, so that asking for it again with the same font, size
    // and style has to leave both numbers alone.
    uint64_t version = atlas.Version();
    int count = atlas.GlyphCount();
    EXPECT_EQ(atlas.Get(font, GlyphOf(font, U'A'), 32, GlyphStyle::Regular).rect, a.rect);
    EXPECT_EQ(atlas.Version(), version) << "a cached glyph changes nothing";
    EXPECT_EQ(atlas.GlyphCount(), count);
}

TEST(GlyphAtlas, ItalicIsAShearAndEmboldeningAddsInk) {
    Testing::LogGuard log;
    const Font& font = *RegularFont();
    GlyphAtlas atlas;
    uint32_t l = GlyphOf(font, U'l');
    const AtlasGlyph& upright = atlas.Get(font, l, 40, GlyphStyle::Regular);
    const AtlasGlyph& italic = atlas.Get(font, l, 40, GlyphStyle::Italic);
    const AtlasGlyph& bold = atlas.Get(font, l, 40, GlyphStyle::Emboldened);
    EXPECT_NE(upright.rect, italic.rect);
    // With a lean of a fifth, a stroke 20 pixels tall already gains 20 / 5 = 4 pixels of width. A
    // shear moves rows sideways only, which is why the height stays equal.
    EXPECT_GE(italic.rect.width, upright.rect.width + 4) << "a tall stroke leans by a fifth of its height";
    EXPECT_EQ(italic.rect.height, upright.rect.height);
    EXPECT_GT(Ink(atlas, bold.rect), Ink(atlas, upright.rect));
}

TEST(GlyphAtlas, GrowsKeepingGlyphsInPlaceAndReportsWhatChanged) {
    Testing::LogGuard log;
    const Font& font = *RegularFont();
    // Starts 64 pixels square and may grow up to 1024.
    GlyphAtlas atlas(64, 1024);
    const AtlasGlyph& first = atlas.Get(font, GlyphOf(font, U'W'), 40, GlyphStyle::Regular);
    // Copies of the rectangle and its pixels, since the reference would show any later change and
    // leave nothing to compare with.
    AtlasRect firstRect = first.rect;
    std::vector<uint8_t> firstPixels = Copy(atlas, firstRect);
    EXPECT_EQ(atlas.DirtyRect(), firstRect);
    atlas.ClearDirty();
    EXPECT_TRUE(atlas.DirtyRect().Empty());

    uint64_t version = atlas.Version();
    const char32_t kana[] = U"あいうえおかきくけこさしすせそ";
    // Fifteen kana at 40 pixels need far more room than 64 x 64 = 4096 pixels, so the atlas has to
    // grow on the way.
    for (const char32_t* c = kana; *c != 0; ++c) {
        atlas.Get(font, GlyphOf(font, *c), 40, GlyphStyle::Regular);
    }
    EXPECT_GT(atlas.Width(), 64);
    EXPECT_EQ(atlas.Width(), atlas.Height());
    EXPECT_EQ(atlas.Pixels().size(), static_cast<size_t>(atlas.Width()) * atlas.Height());
    EXPECT_GT(atlas.Version(), version);
    // Growing changes the row length, so all of the pixels count as changed and not just the new
    // glyphs.
    EXPECT_EQ(atlas.DirtyRect(), (AtlasRect{0, 0, atlas.Width(), atlas.Height()}));
    EXPECT_EQ(first.rect, firstRect);
    EXPECT_EQ(Copy(atlas, firstRect), firstPixels) << "growing keeps every glyph where it was";

    atlas.ClearDirty();
    const AtlasGlyph& later = atlas.Get(font, GlyphOf(font, U'ん'), 20, GlyphStyle::Regular);
    EXPECT_EQ(atlas.DirtyRect(), later.rect) << "a glyph that fits dirties only its own rectangle";
}

TEST(GlyphAtlas, AFullAtlasWarnsOnceAndDrawsNoMore) {
    Testing::LogGuard log;
    const Font& font = *RegularFont();
    // The starting size is also the limit, so this atlas cannot grow.
    GlyphAtlas atlas(64, 64);
    // Announced once, although several of the ten glyphs may be turned away.
    log.Expect(LogLevel::Warning, "atlas is full");
    int empty = 0;
    const char32_t kana[] = U"あいうえおかきくけこ";
    for (const char32_t* c = kana; *c != 0; ++c) {
        empty += atlas.Get(font, GlyphOf(font, *c), 40, GlyphStyle::Regular).rect.Empty() ? 1 : 0;
    }
    // Some glyphs got a place before the room ran out, and the rest came back with an empty
    // rectangle instead of an error.
    EXPECT_GT(empty, 0);
    EXPECT_LT(empty, 10);
    EXPECT_EQ(atlas.Width(), 64);
}
