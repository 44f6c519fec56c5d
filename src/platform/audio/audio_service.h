#pragma once
/// The runtime's sound: owns the engine, and at the end of every frame moves it on by the unscaled frame
/// time, after bringing the listener and the sources up to date with their objects.

#include "platform/base/registry.h"
#include "platform/scene/runtime.h"

#include "platform/base/math.h"

#include <memory>
#include <vector>

namespace Platform {

class AudioClipAsset;
class AudioEngine;
class AudioListener;
class AudioSource;
class AudioVoice;
struct AudioSettings;

class AudioService final : public RuntimeService {
public:
    /// Adds the service with `settings` to `runtime`, or gives the one it has.
    static AudioService& Install(Runtime& runtime, const AudioSettings& settings);
    /// The same with an engine already made, whose device may have been opened on another thread.
    static AudioService& Install(Runtime& runtime, std::unique_ptr<AudioEngine> engine);
    /// The current runtime's sound, added without a device on first use: sources still move with the clock.
    static AudioService& Get();
    static AudioService* Find();

    AudioService(Runtime& runtime, const AudioSettings& settings);
    AudioService(Runtime& runtime, std::unique_ptr<AudioEngine> engine);
    ~AudioService() override;

    AudioEngine& Engine() { return *engine; }

    /// Holds every source where it is, except those that ignore it.
    void SetPaused(bool paused);
    bool Paused() const;
    /// A gain over everything, 0..1.
    void SetVolume(float volume);
    float Volume() const;

    /// Plays `clip` once at a point in the world, panned and faded from the listener, on a voice of its own
    /// that lives until the clip ends. The sound goes on through a scene change.
    void PlayClipAtPoint(const AudioClipAsset& clip, Vector3 position, float volume = 1.0f);
    /// How many of those still play.
    int ClipsAtPointPlaying() const { return static_cast<int>(clipsAtPoint.size()); }

    // The components register themselves while enabled.
    Registry<AudioSource> sources;
    Registry<AudioListener> listeners;

private:
    void Update();

    Runtime& runtime;
    std::unique_ptr<AudioEngine> engine;
    std::vector<std::shared_ptr<AudioVoice>> clipsAtPoint;
};

} // namespace Platform
