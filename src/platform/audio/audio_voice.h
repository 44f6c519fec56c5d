#pragma once
/// Something that plays clips: its own clip, looping or not, and one-shots laid over it.

#include "platform/base/math.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

namespace Platform {

class AudioClip;
class MixerGroup;
struct ListenerState;

namespace Detail {
class ClipReader;
struct MixBlock;
struct MixShared;
} // namespace Detail

/// One playing voice made by an AudioEngine; the `AudioSource` component plays through one. Its state changes
/// at once (it is playing as soon as Play returns), and the mix moves it on: the engine's Update, or the
/// sound device's own thread for a device that asks for sound as it plays. Positions count sample frames
/// at the clip's own rate. The settings below (volume, pitch, position and the rest) reach the mix at the
/// engine's next Update, and when the voice starts; starting, stopping and seeking reach it at once.
class AudioVoice {
public:
    /// Use AudioEngine::CreateVoice: a source the engine did not make is never mixed.
    explicit AudioVoice(std::shared_ptr<Detail::MixShared> shared);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// A different clip stops the source and rewinds it.
    void SetClip(std::shared_ptr<AudioClip> newClip);

    /// Starts the clip at the position set since the last play, else at 0; a playing source restarts.
    void Play();
    /// Stops the clip and the one-shots and rewinds to 0.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever the source plays, with the source's settings.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    /// Whether the clip or a one-shot is sounding: false while paused, by the source or by the listener.
    bool IsPlaying() const;

    int TimeSamples() const;
    void SetTimeSamples(int frame);
    /// The position in seconds.
    float Time() const;
    void SetTime(float seconds);

    float Volume() const { return volume; }
    /// Clamped to 0..1.
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    /// A speed factor, clamped to 0..3.
    void SetPitch(float value);
    float SpatialBlend() const { return spatialBlend; }
    /// 0 plays straight to both ears; 1 pans and fades with the position relative to the listener.
    void SetSpatialBlend(float value);
    const std::shared_ptr<MixerGroup>& OutputGroup() const { return outputGroup; }
    void SetOutputGroup(std::shared_ptr<MixerGroup> group) { outputGroup = std::move(group); }

    /// The source's latest output on one channel (0 left, 1 right), oldest first, for the last
    /// `samples.size()` frames up to `outputHistory`; what it did not play reads 0.
    void GetOutputData(std::span<float> samples, int channel) const;
    static constexpr int outputHistory = 1024;

    bool loop = false;
    /// Plays on while the listener is paused.
    bool ignoreListenerPause = false;
    Vector3 position{0.0f};
    /// Full volume up to minDistance, then falling as minDistance / distance; silent past maxDistance.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    /// On the thread that mixes, holding the engine's lock: mixes this source into `block`.
    void Render(Detail::MixBlock& block);
    /// On the game's thread, holding the engine's lock: hands the settings to the mix, and lets go of
    /// what has finished playing, so that the mixing thread never frees anything.
    void Publish();

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        std::unique_ptr<Detail::ClipReader> reader;
        double position = 0.0;
        float gain = 1.0f;
        bool looping = false;
        /// Played to its end; freed at the next Publish.
        bool done = false;
    };

    struct Gains {
        float left = 1.0f;
        float right = 1.0f;
    };

    /// What the mix plays by: the settings as they were at the last Publish.
    struct Settings {
        bool loop = false;
        bool ignoreListenerPause = false;
        Vector3 position{0.0f};
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
        float volume = 1.0f;
        float pitch = 1.0f;
        float spatialBlend = 0.0f;
        float groupGain = 1.0f;
    };

    bool IsHeld(const ListenerState& heardBy, bool ignoresPause) const;
    bool HasOneShots() const;
    void PublishSettings();
    Gains SpatialGains(const ListenerState& heardBy) const;
    /// Mixes a voice with its gains moving from `from` to `to` over the block, so that changes do not click.
    bool RenderVoice(Voice& voice, Detail::MixBlock& block, Gains from, Gains to);
    void Remember(const float* frames, int count);

    std::shared_ptr<Detail::MixShared> shared;
    Settings mixed;
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<MixerGroup> outputGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
    float spatialBlend = 0.0f;

    Voice main;
    std::vector<Voice> oneShots;
    bool playing = false;
    bool paused = false;
    /// Where the next Play starts. A position set while playing counts only until the source moves on.
    double startFrame = 0.0;
    bool startSet = false;

    std::array<float, 2 * size_t{outputHistory}> history{};
    int historyWrite = 0;
    int silentFrames = outputHistory;
    /// The gains the last block ended on; none when the source starts to sound.
    Gains lastGains;
    bool sounded = false;
};

} // namespace Platform
