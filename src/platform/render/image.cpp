/*
 * Turns PNG and JPEG bytes into RGBA8 pixels and back, and does the per-pixel work on them. Rows
 * are held bottom first, so a PNG, whose rows come top first, is turned over on the way in and
 * out, while the JPEG calls are told to work bottom up. The file's kind is judged from its first
 * bytes. Decoding reports failure through an optional or a bool with a text, and `DecodeOrStandIn`
 * and `Load` turn that failure into a log line and a one-pixel picture. `CheckPng` and `Opaque`
 * walk the chunks themselves and inflate nothing.
 */
#include "platform/render/image.h"

#include "platform/base/log.h"

#include <spng.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace Platform {
namespace {

// Larger pictures than this are refused before any memory is reserved for them.
constexpr int MaxSide = 16384;

// Rounds to the nearest step instead of cutting off: 0.5 gives 127.5, which becomes 128. A byte
// that went through `ToChannel` comes back unchanged.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(Math::Clamp01(channel) * 255.0f));
}
float ToChannel(uint8_t byte) {
    return static_cast<float>(byte) / 255.0f;
}

// The length is tested first, so short input is never read past its end. A true answer also
// promises the chunk walkers at least eight bytes, which they skip without looking.
bool IsPng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof(signature) &&
           std::equal(std::begin(signature), std::end(signature), bytes.begin());
}

bool IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// Owning the context through a smart pointer frees it on each early return of the functions that
// decode and encode.
struct SpngDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngDeleter>;

struct JpegDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using JpegHandle = std::unique_ptr<void, JpegDeleter>;

// Gives false so that a caller can report and leave in one statement; a null `error` means the
// caller doesn't want the text.
bool Fail(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
    return false;
}

// The same for functions that return an optional: `nullopt` converts to an empty optional of
// whatever type they give.
std::nullopt_t Refuse(std::string* error, std::string text) {
    Fail(error, std::move(text));
    return std::nullopt;
}

// The bytes are widened before the shift, as a byte of 128 or more shifted by 24 would not fit a
// signed int. The bytes 0, 0, 1, 0 give 256. The caller must know that four bytes are there.
uint32_t ReadBigEndian(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

// The array parameter takes a literal of four letters and its terminator, and the terminator is
// left out of the comparison because a chunk's type has none.
bool IsChunk(const uint8_t* type, const char (&name)[5]) {
    return std::memcmp(type, name, 4) == 0;
}

/// Whether the header's depth and colour type are a pair that PNG allows.
bool IsPngFormat(uint8_t depth, uint8_t colourType) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

/// Walks a PNG's chunks: a sound header first, every chunk whole with its checksum matching, the picture
/// data present and begun as a deflate stream, and the end marker last. Gives the picture's size.
std::optional<Vector2Int> CheckPng(std::span<const uint8_t> bytes, std::string* error) {
    // A chunk is four bytes of length, four of type, the body and four of checksum, so 12 bytes
    // surround the body. A header with its 13-byte body fills 25 bytes, and the next chunk then
    // starts at 8 + 25 = 33.
    constexpr size_t SignatureSize = 8;
    constexpr size_t FrameSize = 12;
    size_t at = SignatureSize;
    bool header = false;
    bool palette = false;
    bool data = false;
    uint8_t colourType = 0;
    Vector2Int size;
    while (true) {
        // `at` never passes the end, because a chunk is stepped over only once it is known to fit;
        // the unsigned subtraction therefore can't wrap. Each turn moves on by at least 12 bytes,
        // so the walk ends.
        if (bytes.size() - at < FrameSize) {
            return Refuse(error, "damaged PNG: it ends before its end marker");
        }
        uint32_t length = ReadBigEndian(&bytes[at]);
        const uint8_t* type = &bytes[at + 4];
        // The length comes from the file and may be anything. Comparing it with what is left
        // avoids a sum that could overflow, and the upper bound keeps the 32-bit `length + 4`
        // below from wrapping.
        if (length > 0x7fffffffu || bytes.size() - at - FrameSize < length) {
            return Refuse(error, "damaged PNG: a chunk runs past the end of the file");
        }
        const uint8_t* body = type + 4;
        uint32_t stored = ReadBigEndian(body + length);
        // The checksum covers the type and the body but not the length. It is compared before the
        // body is interpreted, so the fields read below are the ones that were written.
        if (crc32(crc32(0, nullptr, 0), type, length + 4) != stored) {
            return Refuse(error, fmt::format("damaged PNG: the {} chunk fails its checksum",
                                             std::string_view(reinterpret_cast<const char*>(type), 4)));
        }
        // `at` already points at the next chunk from here on, while `type` and `body` still point
        // at this one.
        at += FrameSize + length;
        if (!header) {
            if (!IsChunk(type, "IHDR") || length != 13) {
                return Refuse(error, "not a readable PNG: it does not begin with its header");
            }
            uint32_t width = ReadBigEndian(body);
            uint32_t height = ReadBigEndian(body + 4);
            constexpr auto Largest = static_cast<uint32_t>(MaxSide);
            // The sides are compared while unsigned: a side of 0x80000000 is refused here, where
            // as an int it would be negative and slip under the limit.
            if (width == 0 || height == 0 || width > Largest || height > Largest) {
                return Refuse(error, fmt::format("PNG of {}x{} is empty or too large", width, height));
            }
            colourType = body[9];
            // Bytes 8 to 12 of the header are depth, colour type, compression, filter and
            // interlacing. Compression and filter have 0 as their one value, and interlacing is 0
            // or 1.
            if (!IsPngFormat(body[8], colourType) || body[10] != 0 || body[11] != 0 || body[12] > 1) {
                return Refuse(error, "not a readable PNG: its header names no format PNG has");
            }
            size = {static_cast<int>(width), static_cast<int>(height)};
            header = true;
        } else if (IsChunk(type, "PLTE")) {
            palette = true;
        } else if (IsChunk(type, "IDAT")) {
            // A zlib stream opens with two bytes that name deflate and check each other.
            if (!data && (length < 2 || (body[0] & 0x0f) != 8 || (body[0] << 8 | body[1]) % 31 != 0)) {
                return Refuse(error, "damaged PNG: its picture data is no deflate stream");
            }
            data = true;
        } else if (IsChunk(type, "IEND")) {
            // A palette is demanded only for colour type 3, whose pixels are indices into it; in
            // other types it is optional.
            if (!data || (colourType == 3 && !palette)) {
                return Refuse(error,
                              fmt::format("damaged PNG: it has no {}", data ? "palette" : "picture data"));
            }
            return size;
        }
    }
}

} // namespace

// The members are read through `this` because the parameters of the same names may still be
// negative. A size of -3 by 5 becomes 0 by 5, with no pixels. This relies on `pixels` being
// declared after both sides.
Image::Image(int width, int height, Color fill)
    : width(std::max(width, 0)), height(std::max(height, 0)),
      pixels(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * 4) {
    Fill(fill);
}

Image Image::StandIn() {
    return Image(1, 1, Color(1, 0, 1, 1));
}

std::optional<Image> Image::Decode(std::span<const uint8_t> bytes, std::string* error) {
    Image image;
    if (IsPng(bytes)) {
        SpngContext context(spng_ctx_new(0));
        // The limits must be set before the header is read, so that an oversized picture fails
        // there and not after its memory is reserved.
        spng_set_image_limits(context.get(), MaxSide, MaxSide);
        spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
        spng_ihdr header{};
        if (int code = spng_get_ihdr(context.get(), &header); code != 0) {
            Fail(error, fmt::format("not a readable PNG: {}", spng_strerror(code)));
            return std::nullopt;
        }
        image = Image(static_cast<int>(header.width), static_cast<int>(header.height));
        // The buffer is exactly width times height times four bytes, the size this output format
        // needs. The flag applies a transparency chunk to the alpha channel; without it such
        // pixels would come out opaque.
        int code = spng_decode_image(context.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_RGBA8,
                                     SPNG_DECODE_TRNS);
        if (code != 0) {
            Fail(error, fmt::format("damaged PNG: {}", spng_strerror(code)));
            return std::nullopt;
        }
        image.FlipRows();
        return image;
    }
    if (IsJpeg(bytes)) {
        JpegHandle handle(tjInitDecompress());
        int width = 0;
        int height = 0;
        int subsampling = 0;
        int colourSpace = 0;
        auto* data = const_cast<unsigned char*>(bytes.data());
        auto size = static_cast<unsigned long>(bytes.size());
        if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colourSpace) != 0) {
            Fail(error, fmt::format("not a readable JPEG: {}", tjGetErrorStr2(handle.get())));
            return std::nullopt;
        }
        if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
            Fail(error, fmt::format("JPEG of {}x{} is too large", width, height));
            return std::nullopt;
        }
        image = Image(width, height);
        // A pitch of 0 means rows without padding, as `pixels` holds them. The bottom-up flag puts
        // the rows in place directly, so no `FlipRows` follows.
        if (tjDecompress2(handle.get(), data, size, image.pixels.data(), width, 0, height, TJPF_RGBA,
                          TJFLAG_BOTTOMUP) != 0) {
            Fail(error, fmt::format("damaged JPEG: {}", tjGetErrorStr2(handle.get())));
            return std::nullopt;
        }
        return image;
    }
    Fail(error, "neither PNG nor JPEG");
    return std::nullopt;
}

std::optional<Vector2Int> Image::Check(std::span<const uint8_t> bytes, std::string* error) {
    if (IsPng(bytes)) {
        return CheckPng(bytes, error);
    }
    // A JPEG carries no checksums: only decoding it proves it whole.
    std::optional<Image> image = Decode(bytes, error);
    return image ? std::optional<Vector2Int>(image->Size()) : std::nullopt;
}

// Bytes that are not PNG count as JPEG, which is why they must have been checked before. Doubtful
// PNG input, such as a chunk running past the end or no picture data, answers false, so it is
// treated as perhaps transparent.
bool Image::Opaque(std::span<const uint8_t> bytes) {
    if (!IsPng(bytes)) {
        return true;
    }
    constexpr size_t SignatureSize = 8;
    constexpr size_t FrameSize = 12;
    bool opaqueFormat = false;
    for (size_t at = SignatureSize; bytes.size() - at >= FrameSize;) {
        uint32_t length = ReadBigEndian(&bytes[at]);
        const uint8_t* type = &bytes[at + 4];
        if (bytes.size() - at - FrameSize < length) {
            return false;
        }
        if (IsChunk(type, "IHDR") && length == 13) {
            // Grey, colour or a palette: no alpha channel.
            uint8_t colourType = type[4 + 9];
            opaqueFormat = colourType == 0 || colourType == 2 || colourType == 3;
        } else if (IsChunk(type, "tRNS")) {
            // A transparency chunk stands before the picture data, so reaching the data without
            // meeting one settles the answer.
            return false;
        } else if (IsChunk(type, "IDAT")) {
            return opaqueFormat;
        }
        at += FrameSize + length;
    }
    return false;
}

bool Image::DecodeInBands(std::span<const uint8_t> bytes, int rows,
                          const std::function<void(int y, const Image& band)>& band, std::string* error,
                          int topRows) {
    // The stream's own checksum over the inflated rows is left unchecked: every byte of it lies in a chunk
    // whose checksum the decoder checks, and the sum costs a pass over every row on the thread that draws.
    SpngContext context(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    spng_ihdr header{};
    if (IsPng(bytes)) {
        spng_set_image_limits(context.get(), MaxSide, MaxSide);
        spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
        if (int code = spng_get_ihdr(context.get(), &header); code != 0) {
            return Fail(error, fmt::format("not a readable PNG: {}", spng_strerror(code)));
        }
    }
    // The fallback ignores `rows` and `topRows`: `band` gets the whole picture once, starting at
    // row 0, and isn't called if decoding fails.
    if (!IsPng(bytes) || header.interlace_method != SPNG_INTERLACE_NONE) {
        // Rows come in file order only from a plain PNG.
        std::optional<Image> whole = Decode(bytes, error);
        if (whole) {
            band(0, *whole);
        }
        return whole.has_value();
    }
    int width = static_cast<int>(header.width);
    int height = static_cast<int>(header.height);
    // With no buffer given, this only prepares the decoder; the rows are then fetched one by one
    // below.
    int code = spng_decode_image(context.get(), nullptr, 0, SPNG_FMT_RGBA8,
                                 SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE);
    Image strip;
    size_t stride = static_cast<size_t>(width) * 4;
    // The file gives the top row first; each band is turned over as it fills.
    const int last = topRows > 0 ? std::min(topRows, height) : height;
    // `top` counts rows from the picture's top, while `band` is told the row from the bottom. A
    // height of 10 in bands of 4 gives counts of 4, 4 and 2, starting at rows 6, 2 and 0.
    for (int top = 0; top < last && code == 0;) {
        int count = std::min(std::max(rows, 1), last - top);
        // The strip is reused while the count stays the same, so `band` must copy what it wants to
        // keep: the next band overwrites it.
        if (strip.height != count) {
            strip = Image(width, count);
        }
        for (int row = count - 1; row >= 0 && code == 0; --row) {
            code = spng_decode_row(context.get(), strip.pixels.data() + static_cast<size_t>(row) * stride,
                                   stride);
        }
        top += count;
        // The decoder answers the picture's last row with `SPNG_EOI` instead of 0, so that code
        // counts as success once all rows are in. A band cut short by an error is not handed over.
        if (code == 0 || (code == SPNG_EOI && top == height)) {
            band(height - top, strip);
        }
        // Stopping early leaves the code at 0, which the test after the loop would report as
        // damage.
        if (code == 0 && top == last && last < height) {
            return true;
        }
    }
    if (code != SPNG_EOI) {
        return Fail(error, fmt::format("damaged PNG: {}", spng_strerror(code)));
    }
    return true;
}

Image Image::DecodeOrStandIn(std::span<const uint8_t> bytes, std::string_view path) {
    std::string error;
    if (std::optional<Image> image = Decode(bytes, &error)) {
        return std::move(*image);
    }
    Log::Error("Picture {}: {}", path, error);
    return StandIn();
}

Image Image::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Picture {}: missing", path.string());
        return StandIn();
    }
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return DecodeOrStandIn(bytes, path.string());
}

std::vector<uint8_t> Image::EncodePng() const {
    if (Empty()) {
        return {};
    }
    // The encoder wants the top row first and this method is const, so a copy is turned over; that
    // costs a second picture's memory for the duration.
    Image topFirst = *this;
    topFirst.FlipRows();
    SpngContext context(spng_ctx_new(SPNG_CTX_ENCODER));
    // The option has to be set before encoding starts, as it makes the encoder gather its output
    // in memory for `spng_get_png_buffer`.
    spng_set_option(context.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context.get(), &header);
    int code = spng_encode_image(context.get(), topFirst.pixels.data(), topFirst.pixels.size(), SPNG_FMT_PNG,
                                 SPNG_ENCODE_FINALIZE);
    if (code != 0) {
        Log::Error("PNG encoding failed: {}", spng_strerror(code));
        return {};
    }
    size_t size = 0;
    void* buffer = spng_get_png_buffer(context.get(), &size, &code);
    if (buffer == nullptr) {
        Log::Error("PNG encoding failed: {}", spng_strerror(code));
        return {};
    }
    auto* begin = static_cast<const uint8_t*>(buffer);
    std::vector<uint8_t> bytes(begin, begin + size);
    // The encoder hands over a buffer from malloc.
    std::free(buffer); // NOLINT(cppcoreguidelines-owning-memory)
    return bytes;
}

std::vector<uint8_t> Image::EncodeJpeg(int quality) const {
    if (Empty()) {
        return {};
    }
    // Channels are premultiplied here so that a transparent pixel comes out as what it shows over black.
    std::vector<uint8_t> opaque(pixels.size());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            // Adding 127 before dividing rounds to the nearest value: 255 at an alpha of 128 gives
            // 32767 / 255, which is 128. An alpha of 0 gives 127 / 255, which is 0, so hidden
            // colours don't show up.
            opaque[i + c] = static_cast<uint8_t>((pixels[i + c] * pixels[i + 3] + 127) / 255);
        }
        opaque[i + 3] = 255;
    }
    JpegHandle handle(tjInitCompress());
    // A null buffer lets the library allocate one itself, which must go back through `tjFree`, on
    // failure too.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (tjCompress2(handle.get(), opaque.data(), width, 0, height, TJPF_RGBA, &buffer, &size, TJSAMP_420,
                    Math::Clamp(quality, 1, 100), TJFLAG_BOTTOMUP) != 0) {
        Log::Error("JPEG encoding failed: {}", tjGetErrorStr2(handle.get()));
        tjFree(buffer);
        return {};
    }
    std::vector<uint8_t> bytes(buffer, buffer + size);
    tjFree(buffer);
    return bytes;
}

Color Image::GetPixel(int x, int y) const {
    if (Empty()) {
        return Color::Clear();
    }
    x = Math::Clamp(x, 0, width - 1);
    y = Math::Clamp(y, 0, height - 1);
    const uint8_t* p =
        &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {ToChannel(p[0]), ToChannel(p[1]), ToChannel(p[2]), ToChannel(p[3])};
}

// At a width of 2, u = 0.5 gives x = 0.5, an even mix of pixels 0 and 1. At u = 0, x is -0.5 and
// the pair is -1 and 0, which `GetPixel` clamps to the same edge pixel. `floor` matters there: a
// plain cast would round -0.5 to 0 and make the weight negative.
Color Image::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at half-pixel offsets, as the GPU samples them.
    float x = u * static_cast<float>(width) - 0.5f;
    float y = v * static_cast<float>(height) - 0.5f;
    float left = std::floor(x);
    float bottom = std::floor(y);
    float tx = x - left;
    float ty = y - bottom;
    int x0 = static_cast<int>(left);
    int y0 = static_cast<int>(bottom);
    Color lower = Math::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color upper = Math::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Math::Lerp(lower, upper, ty);
}

void Image::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
}

void Image::Fill(Color color) {
    if (pixels.empty()) {
        return;
    }
    const uint8_t value[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // One pixel, then the filled part copied onto the rest, doubling: a few block copies for any size,
    // where a loop of pixels costs a call a pixel in an unoptimised build and pictures load on every
    // scene change.
    uint8_t* data = pixels.data();
    std::memcpy(data, value, sizeof value);
    // Source and target never overlap, as at most `filled` bytes are copied. Three pixels take 12
    // bytes: 4 are set, 4 copied to make 8, then the last 4, where the minimum keeps the copy
    // inside.
    for (size_t filled = sizeof value; filled < pixels.size(); filled *= 2) {
        std::memcpy(data + filled, data, std::min(filled, pixels.size() - filled));
    }
}

void Image::FlipRows() {
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> spare(stride);
    // Only half the rows are visited, since each step swaps a pair; going further would swap them
    // back. With 5 rows, 0 and 4 then 1 and 3 change places and the middle one stays.
    for (int row = 0; row < height / 2; ++row) {
        uint8_t* top = pixels.data() + static_cast<size_t>(row) * stride;
        uint8_t* bottom = pixels.data() + static_cast<size_t>(height - 1 - row) * stride;
        std::memcpy(spare.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, spare.data(), stride);
    }
}

// The result is rounded to eight bits again, so dark shades merge: 0 to 6 all become 0, while 128
// becomes 55. The change can't be fully undone, and a second call would darken the picture again.
void Image::ConvertToLinear() {
    // Eight-bit channels have 256 values, so one table serves every pixel.
    std::array<uint8_t, 256> table{};
    for (size_t value = 0; value < table.size(); ++value) {
        float encoded = static_cast<float>(value) / 255.0f;
        float linear = encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
        table[value] = static_cast<uint8_t>(std::lround(linear * 255.0f));
    }
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = table[pixels[i]];
        pixels[i + 1] = table[pixels[i + 1]];
        pixels[i + 2] = table[pixels[i + 2]];
    }
}

} // namespace Platform
