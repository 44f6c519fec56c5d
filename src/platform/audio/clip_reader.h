#pragma once
/// Inside the sound folder only: random access to a clip's frames, and the file decoders behind it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform::Detail {

/// Gives one frame of a clip at a time. Sequential reads are cheap; a jump in a streamed clip seeks.
class ClipReader {
public:
    virtual ~ClipReader() = default;
    /// The channel values of frame `frame`, which is inside the clip. Valid until the next call.
    virtual const float* Frame(int frame) = 0;
};

struct PcmInfo {
    int channels = 0;
    int frequency = 0;
    int frames = 0;
};

struct DecodedPcm {
    PcmInfo info;
    std::vector<float> samples;
};

using EncodedBytes = std::shared_ptr<const std::vector<uint8_t>>;

bool IsVorbis(std::span<const uint8_t> bytes);
bool IsWav(std::span<const uint8_t> bytes);

/// Each returns false with `error` set when the data cannot be played.
bool ProbeVorbis(const EncodedBytes& bytes, PcmInfo& info, std::string& error);
bool DecodeVorbis(const EncodedBytes& bytes, DecodedPcm& pcm, std::string& error);
bool DecodeWav(std::span<const uint8_t> bytes, DecodedPcm& pcm, std::string& error);

/// A streaming reader; a decoding failure is logged once with `path`, and from there it reads silence.
std::unique_ptr<ClipReader> OpenVorbisReader(EncodedBytes bytes, std::string path);

} // namespace Platform::Detail
