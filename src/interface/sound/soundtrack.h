#pragma once
/// A sound that plays numbered tracks from a project-wide list: a play queue whose first entry is the current
/// track, changes by crossfade or by fade-out then fade-in, a track looping over its own tail, remembered
/// positions to resume from, and the queue it last stopped. Music and ambience are the two kinds.

#include "interface/sound.h"
#include "interface/sound/music_crossfade.h"
#include "interface/sound/music_storage.h"

#include <string>
#include <vector>

namespace Platform {
class AudioClipAsset;
}

namespace Tovel {

/// One entry of a play queue.
struct QueuedSoundtrack {
    int trackID = 0;
    bool trackLoop = false;
    /// Seconds that the change to this entry takes from the one before it.
    float fadeTime = 0.0f;
    /// Never set for a change of no time.
    bool isCrossfade = false;
    bool doResume = false;
    int newTimeSamples = 0;
    /// For a looping track alone in the queue: how long before its end it starts again over its tail.
    float loopingOverlapTime = 0.0f;

    QueuedSoundtrack() = default;
    QueuedSoundtrack(int trackID, bool trackLoop, float fadeTime, bool isCrossfade, bool doResume,
                     int newTimeSamples, float loopingOverlapTime);
    /// The copy kept in, or brought back from, the last queue: it neither resumes nor has a start.
    QueuedSoundtrack ForLastQueue() const;
};

/// A remembered position of a track.
struct SoundtrackSample {
    int trackID = 0;
    int timeSample = 0;
};

class Soundtrack : public Sound {
    DESCRIBED(Soundtrack, Sound)

public:
    /// Each returns the seconds the change takes.
    float Play(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore = false,
               int newTrackTimeSamples = 0, float loopingOverlapTime = 0.0f);
    float Crossfade(int trackID, bool loop, bool isQueued, float fadeTime, bool resumeIfPlayedBefore = false,
                    int newTrackTimeSamples = 0, float loopingOverlapTime = 0.0f);
    float StopAll(float fadeTime, bool storeCurrentIndex = true);
    float ResumeLastQueue(float fadeTime, bool playFromStart);

    /// -1 when idle.
    int GetCurrentTrackID() const;
    bool IsCrossfading() const;
    void SyncTrackWithCurrent(int trackID, int sampleOffset);
    void SetRelativeVolume(float value);
    int LastTimeSamples() const { return lastTimeSamples; }
    const MusicStorage* GetSoundtrack(int ID) const;
    int GetSoundtrackSample(int trackID) const;
    void SetSoundtrackSample(int trackID, int timeSample);
    void ClearSoundtrackSample(int trackID);

    /// The save strings of the queue, the last queue and the remembered positions.
    std::string CreateTimesampleString() const;
    std::string CreateLastSoundtrackString() const;
    std::string CreateOldTimesampleString() const;
    /// Captures the position on the main thread before a save is assembled elsewhere.
    void PrepareSaveBeforeThreading() { timeSamplesBackup = CurrentTrackPosition(); }
    int GetTimeSamplesToSave() { return CurrentTrackPosition(); }
    /// Restores from the save strings, crossfading from what plays when the project asks for it.
    void LoadMainData(int timeSamples, const std::string& oldTimeSamples, int lastTimeSamplesValue,
                      const std::string& lastQueueData, const std::string& queueData);

    void _Update() override;

    std::vector<QueuedSoundtrack> queuedSoundtrack;
    std::vector<Platform::Ref<MusicCrossfade>> crossfades;
    std::vector<QueuedSoundtrack> lastQueuedSoundtrack;
    std::vector<SoundtrackSample> oldSoundtrackSamples;
    int lastTimeSamples = 0;
    float delayTime = 0.0f;
    /// -1 when no delayed start is pending.
    int delayAudioID = -1;
    float delayFadeTime = 0.0f;
    bool delayLoop = false;
    bool delayResumeIfPlayedBefore = false;
    int delayNewTrackTimeSamples = 0;
    bool wasPlayingLastFrame = false;
    /// The position captured for a save in progress; -1 when none was captured.
    int timeSamplesBackup = -1;

    // What tells music from ambience.
    virtual bool EndsOthers() const { return false; }
    virtual const std::vector<MusicStorage>* Storages() const { return nullptr; }
    virtual bool IsMusic() const { return false; }
    virtual float LoadFadeTime() const { return 0.0f; }
    virtual bool CrossfadeWhenLoading() const { return false; }
    virtual bool RestartTrackWhenLoading() const { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool IsSoundtrack() const override { return true; }
    /// Whether this player goes on while the game is paused.
    virtual bool PlaysWhilePaused() const { return false; }
    /// The current track's position while its clip plays, else 0.
    int CurrentTrackPosition();
    /// Writes the save strings and positions into a player's fields of the saved game.
    void SaveInto(std::string& queueData, std::string& lastQueueData, int& timeSamples,
                  int& lastTimeSamplesData, std::string& oldTimeSamples);

private:
    float HandlePlay(int trackID, bool loop, bool isQueued, float fadeTime, bool isCrossfade,
                     bool resumeIfPlayedBefore, int newTrackTimeSamples, float loopingOverlapTime);
    /// Puts the clip in the player's source; a player without one is left alone.
    void UseClip(Platform::AudioClipAsset* clip);
    float FadeOutThenIn(const MusicStorage& track, float fadeTime, bool loop, bool resume, int start);
    void AfterDelay();
    void QueueStep();
    void EndOthers();
    void CreateNewCrossfade(float fadeTime);
    void SetupAudioSourceForSoundtrack(const MusicStorage& track);
    void StoreSoundtrackSampleByIndex(size_t index);
    float ForceStopAll(float fadeTime, bool storeCurrentIndex);
    void ClearSoundtrackQueue();
    void Resume(int timeSamples, float fadeTime);
    void OnRestartGame();
    /// A usable track: in the list and with a clip.
    const MusicStorage* PlayableTrack(int trackID) const;
    /// The sample position `seconds` before the end of the playing clip, or -1 when none can be computed.
    int Threshold(float seconds);
};

/// Parses the queue save string; groups of too few pieces are passed over.
std::vector<QueuedSoundtrack> ParseQueueString(const std::string& data);

} // namespace Tovel
