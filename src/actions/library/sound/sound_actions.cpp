#include "actions/library/sound/sound_actions.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/sound.h"
#include "interface/sound/music.h"

namespace Tovel {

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
    StateHandler* handler = KickStarter::stateHandler();
    return handler ? handler->GetMusicEngine() : nullptr;
}

Soundtrack* ActionAmbience::Player() const {
    StateHandler* handler = KickStarter::stateHandler();
    return handler ? handler->GetAmbienceEngine() : nullptr;
}

void ActionSoundtrack::AssignValues(const Parameters* parameters) {
    runtimeTrackID = Assign::Integer(parameters, trackIDParameterID, trackID);
    runtimeFadeTime = Assign::Float(parameters, fadeTimeParameterID, fadeTime);
    player = Player();
}

bool ActionSoundtrack::IsWaitable() const {
    return !loop && !isQueued && (musicAction == MusicAction::Play || musicAction == MusicAction::Crossfade);
}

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
    if (waitingOnCompletion && soundtrack->GetCurrentTrackID() == runtimeTrackID && soundtrack->IsPlaying()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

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

} // namespace Tovel
