/*
 * Forwards pause and volume calls to the runtime's AudioService, and keeps the component in its
 * listener list while enabled.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_service.h"

namespace Platform {

void AudioListener::Describe(Type<AudioListener>&) {}
DEFINE_TYPE(AudioListener)

AudioListener::AudioListener() = default;
AudioListener::~AudioListener() = default;

void AudioListener::SetPause(bool paused) {
    AudioService::Get().SetPaused(paused);
}

bool AudioListener::Pause() {
    // Find leaves an absent service absent, so reading gives "not paused" without adding one.
    AudioService* service = AudioService::Find();
    return service && service->Paused();
}

void AudioListener::SetVolume(float volume) {
    AudioService::Get().SetVolume(volume);
}

float AudioListener::Volume() {
    AudioService* service = AudioService::Find();
    return service ? service->Volume() : 1.0f;
}

void AudioListener::OnEnable() {
    AudioService::Get().listeners.Add(this);
}

void AudioListener::OnDisable() {
    // Get would add a service just to take the listener out of it.
    if (AudioService* service = AudioService::Find()) {
        service->listeners.Remove(this);
    }
}

} // namespace Platform
