#pragma once
/// A sound to play: Ogg Vorbis or WAV, mono or stereo, at its own sample rate.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class FileSystem;

namespace Detail {
class ClipReader;
}

/// How a clip keeps its samples. Streamed clips keep only the encoded file and decode as they play,
/// so that minutes of music cost their file size; short sounds decode once.
enum class ClipStorage { Auto, Decoded, Streamed };

class AudioClip {
public:
    /// Reads and decodes a sound file. A missing or damaged file logs an error with its path and gives null.
    static std::shared_ptr<AudioClip> Load(FileSystem& files, const std::string& path,
                                           ClipStorage storage = ClipStorage::Auto);
    /// Decodes a sound file already in memory; `path` names it in messages. With `error`, a failure is
    /// put there instead of in the log.
    static std::shared_ptr<AudioClip> Decode(std::string path, std::vector<uint8_t> bytes,
                                             ClipStorage storage = ClipStorage::Auto,
                                             std::string* error = nullptr);
    /// A clip from interleaved samples in -1..1, for generated sounds.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> interleaved);

    /// Clips longer than this stream when their storage is Auto.
    static constexpr float streamAboveSeconds = 10.0f;

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    /// Sample frames per second.
    int Frequency() const { return frequency; }
    /// The length in sample frames.
    int Samples() const { return frames; }
    float Length() const {
        return frequency > 0 ? static_cast<float>(frames) / static_cast<float>(frequency) : 0.0f;
    }
    bool IsStreamed() const { return encoded != nullptr; }

    /// A cursor of its own for one playing voice: streamed clips decode independently per voice.
    std::unique_ptr<Detail::ClipReader> OpenReader() const;

    /// Use Load, Decode or FromSamples, which fill in the samples.
    AudioClip(std::string name, int channels, int frequency, int frames);

private:
    std::string name;
    int channels = 1;
    int frequency = 0;
    int frames = 0;
    std::vector<float> samples;
    std::shared_ptr<const std::vector<uint8_t>> encoded;
};

} // namespace Platform
