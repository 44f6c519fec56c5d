/*
 * Drives a clip's pictures and sound from one clock, `time`. Prepare opens a reader and the next
 * update finishes the job: it makes the texture, shows the picture at `time`, raises
 * prepareCompleted and carries out a Play that was waiting. From then on each update while playing
 * moves `time` on, and ShowTime decodes up to the frame it falls in. Seeking, looping and stopping
 * also just set `time` and call ShowTime. Both decoding and opening can end in Fail, which resets
 * the playback flags, so callers look at `failed` or `prepared` afterwards.
 */
#include "platform/video/video_player.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/video/theora_reader.h"
#include "platform/video/video_clip.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void VideoPlayer::Describe(Type<VideoPlayer>& type) {
    FIELDS(type, clip, playOnAwake, isLooping, targetTexture, targetCameraAlpha, audioOutput);
    METHODS(type, Prepare, Play, Pause, Stop);
}
DEFINE_TYPE(VideoPlayer)

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

// `time` and `picture` are left as they are: a time set before Prepare must survive it, and the
// texture is used again for the next clip.
void VideoPlayer::Release() {
    StopSound();
    reader.reset();
    openedClip = nullptr;
    preparing = false;
    prepared = false;
    playing = false;
    playWhenPrepared = false;
    paused = false;
    failed = false;
}

void VideoPlayer::Prepare() {
    if (!Current()) {
        // Another clip since the last preparation: start again from its first picture.
        Release();
    }
    if (prepared || preparing) {
        return;
    }
    if (!clip) {
        Fail("it has no clip");
        return;
    }
    if (!OpenReader()) {
        return;
    }
    openedClip = clip.Get();
    preparing = true;
}

bool VideoPlayer::OpenReader() {
    std::string error;
    reader = clip->OpenReader(error);
    if (!reader) {
        // Fail raises an event, so the caller must return at once when this gives false.
        Fail(fmt::format("{} cannot be played: {}", clip->name, error));
        return false;
    }
    return true;
}

void VideoPlayer::Fail(const std::string& reason) {
    Log::Error("Video player {}: {}", Owner().name, reason);
    reader.reset();
    preparing = false;
    prepared = false;
    playing = false;
    playWhenPrepared = false;
    paused = false;
    failed = true;
    StopSound();
    // Raised last, so that a handler finds the player already stopped and marked as failed.
    errorReceived.Raise(*this, reason);
}

void VideoPlayer::FinishPreparing() {
    if (!picture) {
        picture = TextureAsset::FromImage(Image(clip->Width(), clip->Height()), Owner().name);
    }
    preparing = false;
    prepared = true;
    // A time set before the clip was known may lie past its end: 12 seconds in a clip of 8 becomes
    // 8, which shows the last frame.
    time = std::clamp(time, 0.0, Length());
    ShowTime();
    // ShowTime may have hit damaged data and called Fail, and then the player must not report
    // itself ready.
    if (failed) {
        return;
    }
    prepareCompleted.Raise(*this);
    // `prepared` is tested again because a handler of prepareCompleted may have released the clip.
    if (playWhenPrepared && prepared) {
        playWhenPrepared = false;
        Play();
    }
}

void VideoPlayer::Play() {
    Prepare();
    if (failed) {
        return;
    }
    if (!prepared) {
        // The reader is open but no picture is ready yet; FinishPreparing calls Play again from
        // the next update.
        playWhenPrepared = true;
        return;
    }
    // A clip that played to its end rests at its full length, so playing it again starts over.
    if (time >= Length()) {
        time = 0.0;
        ShowTime();
    }
    playing = true;
    paused = false;
    StartSound();
}

void VideoPlayer::Pause() {
    playing = false;
    playWhenPrepared = false;
    paused = true;
    if (audioOutput) {
        audioOutput->Pause();
    }
}

void VideoPlayer::Stop() {
    playing = false;
    playWhenPrepared = false;
    paused = false;
    time = 0.0;
    StopSound();
    // Without a prepared clip only the time is reset; preparing shows the first picture later.
    if (prepared && Current()) {
        ShowTime();
    }
}

void VideoPlayer::SetTime(double seconds) {
    // Without a clip there is no upper bound yet, so only negative times are cut off;
    // FinishPreparing applies the clip's length.
    time = std::clamp(seconds, 0.0, clip ? Length() : std::max(seconds, 0.0));
    if (prepared && Current()) {
        ShowTime();
        if (playing) {
            // Starting the sound again moves it to the new time.
            StartSound();
        }
    }
}

int64_t VideoPlayer::Frame() const {
    return reader ? reader->Frame() : -1;
}

void VideoPlayer::SetFrame(int64_t frame) {
    if (clip && clip->FrameRate() > 0.0) {
        // Frame 50 at 25 frames a second becomes 2.0 seconds, which ShowTime turns back into frame
        // 50.
        SetTime(static_cast<double>(frame) / clip->FrameRate());
    }
}

int64_t VideoPlayer::FrameCount() const {
    return clip ? clip->FrameCount() : 0;
}

double VideoPlayer::Length() const {
    return clip ? clip->Length() : 0.0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnUpdate() {
    if ((preparing || prepared) && !Current()) {
        // The clip was changed or destroyed under the player: it waits to be prepared again, from the start.
        Release();
        time = 0.0;
        return;
    }
    if (preparing) {
        FinishPreparing();
        // The first picture shows for the whole of the frame it was prepared in.
        return;
    }
    if (!playing) {
        return;
    }
    time += Runtime::Current().time.deltaTime;
    double length = Length();
    if (time >= length) {
        if (isLooping && length > 0.0) {
            // The overshoot is kept so that the loop stays in step: 8.02 seconds in a clip of 8
            // goes on at 0.02.
            time = std::fmod(time, length);
            ShowTime();
            StartSound();
        } else {
            time = length;
            ShowTime();
            playing = false;
            StopSound();
        }
        loopPointReached.Raise(*this);
        return;
    }
    ShowTime();
}

void VideoPlayer::ShowTime() {
    if (!reader) {
        return;
    }
    int64_t last = FrameCount() - 1;
    // A frame's own start time, summed from frame lengths, must not land in the frame before it.
    auto frame = static_cast<int64_t>(std::floor(time * clip->FrameRate() + 1e-6));
    // At the very end the formula gives one frame too many: 4.0 seconds at 25 frames a second is
    // frame 100 of a clip whose last is 99.
    int64_t wanted = std::clamp<int64_t>(frame, 0, last);
    if (reader->Frame() > wanted) {
        // Theora frames build on the ones before them: going back decodes again from the start.
        if (!OpenReader()) {
            return;
        }
    }
    if (reader->Frame() == wanted) {
        return;
    }
    // From frame 3 to 6 this skips 4 and 5 and makes a picture of 6 alone.
    while (reader->Frame() < wanted) {
        std::string error;
        bool decoded =
            reader->Frame() + 1 < wanted ? reader->Skip(error) : reader->Next(picture->EditImage(), error);
        if (!decoded) {
            if (!error.empty()) {
                Fail(fmt::format("{} is damaged: {}", clip->name, error));
                return;
            }
            // A stream shorter than its last page says: the last picture stays.
            break;
        }
    }
    Publish();
}

void VideoPlayer::Publish() {
    if (targetTexture) {
        targetTexture->SetImage(picture->GetImage());
    }
}

AudioSource* VideoPlayer::Sound() {
    if (!clip || !clip->Sound()) {
        return nullptr;
    }
    if (!audioOutput) {
        audioOutput = Owner().GetComponent<AudioSource>();
    }
    if (!audioOutput) {
        AudioSource& added = Owner().AddComponent<AudioSource>();
        // StartSound decides when the sound begins, so the source must not start by itself.
        added.playOnAwake = false;
        audioOutput = &added;
    }
    return audioOutput.Get();
}

void VideoPlayer::StartSound() {
    AudioSource* sound = Sound();
    if (!sound) {
        return;
    }
    sound->clip = clip->Sound();
    // The player loops the sound by starting it again together with the pictures, as the two may
    // differ in length.
    sound->loop = false;
    if (time < clip->Sound()->Length()) {
        sound->SetTime(static_cast<float>(time));
        sound->Play();
    } else {
        sound->Stop();
    }
}

void VideoPlayer::StopSound() {
    if (audioOutput) {
        audioOutput->Stop();
    }
}

} // namespace Platform
