/*
 * Ties the sound engine to a runtime and its frame. Install and Get add the service on demand,
 * while Find reports what is there. The constructor hooks Update into the Present phase, where the
 * listener's pose and the sources' settings are passed on before the engine advances. Voices for
 * clips played at a point have no component, so clipsAtPoint owns them until Update lets them go.
 */
#include "platform/audio/audio_service.h"

#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_voice.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace Platform {

AudioService& AudioService::Install(Runtime& runtime, const AudioSettings& settings) {
    // The first installation wins: with a service present, the settings passed in are not used.
    if (AudioService* service = runtime.Service<AudioService>()) {
        return *service;
    }
    return runtime.AddService(std::make_unique<AudioService>(runtime, settings));
}

AudioService& AudioService::Install(Runtime& runtime, std::unique_ptr<AudioEngine> engine) {
    // An engine passed in when a service already exists is destroyed on return.
    if (AudioService* service = runtime.Service<AudioService>()) {
        return *service;
    }
    return runtime.AddService(std::make_unique<AudioService>(runtime, std::move(engine)));
}

AudioService& AudioService::Get() {
    AudioSettings silent;
    silent.device = AudioDevice::None;
    return Install(Runtime::Current(), silent);
}

AudioService* AudioService::Find() {
    // Exists is asked first, so Current is not called without a runtime.
    return Runtime::Exists() ? Runtime::Current().Service<AudioService>() : nullptr;
}

AudioService::AudioService(Runtime& owner, const AudioSettings& settings)
    : AudioService(owner, std::make_unique<AudioEngine>(settings)) {}

AudioService::AudioService(Runtime& owner, std::unique_ptr<AudioEngine> made)
    : runtime(owner), engine(std::move(made)) {
    runtime.AddSystem(FramePhase::Present, [this] { Update(); });
}

// Defined here, where AudioEngine and AudioVoice are complete types, as destroying the unique_ptr
// requires.
AudioService::~AudioService() = default;

void AudioService::SetPaused(bool paused) {
    engine->Listener().paused = paused;
}

bool AudioService::Paused() const {
    return engine->Listener().paused;
}

void AudioService::SetVolume(float volume) {
    engine->Listener().volume = Math::Clamp01(volume);
}

float AudioService::Volume() const {
    return engine->Listener().volume;
}

void AudioService::Update() {
    // The first enabled listener is the one heard from.
    if (AudioListener* listener = listeners.Find([](AudioListener&) { return true; })) {
        const Transform& transform = listener->GetTransform();
        engine->Listener().position = transform.Position();
        engine->Listener().rotation = transform.Rotation();
    }
    sources.ForEach([](AudioSource& source) { source.Sync(); });
    engine->Update(runtime.time.unscaledDeltaTime);
    std::erase_if(clipsAtPoint, [](const std::shared_ptr<AudioVoice>& voice) { return !voice->IsPlaying(); });
}

void AudioService::PlayClipAtPoint(const AudioClipAsset& clip, Vector3 position, float volume) {
    if (!clip.Clip()) {
        return;
    }
    std::shared_ptr<AudioVoice> voice = engine->CreateVoice();
    // The clip has to be set before Play, which opens its reader from it.
    voice->SetClip(clip.Clip());
    voice->SetVolume(volume);
    voice->SetSpatialBlend(1.0f);
    voice->position = position;
    voice->Play();
    // This reference keeps the voice alive; its destructor would take it out of the mix.
    clipsAtPoint.push_back(std::move(voice));
}

} // namespace Platform
