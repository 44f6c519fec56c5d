/*
 * Makes clips from files, encoded bytes or raw samples, and opens readers over them. `Load` reads
 * the file and passes its bytes to `Decode`, which picks the format by content and ends either in
 * `FromSamples` or in a clip that keeps the Vorbis bytes. A clip therefore holds `samples` or
 * `encoded`, and a non-null `encoded` is what marks it as streamed.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_reader.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace Platform {
namespace {

// Borrows the clip's samples without copying, so the clip must outlive the reader. The caller
// keeps `frame` within the clip; in stereo, frame 100 starts at float 200.
class DecodedReader final : public Detail::ClipReader {
public:
    DecodedReader(const float* samples, int channels) : samples(samples), channels(channels) {}
    const float* Frame(int frame) override { return samples + static_cast<size_t>(frame) * channels; }

private:
    const float* samples;
    size_t channels;
};

// Auto compares frame counts: at 44100 Hz a clip of 441000 frames, exactly ten seconds, is
// decoded, and one frame more streams.
bool ShouldStream(ClipStorage storage, const Detail::PcmInfo& info) {
    if (storage == ClipStorage::Auto) {
        return static_cast<float>(info.frames) >
               AudioClip::streamAboveSeconds * static_cast<float>(info.frequency);
    }
    return storage == ClipStorage::Streamed;
}

// Gives null in every case, so callers can return it directly. The log is used only when no
// `reason` is passed.
std::shared_ptr<AudioClip> Reject(const std::string& path, const std::string& error,
                                  std::string* reason = nullptr) {
    if (reason) {
        *reason = error;
    } else {
        Log::Error("Cannot load sound '{}': {}", path, error);
    }
    return nullptr;
}

} // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames)
    : name(std::move(name)), channels(channels), frequency(frequency), frames(frames) {}

std::shared_ptr<AudioClip> AudioClip::Load(FileSystem& files, const std::string& path, ClipStorage storage) {
    FileRead read = files.Read(path);
    if (read.status == FileStatus::Missing) {
        return Reject(path, "no such file");
    }
    if (!read.ok()) {
        return Reject(path, fmt::format("the file cannot be read ({})", read.error));
    }
    return Decode(path, std::vector<uint8_t>(read.bytes.begin(), read.bytes.end()), storage);
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string path, std::vector<uint8_t> bytes,
                                             ClipStorage storage, std::string* reason) {
    std::string error;
    Detail::DecodedPcm pcm;
    // WAV is decoded whole whatever `storage` says; only Vorbis can stream.
    if (Detail::IsWav(bytes)) {
        if (!Detail::DecodeWav(bytes, pcm, error)) {
            return Reject(path, error, reason);
        }
        return FromSamples(std::move(path), pcm.info.channels, pcm.info.frequency, std::move(pcm.samples));
    }
    if (!Detail::IsVorbis(bytes)) {
        return Reject(path, "neither Ogg Vorbis nor WAV", reason);
    }
    // Shared and constant, so that the clip and its readers can use one copy of the file.
    auto encoded = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    Detail::PcmInfo info;
    // Probing gives the length, which Auto needs before it can choose between streaming and
    // decoding.
    if (!Detail::ProbeVorbis(encoded, info, error)) {
        return Reject(path, error, reason);
    }
    if (ShouldStream(storage, info)) {
        auto clip = std::make_shared<AudioClip>(std::move(path), info.channels, info.frequency, info.frames);
        clip->encoded = std::move(encoded);
        return clip;
    }
    if (!Detail::DecodeVorbis(encoded, pcm, error)) {
        return Reject(path, error, reason);
    }
    return FromSamples(std::move(path), pcm.info.channels, pcm.info.frequency, std::move(pcm.samples));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> interleaved) {
    // Also keeps the division below from dividing by zero.
    if (channels < 1 || channels > 2 || frequency <= 0) {
        return Reject(name, fmt::format("{} channels at {} Hz cannot play", channels, frequency));
    }
    int frames = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    auto clip = std::make_shared<AudioClip>(std::move(name), channels, frequency, frames);
    clip->samples = std::move(interleaved);
    // Drops an incomplete last frame: five stereo floats make two frames, and four floats are
    // kept.
    clip->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    return clip;
}

std::unique_ptr<Detail::ClipReader> AudioClip::OpenReader() const {
    if (encoded != nullptr) {
        return Detail::OpenVorbisReader(encoded, name);
    }
    return std::make_unique<DecodedReader>(samples.data(), channels);
}

} // namespace Platform
