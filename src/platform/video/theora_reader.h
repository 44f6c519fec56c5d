#pragma once
/// Inside the video folder only: an Ogg file split into its streams, and the Theora decoder behind clips.

#include "platform/render/image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Detail {

using EncodedPages = std::shared_ptr<const std::vector<uint8_t>>;

/// An Ogg file's Theora pictures and Vorbis sound, each as the pages of its own stream, which on their own
/// make a valid Ogg file. Other streams are dropped.
struct OggStreams {
    EncodedPages theora;
    /// Empty for a silent clip.
    EncodedPages vorbis;
};

/// A file's bytes as read.
inline std::span<const uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

/// Splits `bytes` into its streams; false with `error` set when there is no Theora stream in it.
bool SplitOgg(std::span<const uint8_t> bytes, OggStreams& streams, std::string& error);

struct TheoraInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    int64_t frameCount = 0;
};

/// Reads a Theora stream's headers and counts its frames; false with `error` set when they are damaged.
bool ProbeTheora(const EncodedPages& pages, TheoraInfo& info, std::string& error);

/// Decodes one Theora stream frame by frame, from the first on, into RGBA pictures.
class TheoraReader {
public:
    /// Null with `error` set when the headers are damaged.
    static std::unique_ptr<TheoraReader> Open(EncodedPages pages, std::string& error);
    virtual ~TheoraReader() = default;

    /// Decodes the next frame into `picture` (sized to the clip). False at the end of the stream, and with
    /// `error` set when the data is damaged.
    virtual bool Next(Image& picture, std::string& error) = 0;
    /// As Next, without making the picture: for frames passed over on the way to a later one.
    virtual bool Skip(std::string& error) = 0;
    /// The frame last decoded, -1 before the first.
    virtual int64_t Frame() const = 0;
};

} // namespace Platform::Detail
