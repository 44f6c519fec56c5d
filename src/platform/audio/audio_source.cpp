/*
 * Turns a scene component's fields into the state of one AudioVoice, made on first need. Sync
 * copies the fields across, and the operations that change playback call it first, which also
 * guarantees that voice is not null afterwards. The const queries do not create a voice and answer
 * with silence, 0 or false instead. Enabling adds the source to the service's list, whose members
 * are synced each frame, and disabling stops it and takes it out.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_service.h"
#include "platform/audio/audio_voice.h"
#include "platform/scene/transform.h"

namespace Platform {

void AudioSource::Describe(Type<AudioSource>& type) {
    FIELDS(type, clip, loop, volume, pitch, spatialBlend, minDistance, maxDistance, mute, playOnAwake,
           ignoreListenerPause, mixer, mixerGroup);
    METHODS(type, Play, Stop, Pause, UnPause);
}
DEFINE_TYPE(AudioSource)

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

AudioVoice& AudioSource::Voice() {
    if (!voice) {
        voice = AudioService::Get().Engine().CreateVoice();
    }
    return *voice;
}

void AudioSource::Sync() {
    AudioVoice& target = Voice();
    std::shared_ptr<AudioClip> wanted = clip ? clip->Clip() : nullptr;
    // Setting a different clip stops playback and forgets the start position, so an unchanged clip
    // is left alone.
    if (target.Clip() != wanted) {
        target.SetClip(std::move(wanted));
    }
    target.loop = loop;
    // Muting sets the volume to 0 and does not pause, so the position moves on.
    target.SetVolume(mute ? 0.0f : volume);
    target.SetPitch(pitch);
    target.SetSpatialBlend(spatialBlend);
    target.minDistance = minDistance;
    target.maxDistance = maxDistance;
    target.ignoreListenerPause = ignoreListenerPause;
    target.position = GetTransform().Position();
    // Looked up by name at each Sync, so a changed mixerGroup takes effect at the next one. With a
    // null group the voice uses a group gain of 1.
    std::shared_ptr<MixerGroup> group = mixer ? mixer->FindGroup(mixerGroup) : nullptr;
    if (target.OutputGroup() != group) {
        target.SetOutputGroup(std::move(group));
    }
}

void AudioSource::Play() {
    Sync();
    voice->Play();
}

void AudioSource::Stop() {
    Sync();
    voice->Stop();
}

void AudioSource::Pause() {
    Sync();
    voice->Pause();
}

void AudioSource::UnPause() {
    Sync();
    voice->UnPause();
}

void AudioSource::PlayOneShot(AudioClipAsset* oneShot, float volumeScale) {
    Sync();
    if (oneShot && oneShot->Clip()) {
        voice->PlayOneShot(oneShot->Clip(), volumeScale);
    }
}

bool AudioSource::IsPlaying() const {
    return voice && voice->IsPlaying();
}

int AudioSource::TimeSamples() const {
    return voice ? voice->TimeSamples() : 0;
}

void AudioSource::SetTimeSamples(int frame) {
    Sync();
    voice->SetTimeSamples(frame);
}

float AudioSource::Time() const {
    return voice ? voice->Time() : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // Must come first: the voice converts seconds with its clip's rate, and a clip change
    // afterwards would clear the position.
    Sync();
    voice->SetTime(seconds);
}

void AudioSource::GetOutputData(std::span<float> samples, int channel) const {
    if (voice) {
        voice->GetOutputData(samples, channel);
    } else {
        std::fill(samples.begin(), samples.end(), 0.0f);
    }
}

void AudioSource::OnEnable() {
    AudioService::Get().sources.Add(this);
    // Disabling stops the source, so each enabling starts it again.
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // Stops the voice directly, since Sync would create one for a source that has not played.
    if (voice) {
        voice->Stop();
    }
    if (AudioService* service = AudioService::Find()) {
        service->sources.Remove(this);
    }
}

} // namespace Platform
