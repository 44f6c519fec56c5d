/*
 * Every command asks ParticleSystem() for the effect first and does nothing without one, so an
 * object with no particle system is tolerated.
 */
#include "world/visuals/particle_switch.h"

#include "core/tovel_debug.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

void ParticleSwitch::Describe(Platform::Type<ParticleSwitch>& type) {
    FIELDS(type, enableOnStart);
    METHODS(type, TurnOn, TurnOff, Switch, Pause, Interact);
}
DEFINE_TYPE(ParticleSwitch)

Platform::ParticleSystem* ParticleSwitch::ParticleSystem() {
    // The effect is looked up on first need and then kept. While none is found, each command
    // searches again and logs the warning again.
    if (!particleSystem) {
        particleSystem = Owner().GetComponent<Platform::ParticleSystem>();
        if (!particleSystem) {
            TovelDebug::LogWarning("No Particle System attached to Particle Switch!", this);
        }
    }
    return particleSystem.Get();
}

void ParticleSwitch::Switch(bool turnOn) {
    Platform::ParticleSystem* effect = ParticleSystem();
    if (!effect) {
        return;
    }
    if (turnOn) {
        effect->Play();
    } else {
        effect->Stop();
    }
}

void ParticleSwitch::Pause() {
    Platform::ParticleSystem* effect = ParticleSystem();
    // A paused effect is left as it is, so repeated calls change nothing more.
    if (effect && !effect->IsPaused()) {
        effect->Pause();
    }
}

void ParticleSwitch::Interact() {
    if (Platform::ParticleSystem* effect = ParticleSystem()) {
        effect->Emit(effect->maxParticles);
    }
}

} // namespace Tovel
