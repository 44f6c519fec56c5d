#pragma once
/// Pictures in memory: RGBA8 pixels with the first row at the bottom, so that pixel (0, 0) is the
/// bottom-left corner, as in screen space and texture coordinates.

#include "platform/base/math.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// A picture on the CPU: decoded from PNG or JPEG, sampled, edited and encoded again.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color fill = Color::Clear());

    /// Decodes PNG or JPEG bytes; on failure gives nothing and says why in `error`.
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, std::string* error = nullptr);
    /// Whether PNG or JPEG bytes are whole, without decoding them where the format allows: the picture's
    /// size, or nothing with why in `error`. A PNG's header, the order of its chunks and each chunk's
    /// checksum prove it whole in a small part of a decode's time, for the many pictures a scene names;
    /// a JPEG, which has no checksums, is decoded.
    static std::optional<Vector2Int> Check(std::span<const uint8_t> bytes, std::string* error = nullptr);
    /// Whether checked bytes leave every pixel opaque by their format alone, read from the chunks before
    /// the picture data: a PNG with no alpha channel and no transparency chunk, or a JPEG.
    static bool Opaque(std::span<const uint8_t> bytes);
    /// Decodes PNG or JPEG bytes a band of up to `rows` rows at a time, so that a picture can reach the GPU
    /// without being whole in memory beside the GPU's copy. `band` gets each band, first row at the bottom,
    /// with the row it starts at counted from the picture's bottom; an interlaced PNG or a JPEG comes as one
    /// band. False, with why in `error`, when the bytes are damaged, possibly after some bands. Where
    /// `topRows` is more than 0, a plain PNG stops once that many rows from its top have come, as a reader
    /// that needs no more saves inflating the rest.
    static bool DecodeInBands(std::span<const uint8_t> bytes, int rows,
                              const std::function<void(int y, const Image& band)>& band,
                              std::string* error = nullptr, int topRows = 0);
    /// Decodes, or logs an error naming `path` and gives the stand-in, so that the game goes on.
    static Image DecodeOrStandIn(std::span<const uint8_t> bytes, std::string_view path);
    /// Reads and decodes a file, with the same stand-in for a missing or damaged one.
    static Image Load(const std::filesystem::path& path);
    /// One magenta pixel: what a missing picture looks like.
    static Image StandIn();

    std::vector<uint8_t> EncodePng() const;
    /// Quality is 1..100. JPEG has no alpha: the picture is written as if over black.
    std::vector<uint8_t> EncodeJpeg(int quality = 90) const;

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2Int Size() const { return {width, height}; }
    bool Empty() const { return width == 0 || height == 0; }

    /// The pixel at (x, y) from the bottom left; coordinates outside are clamped to the edge.
    Color GetPixel(int x, int y) const;
    /// Bilinear sample at texture coordinates in 0..1 from the bottom left, clamped to the edge.
    Color GetPixelBilinear(float u, float v) const;
    /// Writes one pixel, clamping the colour to 0..1; a pixel outside is ignored.
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);
    /// Turns the rows over, for formats and readbacks whose first row is the top.
    void FlipRows();
    /// Turns every pixel's colour from the screen's sRGB encoding into linear values; alpha stays.
    void ConvertToLinear();

    /// Four bytes a pixel, rows from the bottom, no padding.
    std::span<const uint8_t> Pixels() const { return pixels; }
    std::span<uint8_t> Pixels() { return pixels; }

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

} // namespace Platform
