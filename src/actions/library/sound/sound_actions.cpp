/*
 * Carries out the sound steps of an action list: playing, fading and stopping music, ambience and
 * sound objects, changing volume, playing clips once, blending mixer snapshots and swapping
 * footstep clips. Where an action has AssignValues, it must come before Run or Skip, because it
 * resolves parameters and scene references into the runtime fields they read. Run returns the time
 * to wait before it is called again, and zero when there is nothing to wait for. Actions that wait
 * use isRunning to tell the call that starts the work from the later calls that end or prolong the
 * wait.
 */
#include "actions/library/sound/sound_actions.h"

#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "interface/sound.h"
#include "interface/sound/footstep_sounds.h"
#include "interface/sound/music.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/options.h"
#include "world/characters/player.h"

namespace Tovel {

// The authored fields are listed here; the runtime copies are left out, since AssignValues fills
// them in again.
void ActionSoundtrack::Describe(Platform::Type<ActionSoundtrack>& type) {
    FIELDS(type, musicAction, trackID, trackIDParameterID, fadeTime, fadeTimeParameterID, loop, isQueued,
           resumeIfPlayedBefore, resumeFromStart, willWaitComplete, loopingOverlapTime);
}
DEFINE_TYPE(ActionSoundtrack)

void ActionMusic::Describe(Platform::Type<ActionMusic>&) {}
DEFINE_TYPE(ActionMusic)

void ActionAmbience::Describe(Platform::Type<ActionAmbience>&) {}
DEFINE_TYPE(ActionAmbience)

Soundtrack* ActionMusic::Player() const {
    // Without a state handler the result is null, which Run and Skip take as nothing to do.
    StateHandler* handler = KickStarter::stateHandler();
    return handler ? handler->GetMusicEngine() : nullptr;
}

Soundtrack* ActionAmbience::Player() const {
    StateHandler* handler = KickStarter::stateHandler();
    return handler ? handler->GetAmbienceEngine() : nullptr;
}

// The virtual Player() picks the soundtrack, so this one body serves both music and ambience.
void ActionSoundtrack::AssignValues(const Parameters* parameters) {
    runtimeTrackID = Assign::Integer(parameters, trackIDParameterID, trackID);
    runtimeFadeTime = Assign::Float(parameters, fadeTimeParameterID, fadeTime);
    player = Player();
}

// A looping track has no end to wait for, and a queued one need not be the current track yet,
// which is what the completion test in Run looks at.
bool ActionSoundtrack::IsWaitable() const {
    return !loop && !isQueued && (musicAction == MusicAction::Play || musicAction == MusicAction::Crossfade);
}

// The caller must have checked the player, which is used here without a test. The time is an
// argument so that Run can pass the resolved fade and Skip can pass zero. The result is the length
// of the transition, which Run may wait for.
float ActionSoundtrack::Perform(float time) {
    Soundtrack* soundtrack = player.Get();
    switch (musicAction) {
    case MusicAction::Play:
        return soundtrack->Play(runtimeTrackID, loop, isQueued, time, resumeIfPlayedBefore, 0,
                                loopingOverlapTime);
    case MusicAction::Crossfade:
        return soundtrack->Crossfade(runtimeTrackID, loop, isQueued, time, resumeIfPlayedBefore, 0,
                                     loopingOverlapTime);
    case MusicAction::Stop:
        return soundtrack->StopAll(time);
    case MusicAction::ResumeLastStopped:
        return soundtrack->ResumeLastQueue(time, resumeFromStart);
    }
    // Reached only if musicAction holds a value outside the enum.
    return 0.0f;
}

float ActionSoundtrack::Run() {
    Soundtrack* soundtrack = player.Get();
    if (!soundtrack) {
        return 0.0f;
    }
    if (!isRunning) {
        isRunning = true;
        float transition = Perform(runtimeFadeTime);
        // Waiting for the whole track takes precedence over waiting for the fade: with both asked
        // for, the list is held by repeated polling and the transition length is not used.
        waitingOnCompletion = IsWaitable() && willWaitComplete;
        if (waitingOnCompletion) {
            return defaultPauseTime;
        }
        if (transition > 0.0f && willWait) {
            return isQueued ? 0.0f : transition;
        }
        isRunning = false;
        return 0.0f;
    }
    // The ID is tested as well as the playing state, so the wait also ends when another track
    // takes over. With the playing state alone, that other track would go on holding the list.
    if (waitingOnCompletion && soundtrack->GetCurrentTrackID() == runtimeTrackID && soundtrack->IsPlaying()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

// Goes straight to Perform instead of Run, so no wait is begun and isRunning is not touched.
void ActionSoundtrack::Skip() {
    if (player) {
        Perform(0.0f);
    }
}

void ActionVolume::Describe(Platform::Type<ActionVolume>& type) {
    FIELDS(type, soundObject, constantID, parameterID, newRelativeVolume, newRelativeVolumeParameterID,
           changeTime, changeTimeParameterID);
}
DEFINE_TYPE(ActionVolume)

void ActionVolume::AssignValues(const Parameters* parameters) {
    runtimeSoundObject = Assign::File<Sound>(parameters, parameterID, constantID, soundObject.Get());
    runtimeVolume = Assign::Float(parameters, newRelativeVolumeParameterID, newRelativeVolume);
    runtimeChangeTime = Assign::Float(parameters, changeTimeParameterID, changeTime);
}

// The volume is changed on the first call only. With a change time of 2 and waiting on, that call
// returns 2 and the next one just clears the flag and returns 0. The flag is tested before the
// sound, so the wait still ends properly if the sound has gone in the meantime.
float ActionVolume::Run() {
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    Sound* sound = runtimeSoundObject.Get();
    if (!sound) {
        return 0.0f;
    }
    sound->ChangeRelativeVolume(runtimeVolume, runtimeChangeTime);
    if (willWait && runtimeChangeTime > 0.0f) {
        isRunning = true;
        return runtimeChangeTime;
    }
    return 0.0f;
}

// ---- Play ------------------------------------------------------------------------------------------------

void ActionSound::Describe(Platform::Type<ActionSound>& type) {
    FIELDS(type, soundObject, constantID, parameterID, soundAction, audioClip, audioClipParameterID, fadeTime,
           loop, ignoreIfPlaying, affectChildren, autoEndOtherMusicWhenPlayed);
}
DEFINE_TYPE(ActionSound)

void ActionSound::AssignValues(const Parameters* parameters) {
    runtimeAudioClip =
        Assign::Object<Platform::AudioClipAsset>(parameters, audioClipParameterID, audioClip.Get());
    runtimeSound = Assign::File<Sound>(parameters, parameterID, constantID, soundObject.Get());
    // With no sound given or found, the scene's default sound is used; if that is missing too, Run
    // and Skip do nothing.
    if (!runtimeSound) {
        SceneSettings* sceneSettings = KickStarter::sceneSettings();
        runtimeSound = sceneSettings ? sceneSettings->defaultSound.Get() : nullptr;
    }
}

// Needs a sound that the caller has already checked. Returns how long Run should wait before
// looking again, or zero when the action is finished.
float ActionSound::Perform() {
    Sound* sound = runtimeSound.Get();
    Platform::AudioClipAsset* clip = runtimeAudioClip.Get();
    bool starts = soundAction == SoundAction::Play || soundAction == SoundAction::FadeIn;
    if (starts) {
        // With a clip, only that clip counts as already playing, so a sound busy with a different
        // clip is still restarted with the new one. Without a clip, whatever the sound is playing
        // counts.
        if (ignoreIfPlaying && (clip ? sound->IsPlaying(clip) : sound->IsPlaying())) {
            return 0.0f;
        }
        if (clip) {
            // The clip goes onto the source before the sound starts, since neither Play nor FadeIn
            // is handed one.
            if (Platform::AudioSource* source = sound->audioSource()) {
                source->clip = clip;
            }
        }
        if (sound->soundType == SoundType::Music && autoEndOtherMusicWhenPlayed) {
            // The search does not leave out the sound about to start, so that sound is passed
            // along with each call.
            for (Sound* other : Platform::Runtime::Current().FindComponents<Sound>()) {
                other->EndOld(SoundType::Music, sound);
            }
        }
        if (soundAction == SoundAction::Play) {
            sound->Play(loop);
        } else if (fadeTime <= 0.0f) {
            sound->Play();
            return 0.0f;
        } else {
            sound->FadeIn(fadeTime, loop);
        }
        // This is a polling interval, not the length of the clip: Run keeps asking whether the
        // sound is still playing. A loop is never waited for, as it would hold the list for good.
        return !loop && willWait ? defaultPauseTime : 0.0f;
    }
    if (soundAction == SoundAction::FadeOut) {
        // A fade with no length becomes a plain stop, with nothing to wait for.
        if (fadeTime <= 0.0f) {
            sound->Stop();
            return 0.0f;
        }
        sound->FadeOut(fadeTime);
        return willWait ? fadeTime : 0.0f;
    }
    sound->Stop();
    if (affectChildren) {
        // The search begins at the direct children, so the sound's own object, stopped above, is
        // not visited again.
        for (const auto& child : sound->Owner().Children()) {
            for (Sound* childSound : child->GetComponentsInChildren<Sound>()) {
                childSound->Stop();
            }
        }
    }
    return 0.0f;
}

float ActionSound::Run() {
    Sound* sound = runtimeSound.Get();
    if (!sound) {
        return 0.0f;
    }
    if (!isRunning) {
        isRunning = true;
        float wait = Perform();
        // Clearing the flag makes the next run start the sound afresh instead of treating it as a
        // wait in progress.
        if (wait == 0.0f) {
            isRunning = false;
        }
        return wait;
    }
    // A fade out has already waited its full time, so it ends here: with a fade of 0.5 the first
    // call returns 0.5 and the second 0. A started sound is polled until it stops playing.
    if (soundAction != SoundAction::FadeOut && sound->IsPlaying()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

void ActionSound::Skip() {
    if (!runtimeSound) {
        return;
    }
    bool starts = soundAction == SoundAction::Play || soundAction == SoundAction::FadeIn;
    // The wait that Perform returns is dropped. Fades keep their authored length here, unlike
    // those of a skipped soundtrack action.
    if (!starts || loop) {
        Perform();
    }
    isRunning = false;
}

// ---- Play one-shot ----------------------------------------------------------------------------------------

namespace {

/// Plays a clip once from a temporary object at `position`, which goes once the clip is over.
void PlayClipAtPoint(Platform::AudioClipAsset& clip, Platform::Vector3 position, float volume) {
    Platform::SceneObject& object = Platform::SceneObject::Create("One shot audio");
    object.GetTransform().SetPosition(position);
    auto& source = object.AddComponent<Platform::AudioSource>();
    // Playback is started by hand below, once the clip and volume are set.
    source.playOnAwake = false;
    source.spatialBlend = 1.0f;
    source.clip = &clip;
    source.volume = volume;
    source.Play();
    // The delay matches the clip's length; destroying the object sooner would cut the sound off.
    Platform::Destroy(&object, clip.Length());
}

} // namespace

void ActionSoundShot::Describe(Platform::Type<ActionSoundShot>& type) {
    FIELDS(type, audioClip, audioClipParameterID, audioSource, audioSourceConstantID, audioSourceParameterID,
           origin, constantID, parameterID);
}
DEFINE_TYPE(ActionSoundShot)

void ActionSoundShot::AssignValues(const Parameters* parameters) {
    runtimeAudioClip =
        Assign::Object<Platform::AudioClipAsset>(parameters, audioClipParameterID, audioClip.Get());
    runtimeAudioSource = Assign::File<Platform::AudioSource>(parameters, audioSourceParameterID,
                                                             audioSourceConstantID, audioSource.Get());
    runtimeOrigin = Assign::File(parameters, parameterID, constantID, origin.Get());
}

// A given audio source takes precedence, and the origin is then ignored. When waiting, a clip of 3
// seconds makes the first call return 3 and the second return 0 without playing it again.
float ActionSoundShot::Run() {
    Platform::AudioClipAsset* clip = runtimeAudioClip.Get();
    if (!clip) {
        return 0.0f;
    }
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    float volume = Options::GetSFXVolume();
    if (Platform::AudioSource* source = runtimeAudioSource.Get()) {
        source->PlayOneShot(clip, volume);
    } else {
        // Without an origin the clip plays where the camera is, or at the world's origin without one.
        Platform::Vector3 position{0.0f};
        if (Platform::SceneObject* at = runtimeOrigin.Get()) {
            position = at->GetTransform().Position();
        } else if (Platform::Transform* camera = KickStarter::CameraMainTransform()) {
            position = camera->Position();
        }
        PlayClipAtPoint(*clip, position, volume);
    }
    if (willWait) {
        isRunning = true;
        return clip->Length();
    }
    return 0.0f;
}

// Silences a clip that Run may have started at a point. Run keeps no reference to its temporary
// object, so the source is looked up by clip. Clips sent through an assigned source are left to
// finish.
void ActionSoundShot::Skip() {
    Platform::AudioClipAsset* clip = runtimeAudioClip.Get();
    if (!clip || runtimeAudioSource) {
        return;
    }
    for (Platform::AudioSource* source :
         Platform::Runtime::Current().FindComponents<Platform::AudioSource>()) {
        // Sources that share their object with a Sound are passed over, as the temporary object
        // never has one.
        if (source->clip.Get() == clip && source->IsPlaying() && !source->Owner().GetComponent<Sound>()) {
            source->Stop();
        }
    }
}

// ---- Set Mixer snapshot -----------------------------------------------------------------------------------

void ActionMixerSnapshot::Describe(Platform::Type<ActionMixerSnapshot>& type) {
    FIELDS(type, numSnapshots, audioMixer, snapshot, snapshotMixes, changeTime);
}
DEFINE_TYPE(ActionMixerSnapshot)

float ActionMixerSnapshot::Run() {
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    Platform::AudioMixerAsset* mixer = audioMixer.Get();
    if (numSnapshots == 1) {
        // The tests run in order, so the transition is tried only with a mixer and a name; a
        // transition that reports failure gives the same warning.
        if (!mixer || snapshot.empty() || !mixer->TransitionTo(snapshot, changeTime)) {
            LogWarning("No Audio Mixer Snapshot assigned.");
        }
    } else if (mixer) {
        // The two lists are filled in step, so that each weight keeps the index of its snapshot.
        // Of three entries with the second left empty, two targets and two weights remain.
        std::vector<const Platform::MixerSnapshot*> targets;
        std::vector<float> weights;
        for (const SnapshotMix& mix : snapshotMixes) {
            // An entry left empty, or naming no snapshot of the mixer, is passed over.
            std::shared_ptr<Platform::MixerSnapshot> found =
                mix.snapshot.empty() ? nullptr : mixer->Mixer().FindSnapshot(mix.snapshot);
            if (found) {
                targets.push_back(found.get());
                weights.push_back(mix.weight);
            }
        }
        if (!targets.empty()) {
            mixer->Mixer().TransitionTo(targets, weights, changeTime);
        }
    }
    if (changeTime > 0.0f && willWait) {
        return changeTime;
    }
    // The flag stays set only while waiting; otherwise the next run would return at once without
    // blending.
    isRunning = false;
    return 0.0f;
}

// ---- Change footsteps -------------------------------------------------------------------------------------

void ActionFootstepSounds::Describe(Platform::Type<ActionFootstepSounds>& type) {
    FIELDS(type, footstepSounds, constantID, parameterID, isPlayer, playerID, footstepSoundType, newSounds);
}
DEFINE_TYPE(ActionFootstepSounds)

void ActionFootstepSounds::AssignValues(const Parameters* parameters) {
    if (isPlayer) {
        Player* player = Assign::PlayerByID(parameters, -1, playerID);
        // Inactive children are searched too, so a footstep object that is switched off is still
        // found.
        runtimeFootstepSounds =
            player ? player->Owner().GetComponentInChildren<FootstepSounds>(Platform::IncludeInactive::Yes)
                   : nullptr;
        return;
    }
    runtimeFootstepSounds =
        Assign::File<FootstepSounds>(parameters, parameterID, constantID, footstepSounds.Get());
}

// The new clips replace the old list as a whole, so an empty list leaves the character without
// clips of that kind. Any type other than Walk goes to the running clips.
float ActionFootstepSounds::Run() {
    FootstepSounds* target = runtimeFootstepSounds.Get();
    if (!target) {
        LogWarning("No FootstepSounds component set.");
        return 0.0f;
    }
    (footstepSoundType == FootstepSoundType::Walk ? target->footstepSounds : target->runSounds) = newSounds;
    return 0.0f;
}

} // namespace Tovel
