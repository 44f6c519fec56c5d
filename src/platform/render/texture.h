#pragma once
/// Pictures on the GPU.

#include "platform/base/math.h"

#include <cstdint>

namespace Platform {

class Image;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat, Mirror };

/// Whole texels from the bottom left, `x1` and `y1` excluded.
struct TexelArea {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    /// The smallest area holding both; an empty one adds nothing.
    TexelArea Union(const TexelArea& other) const;
};

/// A GL texture with RGBA8 texels, first row at the bottom. Needs the display's context to be current;
/// owns its texture and frees it on destruction.
class Texture {
public:
    Texture() = default;
    explicit Texture(const Image& image, FilterMode filter = FilterMode::Bilinear,
                     WrapMode wrap = WrapMode::Clamp);
    /// An empty texture to draw into.
    Texture(int width, int height, FilterMode filter = FilterMode::Bilinear);
    /// Room for `size` texels whose contents are unset until `UploadRows` fills them.
    Texture(Vector2Int size, FilterMode filter, WrapMode wrap);
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// Replaces the texels; the size follows the image.
    void Upload(const Image& image);
    /// Makes room for `size` texels, their contents unset.
    void Allocate(Vector2Int size);
    /// Replaces the rows from `y` up, counted from the bottom, with `rows`, which is as wide as the texture.
    void UploadRows(int y, const Image& rows);
    /// Replaces the texels with `size` of them read from a larger picture in memory: `pixels` points at
    /// the bottom-left texel, and rows lie `rowLength` texels apart, bottom row first.
    void UploadPart(const uint8_t* pixels, int rowLength, Vector2Int size);
    /// Replaces `size` texels from row `y` up with a part of a larger picture in memory, read as in
    /// `UploadPart`; the texture keeps its size.
    void UploadRowsPart(int y, const uint8_t* pixels, int rowLength, Vector2Int size);
    /// Makes the texture one channel of coverage, `size` values a row from `values`, the first row at the
    /// bottom; shaders read each texel as white with the coverage as its alpha, at a quarter of the memory.
    void UploadCoverage(Vector2Int size, const uint8_t* values);
    /// Replaces the coverage of `area` (x, y, width, height in texels) from `values`, whose rows lie
    /// `rowLength` values apart.
    void UploadCoverageArea(const glm::ivec4& area, const uint8_t* values, int rowLength);
    /// Copies the texels back to the CPU.
    Image ReadPixels() const;
    /// For a texture that drawing writes: any of its texels may show, as the CPU never sees them.
    void MarkDrawnInto();
    /// The texels that are not wholly transparent, as far as the texels given from the CPU tell: where a
    /// sprite's texture is clear, drawing it changes nothing, so no pixel there need be drawn.
    const TexelArea& Visible() const { return visible; }

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2Int Size() const { return {width, height}; }
    FilterMode Filter() const { return filter; }
    WrapMode Wrap() const { return wrap; }
    void SetFilter(FilterMode mode);
    void SetWrap(WrapMode mode);

    /// The GL name, for the classes of this folder that bind it.
    uint32_t Handle() const { return handle; }
    /// Changes with every change of texels or sampling, and no two textures of a run ever share one, so
    /// that an equal version means the same picture drawn the same way.
    uint64_t Version() const { return version; }
    bool Valid() const { return handle != 0; }

private:
    void Create();
    void Release();
    void ApplySampling();
    void Changed();

    uint32_t handle = 0;
    uint64_t version = 0;
    TexelArea visible;
    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
};

} // namespace Platform
