#pragma once
/// The sound system: makes sources and mixers, and mixes them to the sound device once a frame.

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
}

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

/// Owns the listener and the mix. Everything moves only in Update, by the unscaled frame time, so a run
/// sounds the same with or without a device, and the test clock drives it like the real one.
class AudioEngine {
public:
    explicit AudioEngine(const AudioSettings& settings = {});
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// A new source, mixed in creation order for as long as the caller keeps it.
    std::shared_ptr<AudioVoice> CreateVoice();
    /// A new mixer, whose snapshot blends move on in Update for as long as the caller keeps it.
    std::shared_ptr<AudioMixer> CreateMixer(std::string name);

    ListenerState& Listener() { return *listener; }
    bool HasDevice() const { return output != nullptr; }
    int SampleRate() const { return sampleRate; }

    /// Moves blends and sources on by `unscaledDeltaSeconds` and sends that much sound to the device.
    void Update(double unscaledDeltaSeconds);

    /// With the loopback device: the next frames the device renders, interleaved stereo.
    void RenderLoopback(std::span<float> interleaved);

private:
    void Mix(int frames);

    std::shared_ptr<ListenerState> listener;
    std::unique_ptr<Detail::AudioOutput> output;
    int sampleRate = 48000;
    double pendingFrames = 0.0;
    std::vector<std::weak_ptr<AudioVoice>> sources;
    std::vector<std::weak_ptr<AudioMixer>> mixers;
    std::vector<float> mix;
    std::vector<float> scratch;
};

} // namespace Platform
