#pragma once
/// A video as content: an Ogg Theora file (".ogv"), with its Vorbis sound when it has one.

#include "platform/object/type.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class AudioClipAsset;
class FileSystem;

namespace Detail {
class TheoraReader;
}

/// A clip that video players show. It keeps the encoded pictures, which players decode as they play, and
/// its sound decoded as a clip of its own.
class VideoClip : public Object {
    DESCRIBED(VideoClip, Object)

public:
    VideoClip();
    ~VideoClip() override;

    /// Reads the headers of an Ogg Theora file in memory and decodes its sound; null with `error` set when
    /// either is damaged. `name` names the clip.
    static std::unique_ptr<VideoClip> Decode(std::span<const uint8_t> bytes, std::string name,
                                             std::string& error);
    /// Whether the bytes would make a clip: the picture headers and the sound are read, no picture decoded.
    static bool Check(std::span<const uint8_t> bytes, std::string& error);
    /// A missing or damaged file logs an error naming `path` and gives null.
    static std::unique_ptr<VideoClip> Load(FileSystem& files, const std::string& path);

    int Width() const { return width; }
    int Height() const { return height; }
    /// Frames per second.
    double FrameRate() const { return frameRate; }
    int64_t FrameCount() const { return frameCount; }
    /// In seconds.
    double Length() const { return frameRate > 0.0 ? static_cast<double>(frameCount) / frameRate : 0.0; }
    /// The sound, or null for a silent clip.
    AudioClipAsset* Sound() const { return sound.get(); }

    /// A decoder of its own for one player, at the first frame; null with `error` set when it fails.
    std::unique_ptr<Detail::TheoraReader> OpenReader(std::string& error) const;

private:
    std::shared_ptr<const std::vector<uint8_t>> pictures;
    std::unique_ptr<AudioClipAsset> sound;
    int width = 0;
    int height = 0;
    double frameRate = 0.0;
    int64_t frameCount = 0;
};

} // namespace Platform
