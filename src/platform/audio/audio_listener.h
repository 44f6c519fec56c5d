#pragma once
/// Where the game is heard from. The first enabled listener gives the sound engine its pose; pausing and
/// the overall volume belong to the engine's one listener, whichever object carries it.

#include "platform/scene/component.h"

namespace Platform {

class AudioListener : public Component {
    DESCRIBED(AudioListener, Component)

public:
    AudioListener();
    ~AudioListener() override;

    /// Holds every source in place, keeping its position, except those that ignore the listener's pause.
    static void SetPause(bool paused);
    static bool Pause();
    static void SetVolume(float volume);
    static float Volume();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Platform
