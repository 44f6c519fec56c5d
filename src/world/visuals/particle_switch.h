#pragma once
/// A switch for a particle effect placed in a scene: played or stopped as the scene starts, then turned on,
/// off, paused or burst by scene events and interactions.

#include "platform/scene/component.h"

namespace Platform {
class ParticleSystem;
}

namespace Tovel {

class ParticleSwitch : public Platform::Component {
    DESCRIBED(ParticleSwitch, Platform::Component)

public:
    bool enableOnStart = false;

    void TurnOn() { Switch(true); }
    void TurnOff() { Switch(false); }
    void Switch(bool turnOn);
    void Pause();
    /// Emits the effect's largest count of particles at once.
    void Interact();

protected:
    void OnCreate() override { Switch(enableOnStart); }

private:
    Platform::ParticleSystem* ParticleSystem();
    Platform::Ref<Platform::ParticleSystem> particleSystem;
};

} // namespace Tovel
