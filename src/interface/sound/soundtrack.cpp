/*
 * Runs a player whose queue front is the track being played or faded towards. Play and Crossfade
 * go through HandlePlay, which appends to the queue or replaces it and starts the clip at once,
 * over a crossfade tail, or after a fade-out. _Update then drives everything in time: it steps the
 * tails, counts down a delayed start, lets QueueStep move the queue on, and reports when playing
 * has ceased. Stopping copies the queue and position aside for ResumeLastQueue, while
 * oldSoundtrackSamples holds positions by track for resuming. Positions have to be read before the
 * queue or the source's clip changes, since both are checked when reading.
 */
#include "interface/sound/soundtrack.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace Tovel {

using Platform::AudioSource;

void MusicStorage::Describe(Platform::Type<MusicStorage>& type) {
    FIELDS(type, ID, audioClip, relativeVolume, overrideMixerGroup);
}

// A single pass in list order, moving the candidate past each ID it meets. With IDs 0, 1, 3 it
// goes 0, 1, 2 and stays at 2, because 3 is not equal to 2, so the gap is filled. An empty list
// gives 0.
int MusicStorage::NextID(const std::vector<MusicStorage>& storages) {
    int candidate = 0;
    for (const MusicStorage& storage : storages) {
        if (storage.ID == candidate) {
            candidate = storage.ID + 1;
        }
    }
    return candidate;
}

// The initialisers read the parameters, not the members of the same names. A crossfade asked for
// with a fadeTime of 0 is stored as a plain change, so isCrossfade implies a fadeTime above 0.
QueuedSoundtrack::QueuedSoundtrack(int trackID, bool trackLoop, float fadeTime, bool isCrossfade,
                                   bool doResume, int newTimeSamples, float loopingOverlapTime)
    : trackID(trackID), trackLoop(trackLoop), fadeTime(fadeTime), isCrossfade(fadeTime > 0.0f && isCrossfade),
      doResume(doResume), newTimeSamples(newTimeSamples), loopingOverlapTime(loopingOverlapTime) {}

QueuedSoundtrack QueuedSoundtrack::ForLastQueue() const {
    return {trackID, trackLoop, fadeTime, isCrossfade, false, 0, loopingOverlapTime};
}

void Soundtrack::Describe(Platform::Type<Soundtrack>& type) {
    FIELDS(type, lastTimeSamples, delayTime, delayAudioID, delayFadeTime, delayLoop,
           delayResumeIfPlayedBefore, delayNewTrackTimeSamples, wasPlayingLastFrame, timeSamplesBackup);
}
DEFINE_TYPE(Soundtrack)

float Soundtrack::Play(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore,
                       int newTrackTimeSamples, float loopingOverlapTime) {
    return HandlePlay(trackID, loop, isQueued, fadeTime, false, resumeIfPlayedBefore, newTrackTimeSamples,
                      loopingOverlapTime);
}

float Soundtrack::Crossfade(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore,
                            int newTrackTimeSamples, float loopingOverlapTime) {
    return HandlePlay(trackID, loop, isQueued, fadeTime, true, resumeIfPlayedBefore, newTrackTimeSamples,
                      loopingOverlapTime);
}

// The pointer leads into the list itself and holds only as long as that vector is not changed. If
// an ID occurs twice, the first entry wins.
const MusicStorage* Soundtrack::GetSoundtrack(int ID) const {
    const std::vector<MusicStorage>* storages = Storages();
    if (!storages) {
        return nullptr;
    }
    auto found =
        std::find_if(storages->begin(), storages->end(), [ID](const MusicStorage& s) { return s.ID == ID; });
    return found == storages->end() ? nullptr : &*found;
}

const MusicStorage* Soundtrack::PlayableTrack(int trackID) const {
    const MusicStorage* track = GetSoundtrack(trackID);
    return track && track->audioClip ? track : nullptr;
}

float Soundtrack::HandlePlay(int trackID, bool loop, bool isQueued, float fadeTime, bool isCrossfade,
                             bool resumeIfPlayedBefore, int newTrackTimeSamples, float loopingOverlapTime) {
    const MusicStorage* track = PlayableTrack(trackID);
    if (!track) {
        TovelDebug::LogWarning("Cannot play " + Owner().name + " - no AudioClip assigned to track " +
                               Platform::Text::FormatInt(trackID) + "!");
        return 0.0f;
    }
    // Queuing only applies behind a current track. With an empty queue a queued request falls
    // through and starts like any other, and its fade is used right away.
    if (isQueued && !queuedSoundtrack.empty()) {
        queuedSoundtrack.emplace_back(trackID, loop, fadeTime, isCrossfade, resumeIfPlayedBefore,
                                      newTrackTimeSamples, loopingOverlapTime);
        return 0.0f;
    }
    // Asking for the track that is already current never restarts it. Only a resuming request has
    // an effect, which is to change the looping of both the source and the queue entry, so that
    // the two stay in step.
    if (!queuedSoundtrack.empty() && queuedSoundtrack.front().trackID == trackID) {
        if (resumeIfPlayedBefore) {
            if (AudioSource* source = audioSource()) {
                source->loop = loop;
            }
            queuedSoundtrack.front().trackLoop = loop;
        }
        return 0.0f;
    }
    EndOthers();
    bool hadCurrent = !queuedSoundtrack.empty();
    if (hadCurrent) {
        // Must run before the queue is cleared and the clip replaced: it looks up entry 0 and
        // compares its clip with the one in the source.
        StoreSoundtrackSampleByIndex(0);
    }
    int start = resumeIfPlayedBefore ? GetSoundtrackSample(trackID) : newTrackTimeSamples;
    queuedSoundtrack.clear();
    // Only a looping track with an overlap keeps its fadeTime and loopingOverlapTime. QueueStep
    // later uses the overlap to restart it over its own tail. Other tracks get zeros, as their
    // opening fade is carried out below and not from the entry.
    if (loopingOverlapTime > 0.0f && loop) {
        queuedSoundtrack.emplace_back(trackID, true, fadeTime, false, false, 0, loopingOverlapTime);
    } else {
        queuedSoundtrack.emplace_back(trackID, loop, 0.0f, false, false, 0, 0.0f);
    }
    // A start still pending from an earlier request would otherwise replace this track when it comes due.
    delayAudioID = -1;
    // Raised once the queue names the new track, so a listener that calls GetCurrentTrackID gets
    // the new ID, although the clip has not been started yet.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPlaySoundtrack(trackID, IsMusic(), loop, fadeTime, start);
    }
    Platform::AudioClipAsset* clip = track->audioClip.Get();
    if (hadCurrent) {
        if (fadeTime <= 0.0f) {
            Stop();
            SetupAudioSourceForSoundtrack(*track);
            Sound::Play(clip, loop, start);
            return 0.0f;
        }
        if (isCrossfade) {
            // The tail is made from the source while that still holds the old clip. Putting the
            // new clip in first would leave nothing of the old track to fade out.
            CreateNewCrossfade(fadeTime);
            SetupAudioSourceForSoundtrack(*track);
            UseClip(clip);
            FadeIn(fadeTime, loop, start);
            return fadeTime;
        }
        return FadeOutThenIn(*track, fadeTime, loop, resumeIfPlayedBefore, start);
    }
    SetupAudioSourceForSoundtrack(*track);
    if (fadeTime > 0.0f) {
        UseClip(clip);
        FadeIn(fadeTime, loop, start);
        return fadeTime;
    }
    if (gameIsPaused) {
        Sound::Play(clip, loop, start);
        return 0.0f;
    }
    // Outside a pause, even a start with no fade goes through FadeIn, over a thousandth of a
    // second, and that time is returned. A caller therefore can't take a result above 0 to mean
    // that a fade was requested.
    UseClip(clip);
    FadeIn(0.001f, loop, start);
    return 0.001f;
}

void Soundtrack::UseClip(Platform::AudioClipAsset* clip) {
    if (AudioSource* source = audioSource()) {
        source->clip = clip;
    }
}

// Starts the fade-out and records the rest for AfterDelay, which _Update calls once delayTime has
// run down. The result covers both halves: a fadeTime of 1.5 gives 3 seconds. Meanwhile the queue
// already names the incoming track though the source still holds the old clip, and a delayAudioID
// of 0 or more keeps QueueStep from acting.
float Soundtrack::FadeOutThenIn(const MusicStorage& track, float fadeTime, bool loop, bool resume,
                                int start) {
    FadeOut(fadeTime);
    delayTime = fadeTime;
    delayAudioID = track.ID;
    delayFadeTime = fadeTime;
    delayLoop = loop;
    delayResumeIfPlayedBefore = resume;
    delayNewTrackTimeSamples = start;
    return 2.0f * fadeTime;
}

void Soundtrack::AfterDelay() {
    delayTime = 0.0f;
    // The track is looked up again by ID, as time has passed since the request. If it can't be
    // played, nothing starts, but delayAudioID is still reset below so that QueueStep is released
    // and can drop the entry once the player is silent.
    if (const MusicStorage* track = PlayableTrack(delayAudioID)) {
        int start = delayResumeIfPlayedBefore ? GetSoundtrackSample(delayAudioID) : delayNewTrackTimeSamples;
        UseClip(track->audioClip.Get());
        SetupAudioSourceForSoundtrack(*track);
        FadeIn(delayFadeTime, delayLoop, start);
    }
    delayAudioID = -1;
}

int Soundtrack::GetCurrentTrackID() const {
    return queuedSoundtrack.empty() ? -1 : queuedSoundtrack.front().trackID;
}

// A finished tail may leave an empty reference in the list until _Update erases it, so each one is
// tested instead of the list's size.
bool Soundtrack::IsCrossfading() const {
    return std::any_of(crossfades.begin(), crossfades.end(),
                       [](const auto& crossfade) { return bool(crossfade); });
}

// Stores a position for another track, to be used when it is next played with resuming. At sample
// 44100 an offset of -50000 would give -5900, which is held at 0.
void Soundtrack::SyncTrackWithCurrent(int trackID, int sampleOffset) {
    AudioSource* source = audioSource();
    int position = source ? source->TimeSamples() : 0;
    SetSoundtrackSample(trackID, std::max(0, position + sampleOffset));
}

// Lasts until the next SetupAudioSourceForSoundtrack, which puts the track's own relativeVolume
// back.
void Soundtrack::SetRelativeVolume(float value) {
    relativeVolume = value;
    SetMaxVolume();
}

// 0 stands both for a track without a remembered position and for one remembered at its start;
// either way it plays from the beginning.
int Soundtrack::GetSoundtrackSample(int trackID) const {
    for (const SoundtrackSample& sample : oldSoundtrackSamples) {
        if (sample.trackID == trackID) {
            return sample.timeSample;
        }
    }
    return 0;
}

void Soundtrack::SetSoundtrackSample(int trackID, int timeSample) {
    // Removing the old entry first matters because GetSoundtrackSample returns the first match: a
    // second entry appended for the same track would never be read.
    ClearSoundtrackSample(trackID);
    oldSoundtrackSamples.push_back({trackID, timeSample});
}

void Soundtrack::ClearSoundtrackSample(int trackID) {
    auto found =
        std::find_if(oldSoundtrackSamples.begin(), oldSoundtrackSamples.end(),
                     [trackID](const SoundtrackSample& sample) { return sample.trackID == trackID; });
    if (found != oldSoundtrackSamples.end()) {
        oldSoundtrackSamples.erase(found);
    }
}

void Soundtrack::StoreSoundtrackSampleByIndex(size_t index) {
    if (index >= queuedSoundtrack.size()) {
        return;
    }
    int trackID = queuedSoundtrack[index].trackID;
    const MusicStorage* track = PlayableTrack(trackID);
    AudioSource* source = audioSource();
    // The clip check guards the time of a fade-out before a fade-in, when the queue names the new
    // track but the source still plays the old clip. Without it the old clip's position would be
    // stored under the new track's ID.
    if (track && source && source->clip.Get() == track->audioClip.Get() && IsPlaying()) {
        SetSoundtrackSample(trackID, source->TimeSamples());
    }
}

int Soundtrack::CurrentTrackPosition() {
    if (queuedSoundtrack.empty()) {
        return 0;
    }
    const MusicStorage* track = PlayableTrack(queuedSoundtrack.front().trackID);
    AudioSource* source = audioSource();
    if (track && source && source->clip.Get() == track->audioClip.Get() && IsPlaying()) {
        return source->TimeSamples();
    }
    return 0;
}

// The track's own mixer group comes first, then the one for the sound type. If neither applies,
// the source keeps the group it had. The relative volume is taken over even when there is no
// source.
void Soundtrack::SetupAudioSourceForSoundtrack(const MusicStorage& track) {
    if (AudioSource* source = audioSource()) {
        SettingsManager* settings = KickStarter::settingsManager();
        if (track.overrideMixerGroup) {
            track.overrideMixerGroup.AssignTo(*source);
        } else if (settings && soundType == SoundType::SFX) {
            settings->sfxMixerGroup.AssignTo(*source);
        } else if (settings && soundType == SoundType::Music) {
            settings->musicMixerGroup.AssignTo(*source);
        }
    }
    relativeVolume = track.relativeVolume;
    SetMaxVolume();
}

void Soundtrack::EndOthers() {
    if (!EndsOthers()) {
        return;
    }
    for (Sound* sound : Platform::Runtime::Current().FindComponents<Sound>()) {
        sound->EndOld(soundType, this);
    }
}

void Soundtrack::CreateNewCrossfade(float fadeTime) {
    if (MusicCrossfade* crossfade = MusicCrossfade::FadeOut(this, audioSource(), fadeTime)) {
        crossfades.emplace_back(crossfade);
    }
}

float Soundtrack::StopAll(float fadeTime, bool storeCurrentIndex) {
    // Leaves early only when there is nothing to end: no entry, a source that is silent, and no
    // live tail. In that case no stop event is raised and the last queue is kept.
    if (queuedSoundtrack.empty() && audioSource() && !IsPlaying() && !IsCrossfading()) {
        return 0.0f;
    }
    return ForceStopAll(fadeTime, storeCurrentIndex);
}

float Soundtrack::ForceStopAll(float fadeTime, bool storeCurrentIndex) {
    // An immediate stop silences the tails as well. With a fade they are left to run out under
    // _Update.
    if (fadeTime <= 0.0f) {
        for (const auto& crossfade : crossfades) {
            if (crossfade) {
                crossfade->Stop();
            }
        }
    }
    // Has to precede ClearSoundtrackQueue, after which there is no entry 0 to take a position
    // from.
    if (storeCurrentIndex) {
        StoreSoundtrackSampleByIndex(0);
    }
    delayAudioID = -1;
    ClearSoundtrackQueue();
    // Keeps _Update from raising a second stop event on the next frame after an immediate stop,
    // which is reported just below.
    wasPlayingLastFrame = false;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnStopSoundtrack(IsMusic(), fadeTime);
    }
    if (fadeTime <= 0.0f || !IsPlaying()) {
        Stop();
        return 0.0f;
    }
    FadeOut(fadeTime);
    return fadeTime;
}

void Soundtrack::ClearSoundtrackQueue() {
    // The position is read while the queue still has its front entry; after the clear it would be
    // 0. Calling this with an empty queue also empties the last queue and sets lastTimeSamples to
    // 0.
    lastTimeSamples = CurrentTrackPosition();
    lastQueuedSoundtrack.clear();
    for (const QueuedSoundtrack& entry : queuedSoundtrack) {
        lastQueuedSoundtrack.push_back(entry.ForLastQueue());
    }
    queuedSoundtrack.clear();
}

float Soundtrack::ResumeLastQueue(float fadeTime, bool playFromStart) {
    if (lastQueuedSoundtrack.empty()) {
        TovelDebug::LogWarning("Can't resume track - nothing in the queue!");
        return 0.0f;
    }
    if (!queuedSoundtrack.empty()) {
        TovelDebug::LogWarning("Can't resume last stopped track, as a track is already playing.");
        return 0.0f;
    }
    // Copied and not moved, so the last queue stays available after it has been resumed.
    for (const QueuedSoundtrack& entry : lastQueuedSoundtrack) {
        queuedSoundtrack.push_back(entry.ForLastQueue());
    }
    Resume(playFromStart ? 0 : lastTimeSamples, fadeTime);
    return fadeTime;
}

void Soundtrack::Resume(int timeSamples, float fadeTime) {
    if (queuedSoundtrack.empty()) {
        return;
    }
    const QueuedSoundtrack& current = queuedSoundtrack.front();
    const MusicStorage* track = PlayableTrack(current.trackID);
    if (!track || !audioSource()) {
        return;
    }
    bool loop = current.trackLoop;
    UseClip(track->audioClip.Get());
    SetupAudioSourceForSoundtrack(*track);
    PlayAtPoint(loop, timeSamples);
    if (fadeTime > 0.0f) {
        FadeIn(fadeTime, loop, timeSamples);
    }
}

// For a clip of 10 seconds and 441000 samples, 2 seconds before the end is 0.8 * 441000 = 352800.
// When `seconds` exceeds the length the result is negative, which QueueStep treats like -1. The
// length check also prevents a division by zero. The caller must have made sure that there is a
// source.
int Soundtrack::Threshold(float seconds) {
    Platform::AudioClipAsset* clip = audioSource()->clip.Get();
    float length = clip ? clip->Length() : 0.0f;
    if (length <= 0.0f) {
        return -1;
    }
    int samples = clip->Clip()->Samples();
    return static_cast<int>((length - seconds) / length * static_cast<float>(samples));
}

void Soundtrack::QueueStep() {
    if (queuedSoundtrack.empty() || delayAudioID >= 0 || !audioSource()) {
        return;
    }
    AudioSource* source = audioSource();
    // Silence here means that the current track has ended, as pending delays were ruled out above.
    // Its remembered position is dropped, so resuming it later begins at 0. If the next track
    // can't be played it stays in front, still silent, and is removed the same way on the next
    // step.
    if (!IsPlaying()) {
        ClearSoundtrackSample(queuedSoundtrack.front().trackID);
        queuedSoundtrack.erase(queuedSoundtrack.begin());
        if (queuedSoundtrack.empty()) {
            return;
        }
        const QueuedSoundtrack& next = queuedSoundtrack.front();
        if (const MusicStorage* track = PlayableTrack(next.trackID)) {
            int start = next.doResume ? GetSoundtrackSample(next.trackID) : next.newTimeSamples;
            SetupAudioSourceForSoundtrack(*track);
            Sound::Play(track->audioClip.Get(), next.trackLoop, start);
        }
        return;
    }
    if (queuedSoundtrack.size() >= 2 && queuedSoundtrack[1].fadeTime > 0.0f) {
        // A copy, because the erase below shifts the entries and a reference would no longer refer
        // to this one.
        QueuedSoundtrack next = queuedSoundtrack[1];
        int threshold = Threshold(next.fadeTime);
        if (threshold < 0 || source->TimeSamples() <= threshold) {
            return;
        }
        // Read before the clear on the next line, which would lose the position if the same track
        // stands twice in a row.
        int start = next.doResume ? GetSoundtrackSample(next.trackID) : next.newTimeSamples;
        ClearSoundtrackSample(queuedSoundtrack.front().trackID);
        queuedSoundtrack.erase(queuedSoundtrack.begin());
        const MusicStorage* track = PlayableTrack(next.trackID);
        if (!track) {
            // Passed over, as when the track's turn comes at the end of the one before.
            return;
        }
        if (next.isCrossfade) {
            CreateNewCrossfade(next.fadeTime);
            source->clip = track->audioClip;
            SetupAudioSourceForSoundtrack(*track);
            FadeIn(next.fadeTime, next.trackLoop, start);
        } else {
            // Hands on newTimeSamples and not `start`, since AfterDelay looks up a resumed
            // position for itself when the delay ends.
            FadeOutThenIn(*track, next.fadeTime, next.trackLoop, next.doResume, next.newTimeSamples);
        }
        return;
    }
    const QueuedSoundtrack& only = queuedSoundtrack.front();
    // With a 60 second clip and an overlap of 3, the restart comes just after 57 seconds: the
    // playing sound becomes a tail and the same clip fades in from 0. That puts the position back
    // below the threshold, so it does not trigger again until the next round. The entry stays in
    // the queue throughout.
    if (queuedSoundtrack.size() == 1 && only.trackLoop && only.loopingOverlapTime > 0.0f) {
        float overlap = only.loopingOverlapTime;
        int threshold = Threshold(overlap);
        if (threshold >= 0 && source->TimeSamples() > threshold) {
            CreateNewCrossfade(overlap);
            FadeIn(overlap, true, 0);
        }
    }
}

void Soundtrack::_Update() {
    const Platform::Time& time = Platform::Runtime::Current().time;
    float dt = time.deltaTime;
    if (gameIsPaused) {
        if (!PlaysWhilePaused()) {
            return;
        }
        // During a pause the delay is counted down by the fixed step in place of deltaTime.
        dt = time.fixedDeltaTime;
    }
    for (size_t i = 0; i < crossfades.size(); ++i) {
        if (MusicCrossfade* crossfade = crossfades[i].Get()) {
            crossfade->_Update();
        }
    }
    std::erase_if(crossfades, [](const auto& crossfade) { return !crossfade; });
    if (delayAudioID >= 0 && delayTime > 0.0f) {
        delayTime -= dt;
        if (delayTime <= 0.0f) {
            AfterDelay();
        }
    }
    // Runs after the delayed start and before IsPlaying is sampled. A track that QueueStep starts
    // in place of an ended one thus counts as playing in this frame, and no stop event is raised
    // between two queued tracks.
    QueueStep();
    Sound::_Update();
    bool playing = IsPlaying();
    if (!playing && wasPlayingLastFrame) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnStopSoundtrack(IsMusic(), 0.0f);
        }
    }
    wasPlayingLastFrame = playing;
}

void Soundtrack::OnEnable() {
    // Paired with the removal in OnDisable; without that the event would go on calling a disabled
    // player.
    EventManager::OnRestartGame->Subscribe(this, &Soundtrack::OnRestartGame);
    Sound::OnEnable();
}

void Soundtrack::OnDisable() {
    EventManager::OnRestartGame->Unsubscribe(this, &Soundtrack::OnRestartGame);
    Sound::OnDisable();
}

// Unlike ClearSoundtrackQueue, this keeps no copy of the queue, so ResumeLastQueue has nothing to
// bring back after a restart.
void Soundtrack::OnRestartGame() {
    queuedSoundtrack.clear();
    lastQueuedSoundtrack.clear();
    oldSoundtrackSamples.clear();
    // Stopped first: a tail left alone would never fade, and a looping one would play for good.
    for (const auto& crossfade : crossfades) {
        if (crossfade) {
            crossfade->Stop();
        }
    }
    crossfades.clear();
}

} // namespace Tovel
