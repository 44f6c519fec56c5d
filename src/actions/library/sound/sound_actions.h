#pragma once
/// Scripts play music, ambience and sounds, play clips once, change a sound's volume, move the mixer to
/// snapshots and change a character's footsteps.

#include "actions/action.h"
#include "interface/sound.h"

#include <vector>

namespace Platform {
class AudioClipAsset;
class AudioMixerAsset;
class AudioSource;
} // namespace Platform

namespace Tovel {

class FootstepSounds;
class Soundtrack;
enum class FootstepSoundType : int;

enum class MusicAction : int { Play, Stop, Crossfade, ResumeLastStopped };

/// Drives one of the two soundtrack players; music and ambience differ only in which.
class ActionSoundtrack : public Action {
    DESCRIBED(ActionSoundtrack, Action)

public:
    using Action::Action;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    /// The change happens at once, without a fade.
    void Skip() override;

    MusicAction musicAction = MusicAction::Play;
    int trackID = 0;
    int trackIDParameterID = -1;
    float fadeTime = 0.0f;
    int fadeTimeParameterID = -1;
    bool loop = false;
    bool isQueued = false;
    bool resumeIfPlayedBefore = false;
    bool resumeFromStart = true;
    bool willWaitComplete = false;
    float loopingOverlapTime = 0.0f;

protected:
    virtual Soundtrack* Player() const = 0;

private:
    float Perform(float time);
    bool IsWaitable() const;

    Platform::Ref<Soundtrack> player;
    int runtimeTrackID = 0;
    float runtimeFadeTime = 0.0f;
    bool waitingOnCompletion = false;
};

class ActionMusic : public ActionSoundtrack {
    DESCRIBED(ActionMusic, ActionSoundtrack)

public:
    ActionMusic()
        : ActionSoundtrack(ActionCategory::Sound, "Play music", "Plays, stops or crossfades music.") {}

protected:
    Soundtrack* Player() const override;
};

class ActionAmbience : public ActionSoundtrack {
    DESCRIBED(ActionAmbience, ActionSoundtrack)

public:
    ActionAmbience()
        : ActionSoundtrack(ActionCategory::Sound, "Play ambience", "Plays, stops or crossfades ambience.") {}

protected:
    Soundtrack* Player() const override;
};

class ActionVolume : public Action {
    DESCRIBED(ActionVolume, Action)

public:
    ActionVolume()
        : Action(ActionCategory::Sound, "Change volume",
                 "Changes a sound's relative volume, at once or over time.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<Sound> soundObject;
    int constantID = 0;
    int parameterID = -1;
    float newRelativeVolume = 1.0f;
    int newRelativeVolumeParameterID = -1;
    float changeTime = 0.0f;
    int changeTimeParameterID = -1;

private:
    Platform::Ref<Sound> runtimeSoundObject;
    float runtimeVolume = 1.0f;
    float runtimeChangeTime = 0.0f;
};

enum class SoundAction : int { Play, FadeIn, FadeOut, Stop };

/// "Play": plays, fades or stops a sound object. A one-off sound holds the list until it ends when
/// the action waits.
class ActionSound : public Action {
    DESCRIBED(ActionSound, Action)

public:
    ActionSound() : Action(ActionCategory::Sound, "Play", "Plays, fades or stops a sound object.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    /// A one-off sound is not played at all; loops, fades out and stops still happen.
    void Skip() override;

    Platform::Ref<Sound> soundObject;
    int constantID = 0;
    int parameterID = -1;
    SoundAction soundAction = SoundAction::Play;
    Platform::Ref<Platform::AudioClipAsset> audioClip;
    int audioClipParameterID = -1;
    float fadeTime = 0.5f;
    bool loop = false;
    bool ignoreIfPlaying = false;
    /// Stop also stops the sounds on child objects.
    bool affectChildren = false;
    bool autoEndOtherMusicWhenPlayed = true;

private:
    float Perform();

    Platform::Ref<Sound> runtimeSound;
    Platform::Ref<Platform::AudioClipAsset> runtimeAudioClip;
};

/// "Play one-shot": plays a clip once, through a source or at a point, at the effects volume.
class ActionSoundShot : public Action {
    DESCRIBED(ActionSoundShot, Action)

public:
    ActionSoundShot()
        : Action(ActionCategory::Sound, "Play one-shot",
                 "Plays a clip once, through a source or at a point.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    Platform::Ref<Platform::AudioClipAsset> audioClip;
    int audioClipParameterID = -1;
    Platform::Ref<Platform::AudioSource> audioSource;
    int audioSourceConstantID = 0;
    int audioSourceParameterID = -1;
    Platform::Ref<Platform::SceneObject> origin;
    int constantID = 0;
    int parameterID = -1;

private:
    Platform::Ref<Platform::AudioClipAsset> runtimeAudioClip;
    Platform::Ref<Platform::AudioSource> runtimeAudioSource;
    Platform::Ref<Platform::SceneObject> runtimeOrigin;
};

/// "Set Mixer snapshot": blends the mixer to one snapshot, or to a weighted mix of several.
class ActionMixerSnapshot : public Action {
    DESCRIBED(ActionMixerSnapshot, Action)

public:
    ActionMixerSnapshot()
        : Action(ActionCategory::Sound, "Set Mixer snapshot",
                 "Blends the mixer to a snapshot, or to a weighted mix of snapshots.") {}
    float Run() override;

    /// 1 for one snapshot; any other value for the weighted mix of `snapshotMixes`.
    int numSnapshots = 1;
    Platform::Ref<Platform::AudioMixerAsset> audioMixer;
    /// The snapshot's name in `audioMixer`.
    std::string snapshot;
    std::vector<SnapshotMix> snapshotMixes;
    float changeTime = 0.1f;
};

/// "Change footsteps": replaces a character's walking or running clips.
class ActionFootstepSounds : public Action {
    DESCRIBED(ActionFootstepSounds, Action)

public:
    ActionFootstepSounds()
        : Action(ActionCategory::Sound, "Change footsteps",
                 "Replaces a character's walking or running footstep clips.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<FootstepSounds> footstepSounds;
    int constantID = 0;
    int parameterID = -1;
    bool isPlayer = false;
    int playerID = -1;
    FootstepSoundType footstepSoundType{};
    std::vector<Platform::Ref<Platform::AudioClipAsset>> newSounds;

private:
    Platform::Ref<FootstepSounds> runtimeFootstepSounds;
};

} // namespace Tovel
