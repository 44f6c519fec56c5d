/*
 * Plays one audio source per scene object under a volume kept in steps: `SetMaxVolume` works out
 * the target `maxVolume`, `SetFinalVolume` ducks it, `SetSmoothVolume` eases `smoothVolume` toward
 * it, and `_Update` writes the result to the source. The play and fade calls set up `fadeTime`,
 * `originalFadeTime` and `fadeType`, and `_Update` then runs the fade down, so a fade moves only
 * while the state handler keeps updating the sound. Each start and stop is announced through the
 * event manager. Pause state arrives by event and decides which clock, if any, the sound runs on.
 * At scene start a surviving sound is kept across loads, and sounds sharing a constant ID are cut
 * down to one.
 */
#include "interface/sound.h"

#include "core/asset_loader.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/scene_changer.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/dialog.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/base/math.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

namespace Tovel {

using Platform::AudioClipAsset;
using Platform::AudioSource;

void SoundData::Describe(Platform::Type<SoundData>& type) {
    // `objectID` and `savePrevented` come from the `RememberData` base; the rest are declared in
    // `SoundData` itself.
    FIELDS(type, objectID, savePrevented, isPlaying, isLooping, samplePoint, clipID, relativeVolume,
           maxVolume, smoothVolume, fadeTime, originalFadeTime, fadeType, otherVolume, targetRelativeVolume,
           originalRelativeVolume, relativeChangeTime, originalRelativeChangeTime);
}

void SnapshotMix::Describe(Platform::Type<SnapshotMix>& type) {
    FIELDS(type, mixer, snapshot, weight);
}

void Sound::Describe(Platform::Type<Sound>& type) {
    // `applicationIsPaused`, `gameIsPaused` and `sourceLookedUp` are left out: they hold run-time
    // state that callbacks and the first lookup set again.
    FIELDS(type, soundType, playWhilePaused, relativeVolume, surviveSceneChange, maxVolume, smoothVolume,
           smoothUpdateSpeed, fadeTime, originalFadeTime, fadeType, _audioSource, otherVolume,
           originalRelativeVolume, targetRelativeVolume, relativeChangeTime, originalRelativeChangeTime);
    METHODS(type, Interact, TurnOn, TurnOff, Kill, Stop, FadeOut, TryDestroy);
}
DEFINE_TYPE(Sound)

namespace {

// When true, the mixer groups carry the option volumes, so the code here must leave them out or
// they would count twice. Without a settings manager the answer is false and the volumes are
// multiplied in here.
bool MixerGroupsApplyVolumes() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->volumeControl == VolumeControl::AudioMixerGroups;
}

// Guards the two places that remove a whole scene object: a sound on, above or below a player must
// not take the player's object with it. Inactive objects are searched too.
bool HasPlayer(const Platform::SceneObject& object) {
    return object.GetComponentInParent<Player>(Platform::IncludeInactive::Yes) != nullptr ||
           object.GetComponentInChildren<Player>(Platform::IncludeInactive::Yes) != nullptr;
}

} // namespace

AudioSource* Sound::audioSource() {
    // The flag is set before the search, so an object without a source is searched once and not on
    // each call. A source added after a failed lookup is therefore not picked up.
    if (!_audioSource && !sourceLookedUp) {
        sourceLookedUp = true;
        if (AudioSource* found = GetComponent<AudioSource>()) {
            _audioSource = found;
            found->playOnAwake = false;
            found->ignoreListenerPause = playWhilePaused;
            // The group follows `soundType` as it stands at the first lookup, so a subclass has to
            // set its type before anything calls `audioSource()`.
            VundGame::AssignMixerGroup(found, soundType);
        }
    }
    return _audioSource.Get();
}

// Precondition: the caller has checked that `audioSource()` is not null, since the source is
// dereferenced here. A source without a clip is announced with a null clip.
void Sound::RaisePlay(float fade) {
    if (EventManager* events = KickStarter::eventManager()) {
        AudioSource* source = audioSource();
        AudioClipAsset* clip = source->clip.Get();
        events->Call_OnPlaySound(this, source, clip ? clip->Clip().get() : nullptr, fade);
    }
}

void Sound::RaiseStop(float fade, AudioClipAsset* clip) {
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnStopSound(this, audioSource(), clip ? clip->Clip().get() : nullptr, fade);
    }
}

// The other `Play` overloads and `PlayAtPoint` end here after setting clip, loop flag and
// position, which this one leaves as they are.
void Sound::Play() {
    AudioSource* source = audioSource();
    if (!source) {
        return;
    }
    // Cancels a running fade; otherwise `_Update` would go on fading the sound that has just been
    // started, and a fade-out would stop it.
    fadeTime = 0.0f;
    SetMaxVolume();
    // Skips the easing, so the sound starts at its target and not at a level left over from
    // earlier.
    smoothVolume = maxVolume;
    source->volume = smoothVolume;
    source->Play();
    RaisePlay(0.0f);
}

void Sound::Play(bool loop) {
    AudioSource* source = audioSource();
    if (!source) {
        return;
    }
    source->loop = loop;
    source->SetTimeSamples(0);
    Play();
}

void Sound::Play(AudioClipAsset* clip, bool loop, int timeSamples) {
    AudioSource* source = audioSource();
    if (!source) {
        return;
    }
    source->clip = clip;
    source->loop = loop;
    source->SetTimeSamples(timeSamples);
    Play();
}

void Sound::PlayAtPoint(bool loop, int samplePoint) {
    AudioSource* source = audioSource();
    if (!source) {
        return;
    }
    source->loop = loop;
    source->SetTimeSamples(samplePoint);
    Play();
}

// Does nothing without a clip. It starts the source directly because `Play()` would clear
// `fadeTime` and begin at full volume.
void Sound::FadeIn(float newFadeTime, bool loop, int timeSamples) {
    AudioSource* source = audioSource();
    if (!source || !source->clip) {
        return;
    }
    source->loop = loop;
    fadeTime = newFadeTime;
    originalFadeTime = newFadeTime;
    fadeType = FadeType::fadeIn;
    SetMaxVolume();
    // Silenced before the source starts, so nothing is heard at the old volume until `_Update`
    // raises it.
    source->volume = 0.0f;
    source->SetTimeSamples(timeSamples);
    source->Play();
    RaisePlay(newFadeTime);
}

void Sound::FadeOut(float newFadeTime) {
    AudioSource* source = audioSource();
    if (!source) {
        return;
    }
    // Past this check `newFadeTime` is above 0, which `_Update` needs when it divides by
    // `originalFadeTime`.
    if (newFadeTime <= 0.0f || !source->IsPlaying()) {
        Stop();
        return;
    }
    fadeTime = newFadeTime;
    originalFadeTime = newFadeTime;
    fadeType = FadeType::fadeOut;
    SetMaxVolume();
    // Listeners hear of the stop when the fade begins, with its length; when the fade runs out,
    // `_Update` calls `Stop`, which announces it again with a fade of 0.
    RaiseStop(newFadeTime, source->clip.Get());
}

void Sound::Stop() {
    AudioSource* source = audioSource();
    if (!source) {
        return;
    }
    // Clearing the fade also makes `IsFadingOut` false at once.
    fadeTime = 0.0f;
    source->Stop();
    RaiseStop(0.0f, source->clip.Get());
}

void Sound::Interact() {
    AudioSource* source = audioSource();
    if (!source) {
        return;
    }
    fadeTime = 0.0f;
    SetMaxVolume();
    Play(source->loop);
}

void Sound::TurnOn() {
    // The source is tested before its loop flag is read; with no source this passes false and
    // `Play(bool)` returns without doing anything.
    Play(audioSource() && audioSource()->loop);
}

void Sound::TurnOff() {
    FadeOut(0.2f);
}

void Sound::Kill() {
    Stop();
}

bool Sound::IsFadingOut() const {
    return fadeTime > 0.0f && fadeType == FadeType::fadeOut;
}

bool Sound::IsPlaying() {
    AudioSource* source = audioSource();
    if (!source) {
        return false;
    }
    // A frozen sound is judged by its position, so one halted at sample 0 counts as not playing.
    if (gameIsPaused && !playWhilePaused) {
        return source->TimeSamples() > 0;
    }
    if (applicationIsPaused && source->TimeSamples() > 0) {
        return true;
    }
    return source->IsPlaying();
}

// Asks the source directly, without the pause rules of the overload above. A null clip gives
// false, even when the source has no clip either.
bool Sound::IsPlaying(const AudioClipAsset* clip) {
    AudioSource* source = audioSource();
    return source && clip && source->clip.Get() == clip && source->IsPlaying();
}

void Sound::SetMaxVolume() {
    // Starts afresh from `relativeVolume` each time, so repeated calls don't compound. With a
    // relative volume of 0.5 and a music option of 0.8, the target is 0.4 before ducking.
    maxVolume = relativeVolume;
    if (!MixerGroupsApplyVolumes()) {
        if (soundType == SoundType::Other) {
            maxVolume *= otherVolume;
        } else {
            switch (soundType) {
            case SoundType::SFX:
                maxVolume *= Options::GetSFXVolume();
                break;
            case SoundType::Music:
                maxVolume *= Options::GetMusicVolume();
                break;
            case SoundType::Speech:
                maxVolume *= Options::GetSpeechVolume();
                break;
            // Handled by the branch above; listed so that the switch names each sound type.
            case SoundType::Other:
                break;
            }
        }
    }
    SetFinalVolume();
}

// Scales `maxVolume` in place, so it must run once after each fresh computation; a second call
// would duck twice. While dialog audio plays, a music target of 0.8 with a ducking of 0.25 becomes
// 0.6. Speech and Other sounds are not ducked.
void Sound::SetFinalVolume() {
    Dialog* dialog = KickStarter::dialog();
    SpeechManager* speech = KickStarter::speechManager();
    if (!dialog || !speech || !dialog->AudioIsPlaying()) {
        return;
    }
    if (soundType == SoundType::Music) {
        maxVolume *= 1.0f - speech->musicDucking;
    } else if (soundType == SoundType::SFX) {
        maxVolume *= 1.0f - speech->sfxDucking;
    }
}

void Sound::SetSmoothVolume() {
    if (Platform::Math::Approximately(smoothVolume, maxVolume)) {
        return;
    }
    if (smoothUpdateSpeed <= 0.0f) {
        smoothVolume = maxVolume;
        return;
    }
    const Platform::Time& time = Platform::Runtime::Current().time;
    float t = gameIsPaused ? time.fixedDeltaTime : time.deltaTime * smoothUpdateSpeed;
    // Each call closes a share of the remaining gap, so the change is quick at first and then
    // slows. Outside a pause, a speed of 20 and a frame of 0.016 s give 0.32: from 1.0 toward 0.5
    // the next value is 0.84.
    smoothVolume = Platform::Math::Lerp(smoothVolume, maxVolume, t);
}

void Sound::SetVolume(float volume) {
    if (MixerGroupsApplyVolumes()) {
        volume = 1.0f;
    }
    // Stored for each type, but `SetMaxVolume` reads it back just for Other; for the rest the
    // option volume takes over again at the next recompute.
    otherVolume = volume;
    maxVolume = relativeVolume * volume;
    SetFinalVolume();
}

void Sound::ChangeRelativeVolume(float newRelativeVolume, float changeTime) {
    // An immediate change also drops a timed one in progress, which would otherwise overwrite the
    // new value on the next update.
    if (changeTime <= 0.0f) {
        relativeChangeTime = 0.0f;
        relativeVolume = newRelativeVolume;
        SetMaxVolume();
        return;
    }
    targetRelativeVolume = newRelativeVolume;
    relativeChangeTime = changeTime;
    originalRelativeChangeTime = changeTime;
    // A timed change starts from the current value, so one that interrupts another carries on from
    // the level reached. `_Update` does the actual moving.
    originalRelativeVolume = relativeVolume;
}

void Sound::EndOld(SoundType type, const Sound* ignoreSound) {
    // A sound already fading out keeps its own fade instead of having it restarted at 0.1 s.
    if (soundType == type && this != ignoreSound && IsPlaying() && !IsFadingOut()) {
        FadeOut(0.1f);
    }
}

void Sound::TryDestroy() {
    if (!surviveSceneChange || IsSoundtrack()) {
        return;
    }
    AudioSource* source = audioSource();
    // The whole object goes, so a sound attached to a player stays even when silent.
    if ((source && source->IsPlaying()) || HasPlayer(Owner())) {
        return;
    }
    TovelDebug::Log("Deleting Sound object '" + Owner().name + "' as it is not currently playing any sound.");
    // Destroys the object that holds this component, so nothing may touch `this` afterwards; the
    // log line reads the name first.
    Platform::DestroyNow(&Owner());
}

// Takes the data by value and hands it back, so fields the caller filled in, such as `objectID`,
// are kept.
SoundData Sound::GetSaveData(SoundData soundData) {
    AudioSource* source = audioSource();
    // Uses the pause-aware check, so a sound frozen partway by the pause is saved as playing and
    // resumes on load.
    soundData.isPlaying = IsPlaying();
    soundData.isLooping = source && source->loop;
    soundData.samplePoint = source ? source->TimeSamples() : 0;
    soundData.relativeVolume = relativeVolume;
    soundData.maxVolume = maxVolume;
    soundData.smoothVolume = smoothVolume;
    soundData.fadeTime = fadeTime;
    soundData.originalFadeTime = originalFadeTime;
    soundData.fadeType = static_cast<int>(fadeType);
    soundData.otherVolume = otherVolume;
    soundData.originalRelativeVolume = originalRelativeVolume;
    soundData.targetRelativeVolume = targetRelativeVolume;
    soundData.relativeChangeTime = relativeChangeTime;
    soundData.originalRelativeChangeTime = originalRelativeChangeTime;
    // Without a clip, `clipID` stays as the caller passed it.
    if (source && source->clip) {
        soundData.clipID = AssetLoader::GetAssetInstanceID(source->clip.Get());
    }
    return soundData;
}

// Resumes whatever clip the source holds; `clipID` is not read here, so the clip has to be in
// place before the call.
void Sound::LoadData(const SoundData& soundData) {
    if (!audioSource()) {
        return;
    }
    if (soundData.isPlaying) {
        PlayAtPoint(soundData.isLooping, soundData.samplePoint);
    } else {
        Stop();
    }
    // After the play step, which would otherwise reset a saved fade.
    relativeVolume = soundData.relativeVolume;
    maxVolume = soundData.maxVolume;
    smoothVolume = soundData.smoothVolume;
    fadeTime = soundData.fadeTime;
    originalFadeTime = soundData.originalFadeTime;
    fadeType = static_cast<FadeType>(soundData.fadeType);
    otherVolume = soundData.otherVolume;
    originalRelativeVolume = soundData.originalRelativeVolume;
    targetRelativeVolume = soundData.targetRelativeVolume;
    relativeChangeTime = soundData.relativeChangeTime;
    originalRelativeChangeTime = soundData.originalRelativeChangeTime;
}

float Sound::SoundDeltaTime() {
    const Platform::Time& time = Platform::Runtime::Current().time;
    if (!gameIsPaused) {
        return time.deltaTime;
    }
    // The negative value marks a frozen sound, because 0 is a valid frame time. A sound that plays
    // through the pause uses the unscaled clock, which a changed time scale does not affect.
    return playWhilePaused ? time.unscaledDeltaTime : -1.0f;
}

void Sound::_Update() {
    AudioSource* source = audioSource();
    if (!source) {
        return;
    }
    float dt = SoundDeltaTime();
    if (dt < 0.0f) {
        return;
    }
    if (relativeChangeTime > 0.0f) {
        relativeChangeTime -= dt;
        if (relativeChangeTime > 0.0f) {
            float p = (originalRelativeChangeTime - relativeChangeTime) / originalRelativeChangeTime;
            // With 4 s in total and 1 s left, `p` is 0.75, so a change from 0.2 to 1.0 stands at
            // 0.05 + 0.75 = 0.8.
            relativeVolume = (1.0f - p) * originalRelativeVolume + p * targetRelativeVolume;
        } else {
            relativeVolume = targetRelativeVolume;
        }
        // Recomputed before the fade below, which takes its peak from `maxVolume`.
        SetMaxVolume();
    }
    if (fadeTime > 0.0f && source->IsPlaying()) {
        // A fade follows the target directly, without easing, since its own ramp already shapes
        // the volume.
        smoothVolume = maxVolume;
        fadeTime -= dt;
        // `p` is the share of the fade that is over: with 2 s in total and 0.5 s left it is 0.75,
        // so a fade-out plays at a quarter of the target and a fade-in at three quarters.
        float p = (originalFadeTime - fadeTime) / originalFadeTime;
        // A fade whose time lands exactly on 0 is over too; otherwise a fade-out would never stop.
        bool done = p > 1.0f || fadeTime <= 0.0f;
        if (fadeType == FadeType::fadeOut) {
            if (done) {
                source->volume = 0.0f;
                // `Stop` also sets `fadeTime` to 0, so the next update takes the ordinary path and
                // restores the source's volume for later use.
                Stop();
            } else {
                source->volume = (1.0f - p) * smoothVolume;
            }
        } else if (done) {
            source->volume = smoothVolume;
            fadeTime = 0.0f;
        } else {
            source->volume = p * smoothVolume;
        }
        SetSmoothVolume();
        return;
    }
    SetSmoothVolume();
    source->volume = smoothVolume;
}

void Sound::OnEnable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Register(this);
        // Read directly because a sound enabled during a pause has missed the state event that
        // would have told it.
        gameIsPaused = handler->IsPaused();
    }
    EventManager::OnInitialiseScene->Subscribe(this, &Sound::OnInitialiseScene);
    EventManager::OnChangeVolume->Subscribe(this, &Sound::OnChangeVolume);
    EventManager::OnEnterGameState->Subscribe(this, &Sound::OnEnterGameState);
}

void Sound::OnFirstFrame() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        // Covers a sound enabled before the state handler existed. If it did exist, the same sound
        // is registered a second time, so `Register` has to cope with that.
        handler->Register(this);
    }
}

void Sound::OnDisable() {
    if (StateHandler* handler = KickStarter::stateHandler()) {
        handler->Unregister(this);
    }
    // Must mirror the subscriptions in `OnEnable`, or a disabled sound would still receive these
    // events.
    EventManager::OnInitialiseScene->Unsubscribe(this, &Sound::OnInitialiseScene);
    EventManager::OnChangeVolume->Unsubscribe(this, &Sound::OnChangeVolume);
    EventManager::OnEnterGameState->Unsubscribe(this, &Sound::OnEnterGameState);
}

void Sound::OnEnterGameState(GameState state) {
    gameIsPaused = state == GameState::Paused;
}

// The volume passed in goes unused; `SetMaxVolume` reads the current value from the options.
void Sound::OnChangeVolume(SoundType type, float) {
    if (type != soundType) {
        return;
    }
    AudioSource* source = audioSource();
    if (!source) {
        TovelDebug::LogWarning("Sound object " + Owner().name + " has no AudioSource component.");
        return;
    }
    source->ignoreListenerPause = playWhilePaused;
    if (source->playOnAwake && source->clip) {
        FadeIn(0.5f, source->loop, 0);
    } else {
        SetMaxVolume();
    }
    // Snaps the level so that a changed option is not eased in; `_Update` then writes it to the
    // source.
    smoothVolume = maxVolume;
}

void Sound::OnInitialiseScene() {
    if (surviveSceneChange) {
        if (Owner().Parent()) {
            // Made a root object before it is kept across loads, so that its life no longer
            // depends on a parent in the scene.
            Owner().SetParent(nullptr);
        }
        Platform::Runtime::Current().Scenes().KeepAcrossLoads(Owner());
    }
    if (AudioSource* source = audioSource()) {
        source->playOnAwake = false;
        source->ignoreListenerPause = playWhilePaused;
    }
    RemoveDuplicates();
}

void Sound::RemoveDuplicates() {
    auto* identity = GetComponent<ConstantID>();
    StateHandler* handler = KickStarter::stateHandler();
    SceneChanger* changer = KickStarter::sceneChanger();
    // A constant ID of 0 counts as no ID; otherwise unrelated sounds without one would be taken
    // for duplicates of each other.
    if (!identity || identity->constantID == 0 || !handler || !changer || HasPlayer(Owner())) {
        return;
    }
    // Every sound of the group takes this step, so all must agree on the one that stays: the sound that
    // came through the scene change, else the one registered first.
    std::vector<Sound*> group;
    handler->Sounds().ForEach([&](Sound& other) {
        auto* otherID = other.GetComponent<ConstantID>();
        if (otherID && otherID->constantID == identity->constantID && !HasPlayer(other.Owner())) {
            group.push_back(&other);
        }
    });
    if (group.size() < 2) {
        return;
    }
    // Say A, B and C share an ID and only B is in the persistent scene: the keeper starts as A,
    // becomes B, and A and C are scheduled. With none persistent, A stays.
    Sound* keeper = group.front();
    for (Sound* member : group) {
        Platform::Scene* scene = member->GetScene();
        if (scene && scene->IsPersistent()) {
            keeper = member;
            break;
        }
    }
    for (Sound* member : group) {
        if (member != keeper) {
            changer->ScheduleForDeletion(member->OwnerPointer());
        }
    }
}

} // namespace Tovel
