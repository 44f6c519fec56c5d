#pragma once
/// The sound system: makes sources and mixers, and mixes them for the sound device: on the device's own
/// thread as it plays, or once a frame for a device that only takes what it is given.

#include "platform/audio/listener_state.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

class AudioMixer;
class AudioVoice;

namespace Detail {
class AudioOutput;
struct MixShared;
} // namespace Detail

enum class AudioDevice {
    /// The system's sound device, or silence with a warning when there is none.
    Default,
    /// A device that plays nothing and renders on request, so that tests can read what it would play.
    Loopback,
    /// No device at all: sources still move on with the clock.
    None,
};

struct AudioSettings {
    AudioDevice device = AudioDevice::Default;
    /// A particular device of the system's; empty for its default one.
    std::string deviceName;
    int sampleRate = 48000;
};

/// Owns the listener and the mix. With the system's device the mix runs on the device's thread and sources
/// move on as it plays, so a long frame on the game's thread never starves what is already playing; Update
/// hands the frame's changes to the mix. With the loopback device or none, everything moves only in
/// Update, by the unscaled frame time, so that the test clock drives it like the real one.
class AudioEngine {
public:
    explicit AudioEngine(const AudioSettings& settings = {});
    /// With a device made elsewhere, such as a test's own; null for none.
    AudioEngine(std::unique_ptr<Detail::AudioOutput> device, int sampleRate);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// A new source, mixed in creation order for as long as the caller keeps it.
    std::shared_ptr<AudioVoice> CreateVoice();
    /// A new mixer, whose snapshot blends move on in Update for as long as the caller keeps it.
    std::shared_ptr<AudioMixer> CreateMixer(std::string name);

    /// The listener as the game sets it; the mix hears its changes from the next Update on.
    ListenerState& Listener();
    bool HasDevice() const { return output != nullptr; }
    int SampleRate() const { return sampleRate; }

    /// Moves blends on by `unscaledDeltaSeconds` and hands the sources' settings to the mix; for a device
    /// that does not ask for sound itself, moves sources on by as much and sends that sound to it.
    void Update(double unscaledDeltaSeconds);

    /// With the loopback device: the next frames the device renders, interleaved stereo.
    void RenderLoopback(std::span<float> interleaved);

private:
    void Start();
    /// Holding the lock: mixes `frames` frames into `mix`, scaled by the listener's volume.
    void MixLocked(int frames);
    /// On the device's thread: fills `interleaved` with the next frames of the mix.
    void Pull(std::span<float> interleaved);

    std::shared_ptr<Detail::MixShared> shared;
    /// The listener as the mix hears it, copied at each Update.
    ListenerState heard;
    std::unique_ptr<Detail::AudioOutput> output;
    /// Whether the device mixes on its own thread.
    bool pulling = false;
    int sampleRate = 48000;
    double pendingFrames = 0.0;
    std::vector<std::weak_ptr<AudioMixer>> mixers;
    std::vector<float> mix;
    std::vector<float> scratch;
};

} // namespace Platform
