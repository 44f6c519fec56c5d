// What a soundtrack player keeps in a saved game: its queue, its last queue and its remembered positions as
// save strings, and how it takes them back, crossfading from what plays when the project asks for it.

#include "interface/sound/soundtrack.h"

#include "interface/sound/music_crossfade.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/base/strings.h"

namespace Tovel {

namespace {

// Text that is no number counts as 0, so a damaged piece does not stop a load.
int ParseIntOrZero(const std::string& text) {
    return Platform::Text::ParseInt(text).value_or(0);
}

float ParseFloatOrZero(const std::string& text) {
    return Platform::Text::ParseFloat(text).value_or(0.0f);
}

// Entries are joined by "|" and their pieces by ":", in the order ID, loop, fade, crossfade,
// overlap. ParseQueueString reads them by index, so the two must change together. Track 3,
// looping, with a crossfade of 2 seconds and no overlap, has the pieces 3, 1, 2, 1 and 0. doResume
// and newTimeSamples are not written.
std::string QueueString(const std::vector<QueuedSoundtrack>& queue) {
    std::vector<std::string> groups;
    groups.reserve(queue.size());
    for (const QueuedSoundtrack& entry : queue) {
        groups.push_back(
            Platform::Text::Join({Platform::Text::FormatInt(entry.trackID), entry.trackLoop ? "1" : "0",
                                  Platform::Text::FormatFloat(entry.fadeTime), entry.isCrossfade ? "1" : "0",
                                  Platform::Text::FormatFloat(entry.loopingOverlapTime)},
                                 ":"));
    }
    return Platform::Text::Join(groups, "|");
}

} // namespace

std::vector<QueuedSoundtrack> ParseQueueString(const std::string& data) {
    std::vector<QueuedSoundtrack> queue;
    if (data.empty()) {
        return queue;
    }
    for (const std::string& group : Platform::Text::Split(data, '|')) {
        std::vector<std::string> pieces = Platform::Text::Split(group, ':');
        // Four pieces are enough: a group without the fifth is read with an overlap of 0. In
        // "3:1:2:1|7" the first group is kept and the second dropped.
        if (pieces.size() < 4) {
            continue;
        }
        float overlap = pieces.size() >= 5 ? ParseFloatOrZero(pieces[4]) : 0.0f;
        queue.emplace_back(ParseIntOrZero(pieces[0]), ParseIntOrZero(pieces[1]) == 1,
                           ParseFloatOrZero(pieces[2]), ParseIntOrZero(pieces[3]) == 1, false, 0, overlap);
    }
    return queue;
}

std::string Soundtrack::CreateTimesampleString() const {
    return QueueString(queuedSoundtrack);
}

std::string Soundtrack::CreateLastSoundtrackString() const {
    return QueueString(lastQueuedSoundtrack);
}

std::string Soundtrack::CreateOldTimesampleString() const {
    std::vector<std::string> groups;
    groups.reserve(oldSoundtrackSamples.size());
    for (const SoundtrackSample& sample : oldSoundtrackSamples) {
        groups.push_back(Platform::Text::FormatInt(sample.trackID) + ":" +
                         Platform::Text::FormatInt(sample.timeSample));
    }
    return Platform::Text::Join(groups, "|");
}

void Soundtrack::SaveInto(std::string& queueData, std::string& lastQueueData, int& timeSamples,
                          int& lastTimeSamplesData, std::string& oldTimeSamples) {
    queueData = CreateTimesampleString();
    lastQueueData = CreateLastSoundtrackString();
    // A position captured by PrepareSaveBeforeThreading is preferred, as reading a live one goes
    // to the audio source. It is reset at the end, so it serves one save and can't leak into a
    // later one.
    timeSamples = timeSamplesBackup >= 0 ? timeSamplesBackup : GetTimeSamplesToSave();
    lastTimeSamplesData = lastTimeSamples;
    oldTimeSamples = CreateOldTimesampleString();
    timeSamplesBackup = -1;
}

void Soundtrack::LoadMainData(int timeSamples, const std::string& oldTimeSamples, int lastTimeSamplesValue,
                              const std::string& lastQueueData, const std::string& queueData) {
    float loadFade = LoadFadeTime();
    bool crossfading = CrossfadeWhenLoading() && loadFade > 0.0f;
    // Without a crossfade everything is stopped first, and no position is stored for the track
    // being cut off. With one, the player keeps sounding so that CreateNewCrossfade has something
    // to fade. If there is then no saved queue, the present queue is left as it is and plays on.
    if (!crossfading) {
        ForceStopAll(0.0f, false);
    } else if (!queueData.empty()) {
        queuedSoundtrack.clear();
        lastQueuedSoundtrack.clear();
    }
    if (!oldTimeSamples.empty()) {
        oldSoundtrackSamples.clear();
        for (const std::string& group : Platform::Text::Split(oldTimeSamples, '|')) {
            std::vector<std::string> pieces = Platform::Text::Split(group, ':');
            if (pieces.size() >= 2) {
                oldSoundtrackSamples.push_back({ParseIntOrZero(pieces[0]), ParseIntOrZero(pieces[1])});
            }
        }
    }
    // Must follow ForceStopAll, which through ClearSoundtrackQueue fills lastTimeSamples and the
    // last queue from whatever was playing before the load.
    lastTimeSamples = lastTimeSamplesValue;
    if (!lastQueueData.empty()) {
        lastQueuedSoundtrack = ParseQueueString(lastQueueData);
    }
    if (queueData.empty()) {
        return;
    }
    // The queue was emptied in both branches above, so the first loaded entry becomes the current
    // track.
    for (const QueuedSoundtrack& entry : ParseQueueString(queueData)) {
        queuedSoundtrack.push_back(entry);
    }
    int position = RestartTrackWhenLoading() ? 0 : timeSamples;
    if (crossfading && !queuedSoundtrack.empty()) {
        const QueuedSoundtrack& current = queuedSoundtrack.front();
        const MusicStorage* track = PlayableTrack(current.trackID);
        if (!track) {
            return;
        }
        // Taken before UseClip, while the source still holds the clip from before the load.
        CreateNewCrossfade(loadFade);
        // A start pending from before the load would otherwise replace the loaded track.
        delayAudioID = -1;
        UseClip(track->audioClip.Get());
        SetupAudioSourceForSoundtrack(*track);
        FadeIn(loadFade, current.trackLoop, position);
        return;
    }
    // Reached when nothing is crossfaded. loadFade can still be above 0 here, in which case the
    // track fades in from silence.
    Resume(position, loadFade);
}

} // namespace Tovel
