/*
 * Turns font bytes into shaped glyphs and coverage bitmaps. A file or an in-memory string is first
 * wrapped as held bytes, and FromHeld then opens the FreeType and HarfBuzz objects over them,
 * giving null if either library cannot use them. Shape picks glyph indices and pen movements, and
 * Rasterise draws one such index. Shaping, metrics and drawing clamp the pixel size in the same
 * way, so their results fit together. Shape and Metrics work in font units and scale afterwards,
 * while Rasterise sets the size on the shared face.
 */
#include "platform/text/font.h"

#include "platform/base/files.h"
#include "platform/base/log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace Platform {

namespace {

// Counting starts at 1, so no font gets the 0 that the member defaults to. The atomic increment
// keeps ids distinct even when fonts are created on several threads.
std::atomic<uint64_t> nextFontId{1};

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, Font::MinPixelSize, Font::MaxPixelSize);
}

} // namespace

/// FreeType rasterises and HarfBuzz shapes, both over the same bytes, which the font keeps alive.
/// HarfBuzz works in font units, so one shaper serves every pixel size.
struct Font::Faces {
    std::shared_ptr<const HeldBytes> bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_blob_t* blob = nullptr;
    hb_face_t* shapingFace = nullptr;
    hb_font_t* shaper = nullptr;
    float unitsPerEm = 1000.0f;

    // Dependents go before what they rely on. The face must be closed before the library, because
    // FT_Done_FreeType also frees any face still open. The bytes are a member, so they outlive
    // this body and stay readable throughout. The null checks cover a FromHeld that stopped
    // partway.
    ~Faces() {
        if (shaper != nullptr) {
            hb_font_destroy(shaper);
        }
        if (shapingFace != nullptr) {
            hb_face_destroy(shapingFace);
        }
        if (blob != nullptr) {
            hb_blob_destroy(blob);
        }
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }

    // Pixels per font unit: at 2048 units per em and 32 pixels this is 0.015625, so an advance of
    // 1024 units becomes 16 pixels.
    float Scale(int pixelSize) const { return static_cast<float>(ClampSize(pixelSize)) / unitsPerEm; }
};

std::shared_ptr<Font> Font::Open(const std::string& path) {
    DiskFileSystem disk;
    FileRead failure;
    std::shared_ptr<const HeldBytes> bytes = disk.Hold(path, failure);
    if (!bytes) {
        Log::Error("Cannot {} the font {}", failure.status == FileStatus::Missing ? "open" : "read", path);
        return nullptr;
    }
    return FromHeld(std::move(bytes), path);
}

std::shared_ptr<Font> Font::FromBytes(std::string bytes, std::string name) {
    return FromHeld(std::make_shared<OwnedBytes>(std::move(bytes)), std::move(name));
}

std::shared_ptr<Font> Font::FromHeld(std::shared_ptr<const HeldBytes> bytes, std::string name) {
    auto faces = std::make_unique<Faces>();
    // The view is taken before the move empties the pointer. It stays valid because only ownership
    // moves, not the held object.
    std::string_view data = bytes->Bytes();
    faces->bytes = std::move(bytes);
    // Every early return from here on destroys the Faces, which releases whatever has been opened
    // so far.
    if (FT_Init_FreeType(&faces->library) != 0) {
        Log::Error("Cannot start the font rasteriser for {}", name);
        return nullptr;
    }
    // FreeType reads this memory in place for as long as the face is open. Index 0 takes the first
    // face of a collection. The zero check on the em size protects the division in Scale.
    if (FT_New_Memory_Face(faces->library, reinterpret_cast<const FT_Byte*>(data.data()),
                           static_cast<FT_Long>(data.size()), 0, &faces->face) != 0 ||
        !FT_IS_SCALABLE(faces->face) || faces->face->units_per_EM == 0) {
        Log::Error("The font {} is damaged or not an outline font", name);
        return nullptr;
    }
    faces->unitsPerEm = static_cast<float>(faces->face->units_per_EM);
    // The blob neither copies nor owns the data: there is no destroy callback, and Faces holds the
    // bytes.
    faces->blob = hb_blob_create(data.data(), static_cast<unsigned>(data.size()), HB_MEMORY_MODE_READONLY,
                                 nullptr, nullptr);
    faces->shapingFace = hb_face_create(faces->blob, 0);
    // HarfBuzz hands back an empty face rather than null for data it cannot parse, so a glyph
    // count of zero is the sign of failure.
    if (hb_face_get_glyph_count(faces->shapingFace) == 0) {
        Log::Error("The font {} has no glyphs the shaper can read", name);
        return nullptr;
    }
    faces->shaper = hb_font_create(faces->shapingFace);
    int units = static_cast<int>(faces->face->units_per_EM);
    // With the scale equal to the em size, positions come back in font units, which is what
    // ShapeRun expects when it multiplies by Scale.
    hb_font_set_scale(faces->shaper, units, units);
    return std::make_shared<Font>(Key{}, std::move(name), std::move(faces));
}

Font::Font(Key, std::string fontName, std::unique_ptr<Faces> fontFaces)
    : name(std::move(fontName)), id(nextFontId.fetch_add(1)), faces(std::move(fontFaces)) {}

// Defined here because Faces is complete only in this file, and the unique_ptr needs the full type
// to delete it.
Font::~Font() = default;

bool Font::IsBold() const {
    return (faces->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

FontMetrics Font::Metrics(int pixelSize) const {
    float scale = faces->Scale(pixelSize);
    FontMetrics metrics;
    metrics.ascender = static_cast<float>(faces->face->ascender) * scale;
    metrics.descender = static_cast<float>(faces->face->descender) * scale;
    metrics.lineHeight = static_cast<float>(faces->face->height) * scale;
    // The descender is negative, so subtracting it adds the depth: 16 and -4 give a line height of
    // 20.
    if (metrics.lineHeight <= 0.0f) {
        metrics.lineHeight = metrics.ascender - metrics.descender;
    }
    return metrics;
}

namespace {

/// Characters of context kept on each side of a run, for the shaper's look-behind and look-ahead.
constexpr int ShapingContext = 8;

bool IsNeutral(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

/// Kana and kanji share one run: Japanese mixes them in every word.
hb_script_t RunScript(hb_script_t script) {
    return script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA ? HB_SCRIPT_HAN : script;
}

/// Shapes `text[start, start + count)`; clusters come back offset by `base`.
void ShapeRun(hb_font_t* shaper, const std::vector<uint32_t>& text, int base, int start, int count,
              hb_script_t script, float scale, std::vector<ShapedGlyph>& glyphs) {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole window is passed but only the given range is shaped; the rest serves as context.
    // Clusters are indices into the window, so with a base of 12, cluster 9 becomes 21.
    hb_buffer_add_utf32(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(start),
                        count);
    // Set before the guess below, which fills in only what is still unset, so a right-to-left
    // script is laid out left to right too.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);

    unsigned length = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &length);
    // The glyph count may differ from the character count: a ligature merges characters and a
    // decomposition splits one. The arrays belong to the buffer, so values are copied out before
    // it is destroyed.
    for (unsigned i = 0; i < length; ++i) {
        ShapedGlyph glyph;
        glyph.glyph = infos[i].codepoint;
        glyph.cluster = base + static_cast<int>(infos[i].cluster);
        glyph.advance = static_cast<float>(positions[i].x_advance) * scale;
        glyph.xOffset = static_cast<float>(positions[i].x_offset) * scale;
        glyph.yOffset = static_cast<float>(positions[i].y_offset) * scale;
        glyphs.push_back(glyph);
    }
    hb_buffer_destroy(buffer);
}

} // namespace

std::vector<ShapedGlyph> Font::Shape(const std::vector<char32_t>& codePoints, int start, int count,
                                     int pixelSize) const {
    int size = static_cast<int>(codePoints.size());
    // Out-of-range requests shrink to the text, and a negative count gives an empty result.
    start = std::clamp(start, 0, size);
    int end = std::clamp(start + count, start, size);
    // For 10 characters from index 20 of 100, the window covers 12 up to 38, and the first run
    // starts at 8 within it.
    int windowStart = std::max(start - ShapingContext, 0);
    int windowEnd = std::min(end + ShapingContext, size);
    std::vector<uint32_t> window(codePoints.begin() + windowStart, codePoints.begin() + windowEnd);

    std::vector<ShapedGlyph> glyphs;
    float scale = faces->Scale(pixelSize);
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    // Each script is shaped on its own, so that Latin keeps its kerning inside Japanese text;
    // punctuation and spaces go with the script before them.
    int runStart = start;
    while (runStart < end) {
        hb_script_t script = HB_SCRIPT_COMMON;
        int runEnd = runStart;
        // The first character with a real script decides the run, and leading neutral ones join
        // it. In two Latin letters, a space and two kanji, the runs are [0, 3) and [3, 5). A break
        // needs a script already chosen, so each run holds at least one character and the outer
        // loop advances.
        while (runEnd < end) {
            hb_script_t next = hb_unicode_script(unicode, codePoints[static_cast<size_t>(runEnd)]);
            if (!IsNeutral(next)) {
                if (IsNeutral(script)) {
                    script = next;
                } else if (RunScript(next) != RunScript(script)) {
                    break;
                }
            }
            ++runEnd;
        }
        ShapeRun(faces->shaper, window, windowStart, runStart - windowStart, runEnd - runStart, script, scale,
                 glyphs);
        runStart = runEnd;
    }
    return glyphs;
}

GlyphBitmap Font::Rasterise(uint32_t glyph, int pixelSize, GlyphStyle style) const {
    FT_Face face = faces->face;
    int size = ClampSize(pixelSize);
    GlyphBitmap bitmap;
    // Set on each call because all sizes share one face. Any failure returns an empty bitmap.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
        return bitmap;
    }
    bool italic = style == GlyphStyle::Italic || style == GlyphStyle::EmboldenedItalic;
    bool embolden = style == GlyphStyle::Emboldened || style == GlyphStyle::EmboldenedItalic;
    // The shear leans the glyph about its baseline, so italics keep the upright advances.
    FT_Matrix shear{0x10000, static_cast<FT_Fixed>(ItalicShear * 0x10000), 0, 0x10000};
    // The matrix is in 16.16 fixed point, so 0.2 is stored as 13107, and a point 100 units up
    // moves about 20 to the right.
    FT_Set_Transform(face, italic ? &shear : nullptr, nullptr);
    FT_Error error = FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT);
    // The slant is applied during loading, so clearing it now leaves the loaded glyph slanted.
    // Doing so before the error check leaves the face upright on every path.
    FT_Set_Transform(face, nullptr, nullptr);
    if (error != 0 || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return bitmap;
    }
    // This must precede rendering, which replaces the outline with a bitmap. At 48 pixels the
    // strength is 128, or two pixels. Shape knows nothing of styles, so its advances do not widen.
    if (embolden) {
        // A twenty-fourth of the size in 26.6 units: about the weight step between the regular and bold
        // faces.
        FT_Outline_Embolden(&face->glyph->outline, static_cast<FT_Pos>(size * 64 / 24));
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return bitmap;
    }
    const FT_Bitmap& source = face->glyph->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = face->glyph->bitmap_left;
    bitmap.top = face->glyph->bitmap_top;
    // Coverage is packed at exactly width bytes per row, whereas source rows may carry padding,
    // hence the row-by-row copy. The source belongs to the face and lasts only until the next
    // glyph is loaded.
    bitmap.coverage.resize(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height));
    for (int row = 0; row < bitmap.height; ++row) {
        // A negative pitch stores the rows from the bottom up.
        ptrdiff_t pitch = source.pitch;
        ptrdiff_t stored = pitch >= 0 ? row : bitmap.height - 1 - row;
        const unsigned char* from = source.buffer + stored * (pitch >= 0 ? pitch : -pitch);
        std::copy(from, from + bitmap.width,
                  bitmap.coverage.begin() + static_cast<ptrdiff_t>(row) * bitmap.width);
    }
    return bitmap;
}

} // namespace Platform
