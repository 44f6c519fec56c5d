#pragma once
/// Plays a video clip on a scene object: its pictures into a texture that the player owns (and into a
/// target texture when one is set), its sound through an AudioSource. Pictures are decoded on the main
/// thread, as many frames a frame as the clock moved on; the picture follows scaled game time, so the time
/// scale slows or stops it, while the sound plays on unscaled time like any other source.

#include "platform/base/event.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class AudioSource;
class TextureAsset;
class VideoClip;

namespace Detail {
class TheoraReader;
}

class VideoPlayer : public Component {
    DESCRIBED(VideoPlayer, Component)

public:
    VideoPlayer();
    ~VideoPlayer() override;

    Ref<VideoClip> clip;
    /// Plays whenever the player is enabled.
    bool playOnAwake = true;
    /// Starts over at the end instead of stopping there.
    bool isLooping = false;
    /// Also receives each picture when set.
    Ref<TextureAsset> targetTexture;
    /// How opaque a camera that shows the picture draws it, 0..1; 0 hides it.
    float targetCameraAlpha = 1.0f;
    /// The source that plays the clip's sound; when empty, the object's own, added when missing.
    Ref<AudioSource> audioOutput;

    /// Raised once the first picture is ready after Prepare or Play.
    Event<VideoPlayer&> prepareCompleted;
    /// Raised each time the end of the clip is reached, looping or not.
    Event<VideoPlayer&> loopPointReached;
    /// Raised when the clip is missing or damaged; the error is also logged.
    Event<VideoPlayer&, const std::string&> errorReceived;

    /// Opens the clip at the current time; its picture is ready by the next frame's update.
    void Prepare();
    /// Whether the first picture of the current clip is ready.
    bool IsPrepared() const { return prepared && Current(); }
    /// Prepares first when needed, then plays from the current time.
    void Play();
    /// Holds the picture; Play goes on from there.
    void Pause();
    /// Stops and rewinds to the first picture; a prepared player stays prepared.
    void Stop();
    bool IsPlaying() const { return playing || playWhenPrepared; }
    bool IsPaused() const { return paused; }
    /// Whether the clip failed to open or decode; cleared when another clip is prepared.
    bool HasError() const { return failed; }

    /// The playback time in seconds. Set before the player is prepared, it applies once it is.
    double Time() const { return time; }
    void SetTime(double seconds);
    /// The frame on show, -1 before the first.
    int64_t Frame() const;
    void SetFrame(int64_t frame);
    int64_t FrameCount() const;
    /// In seconds; 0 without a clip.
    double Length() const;

    /// The picture on show, owned by the player; null until prepared.
    TextureAsset* Picture() const { return picture.get(); }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    /// Whether what was prepared is still the clip: it may have been changed or destroyed since.
    bool Current() const { return openedClip && openedClip.Get() == clip.Get(); }
    /// Lets go of the prepared clip.
    void Release();
    void Fail(const std::string& reason);
    void FinishPreparing();
    bool OpenReader();
    /// Decodes up to the frame at `time`, rewinding when it lies behind.
    void ShowTime();
    void Publish();
    AudioSource* Sound();
    void StartSound();
    void StopSound();

    std::unique_ptr<Detail::TheoraReader> reader;
    std::unique_ptr<TextureAsset> picture;
    Ref<VideoClip> openedClip;
    double time = 0.0;
    bool preparing = false;
    bool prepared = false;
    bool playing = false;
    bool paused = false;
    bool playWhenPrepared = false;
    bool failed = false;
};

} // namespace Platform
