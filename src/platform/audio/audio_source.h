#pragma once
/// Plays a clip from a scene object: its settings are fields that content sets, and its state changes at
/// once (it reports playing in the same frame as `Play`). The sound moves on by unscaled time, so the time
/// scale never changes it. It plays through one voice of the runtime's sound engine.

#include "platform/scene/component.h"

#include <memory>
#include <span>
#include <string>

namespace Platform {

class AudioClipAsset;
class AudioMixerAsset;
class AudioVoice;

class AudioSource : public Component {
    DESCRIBED(AudioSource, Component)

public:
    AudioSource();
    ~AudioSource() override;

    Ref<AudioClipAsset> clip;
    bool loop = false;
    /// 0..1.
    float volume = 1.0f;
    /// A speed factor, 0..3.
    float pitch = 1.0f;
    /// 0 plays straight to both ears; 1 pans and fades with the position relative to the listener.
    float spatialBlend = 0.0f;
    /// Full volume up to this distance, then falling as minDistance / distance.
    float minDistance = 1.0f;
    /// Silent beyond.
    float maxDistance = 500.0f;
    bool mute = false;
    /// Plays whenever the source is enabled.
    bool playOnAwake = true;
    /// Plays on while the listener is paused.
    bool ignoreListenerPause = false;
    /// The mixer and the group of it that the source plays through; without a mixer, straight out.
    Ref<AudioMixerAsset> mixer;
    std::string mixerGroup = "Master";

    /// Starts the clip at the position set since the last play, else at 0; a playing source restarts.
    void Play();
    /// Stops the clip and the one-shots, and rewinds to 0.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever the source plays.
    void PlayOneShot(AudioClipAsset* oneShot, float volumeScale = 1.0f);
    bool IsPlaying() const;

    /// The position in sample frames at the clip's own rate.
    int TimeSamples() const;
    void SetTimeSamples(int frame);
    /// The position in seconds.
    float Time() const;
    void SetTime(float seconds);

    /// The latest output on one channel (0 left, 1 right), oldest first.
    void GetOutputData(std::span<float> samples, int channel) const;

    /// Brings the voice up to date with the fields and the object's position; the sound service calls it
    /// each frame, and every operation above calls it first.
    void Sync();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioVoice& Voice();

    std::shared_ptr<AudioVoice> voice;
};

} // namespace Platform
