/*
 * Keeps a GL texture together with two facts about it: the area of its texels that may show, and a
 * version number. The constructors generate the name and set the sampling through Create, then
 * give the texture its storage. An upload binds the texture, sends the texels, updates the visible
 * area and ends in Changed, which takes a fresh number from one counter shared by all textures.
 * The pixel-store settings belong to the GL context and not to the texture, so they are put back
 * after a call that needs others.
 */
#include "platform/render/texture.h"

#include "platform/render/image.h"
#include "platform/render/render_target.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>
#include <span>
#include <utility>

namespace Platform {
namespace {

// Only ever counts up: a version names one state of one texture for the whole run.
std::atomic<uint64_t> lastVersion{0};

// Clamp leaves the switch and shares the final return, so a value outside the enum also ends up
// clamped.
GLint ToGl(WrapMode mode) {
    switch (mode) {
    case WrapMode::Repeat:
        return GL_REPEAT;
    case WrapMode::Mirror:
        return GL_MIRRORED_REPEAT;
    case WrapMode::Clamp:
        break;
    }
    return GL_CLAMP_TO_EDGE;
}

/// The texels of `image` whose alpha is not zero, its rows placed from `y` up.
TexelArea VisibleTexels(const Image& image, int y) {
    int width = image.Width();
    int height = image.Height();
    std::span<const uint8_t> pixels = image.Pixels();
    // Starts with x0 at its highest and x1 at its lowest, so the first row that shows anything
    // replaces both.
    TexelArea found{width, 0, 0, 0};
    bool any = false;
    for (int row = 0; row < height; ++row) {
        // Points at the alpha byte of the row's first texel: row 2 of an image 10 wide starts at
        // byte 2 * 10 * 4 + 3 = 83.
        const uint8_t* alpha = pixels.data() + size_t(row) * size_t(width) * 4 + 3;
        int first = 0;
        while (first < width && alpha[size_t(first) * 4] == 0) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        // Needs no bounds check: the scan from the left found a visible texel, and this one stops
        // there at the latest.
        while (alpha[size_t(last) * 4] == 0) {
            --last;
        }
        found.x0 = std::min(found.x0, first);
        found.x1 = std::max(found.x1, last + 1);
        // Rows come in rising order, so the first visible one fixes y0 and the latest one sets y1.
        // With only columns 1 and 2 of row 3 showing, the area is x 1 to 3 and y 3 to 4.
        found.y0 = any ? found.y0 : row;
        found.y1 = row + 1;
        any = true;
    }
    if (!any) {
        return {};
    }
    found.y0 += y;
    found.y1 += y;
    return found;
}

} // namespace

// Empty areas are sorted out first because their corners would still count in the minimum: {0, 0,
// 0, 0} joined with {5, 5, 8, 8} would stretch to {0, 0, 8, 8}.
TexelArea TexelArea::Union(const TexelArea& other) const {
    if (other.Empty()) {
        return *this;
    }
    if (Empty()) {
        return other;
    }
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

Texture::Texture(const Image& image, FilterMode filter, WrapMode wrap) : filter(filter), wrap(wrap) {
    Create();
    Upload(image);
}

Texture::Texture(int width, int height, FilterMode filter) : filter(filter) {
    Create();
    Upload(Image(width, height));
    // Has to follow Upload, which sets the visible area from a scan of the texels it was given.
    MarkDrawnInto();
}

Texture::Texture(Vector2Int size, FilterMode filter, WrapMode wrap) : filter(filter), wrap(wrap) {
    Create();
    Allocate(size);
}

// The source is left with handle 0, so its destructor frees nothing. The version moves along,
// since the picture is the same one.
Texture::Texture(Texture&& other) noexcept
    : handle(std::exchange(other.handle, 0)), version(std::exchange(other.version, 0)),
      visible(std::exchange(other.visible, {})), width(std::exchange(other.width, 0)),
      height(std::exchange(other.height, 0)), filter(other.filter), wrap(other.wrap) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this check, a self-move would delete the very texture it is about to take over.
    if (this != &other) {
        Release();
        handle = std::exchange(other.handle, 0);
        version = std::exchange(other.version, 0);
        visible = std::exchange(other.visible, {});
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
        filter = other.filter;
        wrap = other.wrap;
    }
    return *this;
}

Texture::~Texture() {
    Release();
}

void Texture::Release() {
    if (handle != 0) {
        GLuint name = handle;
        glDeleteTextures(1, &name);
        handle = 0;
    }
}

void Texture::Changed() {
    // fetch_add returns the value before the addition, so the first version is 1 and 0 is left for
    // textures that hold nothing. Relaxed order is enough, as the number only has to be unique and
    // guards no other data.
    version = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Texture::Create() {
    GLuint name = 0;
    glGenTextures(1, &name);
    handle = name;
    // GL's default minifying filter expects mipmaps, and only level 0 is ever filled here; without
    // this call the texture would be incomplete and could not be sampled properly.
    ApplySampling();
}

void Texture::Upload(const Image& image) {
    width = image.Width();
    height = image.Height();
    glBindTexture(GL_TEXTURE_2D, handle);
    // RGBA8 rows are a multiple of four bytes long at any width, so this alignment adds no padding
    // between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.Empty() ? nullptr : image.Pixels().data());
    visible = image.Empty() ? TexelArea{} : VisibleTexels(image, 0);
    Changed();
}

void Texture::Allocate(Vector2Int size) {
    width = size.x;
    height = size.y;
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Nothing counts as visible until rows are uploaded, and each UploadRows then widens the area
    // by what it brings.
    visible = {};
    Changed();
}

void Texture::UploadRows(int y, const Image& rows) {
    if (rows.Empty()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, rows.Width(), rows.Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                    rows.Pixels().data());
    // Rows written over keep what they held among the texels that may show: more than need be drawn,
    // never less.
    visible = visible.Union(VisibleTexels(rows, y));
    Changed();
}

void Texture::MarkDrawnInto() {
    visible = {0, 0, width, height};
}

void Texture::UploadPart(const uint8_t* pixels, int rowLength, Vector2Int size) {
    width = size.x;
    height = size.y;
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Lets GL step over the rest of each source row: with a rowLength of 256 and a width of 40 it
    // reads 40 texels and skips 216, so the part need not be copied out first.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The setting outlives this call, and a later Upload would otherwise read its rows at the
    // wrong distance.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The part was cut to what shows, with a clear texel round it.
    visible = {0, 0, width, height};
    Changed();
}

void Texture::UploadRowsPart(int y, const uint8_t* pixels, int rowLength, Vector2Int size) {
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Only cut parts go up this way, with a clear texel round what shows.
    visible = {0, 0, width, height};
    Changed();
}

void Texture::UploadCoverage(Vector2Int size, const uint8_t* values) {
    width = size.x;
    height = size.y;
    glBindTexture(GL_TEXTURE_2D, handle);
    // Coverage has one byte a texel, so under an alignment of 4 a row 5 wide would be read as if
    // padded to 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, values);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The swizzle is stored in the texture, so UploadCoverageArea does not have to set it again.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    visible = {0, 0, width, height};
    Changed();
}

void Texture::UploadCoverageArea(const glm::ivec4& area, const uint8_t* values, int rowLength) {
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x, area.y, area.z, area.w, GL_RED, GL_UNSIGNED_BYTE, values);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Turns a size into an excluded corner: an area of {8, 4, 16, 2} becomes {8, 4, 24, 6}.
    visible = visible.Union({area.x, area.y, area.x + area.z, area.y + area.w});
    Changed();
}

Image Texture::ReadPixels() const {
    // GL ES reads texels only through a framebuffer.
    return RenderTarget::Wrapping(*this).ReadPixels();
}

void Texture::SetFilter(FilterMode mode) {
    filter = mode;
    ApplySampling();
}

void Texture::SetWrap(WrapMode mode) {
    wrap = mode;
    ApplySampling();
}

void Texture::ApplySampling() {
    GLint glFilter = filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, handle);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, ToGl(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, ToGl(wrap));
    // Create comes through here too, so a new texture has a version before it has any texels and
    // takes another when they arrive.
    Changed();
}

} // namespace Platform
