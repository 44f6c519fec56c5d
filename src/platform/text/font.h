#pragma once
/// An OpenType font, shaped and rasterised at any pixel size. One `Font` serves every size a game
/// uses, so a face is loaded once and shared by all the texts that draw with it. A font is used from
/// one thread at a time: rasterising sets the face's size.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class HeldBytes;

/// Vertical metrics at one pixel size, in pixels; `descender` is negative below the baseline.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;
    /// From one baseline to the next at a line spacing of 1.
    float lineHeight = 0.0f;
};

/// One shaped glyph: which glyph, which character it came from and where the pen goes next, in pixels.
struct ShapedGlyph {
    uint32_t glyph = 0;
    /// Index into the code points handed to `Shape` of the first character this glyph draws.
    int cluster = 0;
    float advance = 0.0f;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};

/// How a glyph is rasterised beyond its outline.
enum class GlyphStyle : uint8_t { Regular, Italic, Emboldened, EmboldenedItalic };

/// A rasterised glyph: 8-bit coverage, rows from the top, placed relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    /// From the pen to the bitmap's left edge, and from the baseline up to its top row.
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
};

class Font {
public:
    /// Pixel sizes are clamped to this range, so that no text can ask for a glyph bigger than an atlas.
    static constexpr int MinPixelSize = 1;
    static constexpr int MaxPixelSize = 512;

    /// Loads a font file, mapped rather than read, as `FromHeld` explains; a missing or damaged one logs an
    /// error with its path and gives null.
    static std::shared_ptr<Font> Open(const std::string& path);
    /// Loads a font from its bytes; `name` is what the log calls it. Damaged bytes log an error and give
    /// null.
    static std::shared_ptr<Font> FromBytes(std::string bytes, std::string name);
    /// The same over bytes the font keeps for its life. Held from a mapped file, only the tables and
    /// glyphs that shaping and rasterising read come into memory: a font of thousands of glyphs costs
    /// what its texts use.
    static std::shared_ptr<Font> FromHeld(std::shared_ptr<const HeldBytes> bytes, std::string name);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name; }
    /// Distinct for every font loaded in the process, so a glyph cache never mistakes a new font for a dead
    /// one.
    uint64_t Id() const { return id; }
    /// Whether the face itself is bold, so that a bold style needs no emboldening.
    bool IsBold() const;

    FontMetrics Metrics(int pixelSize) const;
    /// Shapes `codePoints[start, start + count)` left to right, with a few characters either side as context.
    std::vector<ShapedGlyph> Shape(const std::vector<char32_t>& codePoints, int start, int count,
                                   int pixelSize) const;
    GlyphBitmap Rasterise(uint32_t glyph, int pixelSize, GlyphStyle style) const;

    /// The slant of an italic: a shear of the upright face, as x offset per unit of height.
    static constexpr float ItalicShear = 0.2f;

private:
    struct Faces;
    struct Key {
        explicit Key() = default;
    };

public:
    /// Only `Open` and `FromBytes` can call this, since only they can name a `Key`.
    Font(Key, std::string name, std::unique_ptr<Faces> faces);

private:
    std::string name;
    uint64_t id = 0;
    std::unique_ptr<Faces> faces;
};

} // namespace Platform
