#pragma once
/// Scripts play music and ambience tracks and change a sound's volume.

#include "actions/action.h"

namespace Tovel {

class Sound;
class Soundtrack;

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

} // namespace Tovel
