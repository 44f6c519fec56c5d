#pragma once
/// The runtime's sound: owns the engine, and at the end of every frame moves it on by the unscaled frame
/// time, after bringing the listener and the sources up to date with their objects.

#include "platform/base/registry.h"
#include "platform/scene/runtime.h"

#include <memory>

namespace Platform {

class AudioEngine;
class AudioListener;
class AudioSource;
struct AudioSettings;

class AudioService final : public RuntimeService {
public:
    /// Adds the service with `settings` to `runtime`, or gives the one it has.
    static AudioService& Install(Runtime& runtime, const AudioSettings& settings);
    /// The current runtime's sound, added without a device on first use: sources still move with the clock.
    static AudioService& Get();
    static AudioService* Find();

    AudioService(Runtime& runtime, const AudioSettings& settings);
    ~AudioService() override;

    AudioEngine& Engine() { return *engine; }

    /// Holds every source where it is, except those that ignore it.
    void SetPaused(bool paused);
    bool Paused() const;
    /// A gain over everything, 0..1.
    void SetVolume(float volume);
    float Volume() const;

    // The components register themselves while enabled.
    Registry<AudioSource> sources;
    Registry<AudioListener> listeners;

private:
    void Update();

    Runtime& runtime;
    std::unique_ptr<AudioEngine> engine;
};

} // namespace Platform
