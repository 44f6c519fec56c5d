/*
 * Turns the bytes of a RIFF/WAVE file into float samples. IsWav recognises the header, and
 * DecodeWav then walks the chunks after it, taking the format from "fmt " and the sound from
 * "data". CheckFormat stands between the two, so ReadSample and the frame arithmetic meet only
 * encodings, widths and channel counts they can handle. Integer samples are scaled by half their
 * range, while float samples are copied as they are.
 */
#include "platform/audio/clip_reader.h"

#include <fmt/format.h>

#include <cstring>

namespace Platform::Detail {
namespace {

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

struct WavFormat {
    int encoding = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

constexpr int pcmEncoding = 1;
constexpr int floatEncoding = 3;
constexpr int extensibleEncoding = 0xFFFE;

// Relies on CheckFormat having passed: float means 32 bits, and the default case can only be
// 32-bit integers.
float ReadSample(const uint8_t* p, const WavFormat& format) {
    if (format.encoding == floatEncoding) {
        float value = 0.0f;
        // Copied bytewise because p may not be aligned for a float.
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    switch (format.bits) {
    case 8:
        // 8-bit samples are unsigned around 128, so 0 gives -1.0, 128 gives 0.0 and 255 gives
        // about 0.992.
        return static_cast<float>(static_cast<int>(p[0]) - 128) / 128.0f;
    case 16:
        // The cast to int16_t restores the sign: bytes 00 80 read as 0x8000, become -32768 and
        // give -1.0.
        return static_cast<float>(static_cast<int16_t>(ReadU16(p))) / 32768.0f;
    case 24: {
        int32_t value = static_cast<int32_t>(ReadU32(p) << 8) >> 8;
        return static_cast<float>(value) / 8388608.0f;
    }
    default:
        return static_cast<float>(static_cast<int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

bool CheckFormat(const WavFormat& format, std::string& error) {
    bool integer = format.encoding == pcmEncoding &&
                   (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    bool floating = format.encoding == floatEncoding && format.bits == 32;
    if (!integer && !floating) {
        error = fmt::format("unsupported WAV encoding {} with {} bits", format.encoding, format.bits);
        return false;
    }
    if (format.channels < 1 || format.channels > 2) {
        error = fmt::format("{} channels; only mono and stereo play", format.channels);
        return false;
    }
    // A rate above INT32_MAX turned negative when it was cast to int, so it is refused here as
    // well.
    if (format.frequency <= 0) {
        error = "no sample rate";
        return false;
    }
    return true;
}

} // namespace

bool IsWav(std::span<const uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

bool DecodeWav(std::span<const uint8_t> bytes, DecodedPcm& pcm, std::string& error) {
    WavFormat format;
    bool haveFormat = false;
    // The first chunk follows the 12 header bytes that IsWav checks; they are not checked again
    // here.
    size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + offset;
        size_t size = ReadU32(chunk + 4);
        size_t bodyStart = offset + 8;
        size_t available = bytes.size() - bodyStart;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                break;
            }
            const uint8_t* body = chunk + 8;
            format = {ReadU16(body), ReadU16(body + 2), static_cast<int>(ReadU32(body + 4)),
                      ReadU16(body + 14)};
            // The extensible form keeps its actual encoding at byte 24 of the body. In a shorter
            // body the encoding stays 0xFFFE, which CheckFormat refuses.
            if (format.encoding == extensibleEncoding && size >= 26) {
                format.encoding = ReadU16(body + 24);
            }
            if (!CheckFormat(format, error)) {
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                break;
            }
            // A data chunk cut short by a truncated file keeps its whole frames.
            size_t frameBytes = static_cast<size_t>(format.channels * format.bits / 8);
            // CheckFormat guarantees at least one channel and 8 bits, so the divisor is never
            // zero. With 16-bit stereo a frame is 4 bytes, and 10 available bytes give 2 frames.
            size_t frames = std::min(size, available) / frameBytes;
            if (frames > INT32_MAX) {
                error = "too long";
                return false;
            }
            pcm.info = {format.channels, format.frequency, static_cast<int>(frames)};
            pcm.samples.resize(frames * static_cast<size_t>(format.channels));
            const uint8_t* data = chunk + 8;
            for (size_t i = 0; i < pcm.samples.size(); ++i) {
                pcm.samples[i] = ReadSample(data + i * static_cast<size_t>(format.bits / 8), format);
            }
            return true;
        }
        // Chunks are padded to an even length.
        offset = bodyStart + size + (size & 1);
    }
    error = "no sound data in the WAV file";
    return false;
}

} // namespace Platform::Detail
