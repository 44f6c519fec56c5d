/*
 * Turns the bytes of an Ogg file into a clip whose sound is decoded at once while its pictures
 * stay encoded. The streams are split first, the picture headers probed next and the sound decoded
 * last; a failure at any of these steps gives null with the reason in `error`. Load and Check both
 * go through Decode, and OpenReader later hands the clip's shared picture pages to a decoder.
 */
#include "platform/video/video_clip.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/video/theora_reader.h"

namespace Platform {

void VideoClip::Describe(Type<VideoClip>&) {}
DEFINE_TYPE(VideoClip)

VideoClip::VideoClip() = default;
VideoClip::~VideoClip() = default;

namespace {

bool Probe(std::span<const uint8_t> bytes, Detail::OggStreams& streams, Detail::TheoraInfo& info,
           std::string& error) {
    // The order matters: ProbeTheora reads the pages that SplitOgg has just put into `streams`.
    return Detail::SplitOgg(bytes, streams, error) && Detail::ProbeTheora(streams.theora, info, error);
}

} // namespace

std::unique_ptr<VideoClip> VideoClip::Decode(std::span<const uint8_t> bytes, std::string name,
                                             std::string& error) {
    Detail::OggStreams streams;
    Detail::TheoraInfo info;
    if (!Probe(bytes, streams, info, error)) {
        return nullptr;
    }
    auto clip = std::make_unique<VideoClip>();
    // Copied, not moved, as the sound below needs the name again.
    clip->name = name;
    clip->pictures = streams.theora;
    clip->width = info.width;
    clip->height = info.height;
    clip->frameRate = info.frameRate;
    clip->frameCount = info.frameCount;
    if (streams.vorbis) {
        std::string soundError;
        // The shared pages are const, so the sound gets a vector of its own.
        std::shared_ptr<AudioClip> sound =
            AudioClip::Decode(name, std::vector<uint8_t>(streams.vorbis->begin(), streams.vorbis->end()),
                              ClipStorage::Auto, &soundError);
        if (!sound) {
            // Damaged sound refuses the whole clip; it does not become a silent one.
            error = "its sound is damaged: " + soundError;
            return nullptr;
        }
        clip->sound = AudioClipAsset::FromClip(std::move(sound));
        clip->sound->name = std::move(name);
    }
    return clip;
}

bool VideoClip::Check(std::span<const uint8_t> bytes, std::string& error) {
    // The sound is read as loading reads it: a long one only to its first block.
    return Decode(bytes, "", error) != nullptr;
}

std::unique_ptr<VideoClip> VideoClip::Load(FileSystem& files, const std::string& path) {
    FileRead read = files.Read(path);
    if (!read.ok()) {
        Log::Error("Video {} cannot be played: {}", path,
                   read.status == FileStatus::Missing ? std::string("no such file") : read.error);
        return nullptr;
    }
    std::string error;
    std::unique_ptr<VideoClip> clip = Decode(Detail::BytesOf(read.bytes), path, error);
    if (!clip) {
        Log::Error("Video {} cannot be played: {}", path, error);
    }
    return clip;
}

std::unique_ptr<Detail::TheoraReader> VideoClip::OpenReader(std::string& error) const {
    if (!pictures) {
        // A clip that was not made by Decode, such as a default-constructed one, has no pages to
        // open.
        error = "it has no pictures";
        return nullptr;
    }
    return Detail::TheoraReader::Open(pictures, error);
}

} // namespace Platform
