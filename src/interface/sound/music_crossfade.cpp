/*
 * Lets an old track fade away on its own while the soundtrack's main source is free for the next
 * one. `FadeOut` copies the playing source onto a temporary child object, `_Update` lowers the
 * copy's volume in a straight line, and `Stop` destroys the child when time runs out.
 */
#include "interface/sound/music_crossfade.h"

#include "interface/sound/soundtrack.h"
#include "platform/audio/audio_source.h"
#include "platform/base/math.h"
#include "platform/object/enum.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Tovel {

using Platform::AudioSource;

void MusicCrossfade::Describe(Platform::Type<MusicCrossfade>& type) {
    FIELDS(type, _audioSource, fadeTime, originalFadeTime, originalVolume);
}
DEFINE_TYPE(MusicCrossfade)

MusicCrossfade* MusicCrossfade::FadeOut(Soundtrack* soundtrack, AudioSource* audioSourceToCopy,
                                        float fadeTime) {
    // Rejecting times of 0 or less also keeps the division in `_Update` valid. Callers must expect
    // null.
    if (!soundtrack || !audioSourceToCopy || !audioSourceToCopy->clip || fadeTime <= 0.0f) {
        return nullptr;
    }
    std::string name = std::string(Platform::EnumName(soundtrack->soundType)) + " crossfade";
    Platform::SceneObject& object = Platform::SceneObject::Create(name, soundtrack->GetScene());
    object.SetParent(&soundtrack->Owner(), false);
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto& source = object.AddComponent<AudioSource>();
    source.spatialBlend = 0.0f;
    source.playOnAwake = false;
    source.ignoreListenerPause = soundtrack->playWhilePaused;
    // Copied from the live source, so the call has to come before the player changes that source's
    // clip, volume or position.
    source.clip = audioSourceToCopy->clip;
    source.mixer = audioSourceToCopy->mixer;
    source.mixerGroup = audioSourceToCopy->mixerGroup;
    source.volume = audioSourceToCopy->volume;
    source.loop = audioSourceToCopy->loop;
    // Continues from the original's position, so the track carries on where it was and does not
    // start over.
    source.SetTimeSamples(audioSourceToCopy->TimeSamples());
    source.Play();
    auto& crossfade = object.AddComponent<MusicCrossfade>();
    crossfade._audioSource = &source;
    crossfade.fadeTime = fadeTime;
    crossfade.originalFadeTime = fadeTime;
    crossfade.originalVolume = source.volume;
    return &crossfade;
}

void MusicCrossfade::_Update() {
    if (AudioSource* source = _audioSource.Get()) {
        // With 0.5 s left of 2 s and a starting volume of 0.8, this gives 0.25 * 0.8 = 0.2.
        source->volume = fadeTime / originalFadeTime * originalVolume;
    }
    const Platform::Time& time = Platform::Runtime::Current().time;
    // When the frame time is about 0, as with time halted, the fixed step is used so that the fade
    // still reaches its end.
    float dt = Platform::Math::Approximately(time.deltaTime, 0.0f) ? time.fixedDeltaTime : time.deltaTime;
    fadeTime -= dt;
    if (fadeTime <= 0.0f) {
        // Must stay the last step, because it destroys this component along with its object.
        Stop();
    }
}

void MusicCrossfade::Stop() {
    Platform::DestroyNow(&Owner());
}

} // namespace Tovel
