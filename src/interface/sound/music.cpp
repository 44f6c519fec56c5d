/*
 * Sets up the music and ambience players on top of `Soundtrack`. Each `OnCreate` fixes the sound's
 * type and survival and then runs the scene-start step itself; the overrides hand the base class
 * the matching project settings, and the save and load methods connect it to each player's own
 * fields in `MainData`.
 */
#include "interface/sound/music.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "save/main_data.h"

namespace Tovel {

void Music::Describe(Platform::Type<Music>&) {}
DEFINE_TYPE(Music)

void Ambience::Describe(Platform::Type<Ambience>&) {}
DEFINE_TYPE(Ambience)

namespace {

// May be null, so each reader below tests it and falls back to false, a fade time of 0 or no
// storage list.
const SettingsManager* Settings() {
    return KickStarter::settingsManager();
}

} // namespace

void Music::OnCreate() {
    soundType = SoundType::Music;
    playWhilePaused = PlaysWhilePaused();
    surviveSceneChange = true;
    // Comes after the three fields above because it reads `surviveSceneChange` and
    // `playWhilePaused`, and its source lookup picks the mixer group from `soundType`.
    OnInitialiseScene();
    queuedSoundtrack.clear();
}

bool Music::PlaysWhilePaused() const {
    return Settings() && Settings()->playMusicWhilePaused;
}

bool Music::EndsOthers() const {
    return Settings() && Settings()->autoEndOtherMusicWhenPlayed;
}

const std::vector<MusicStorage>* Music::Storages() const {
    return Settings() ? &Settings()->musicStorages : nullptr;
}

float Music::LoadFadeTime() const {
    return Settings() ? Settings()->loadMusicFadeTime : 0.0f;
}

bool Music::CrossfadeWhenLoading() const {
    return Settings() && Settings()->crossfadeMusicWhenLoading;
}

bool Music::RestartTrackWhenLoading() const {
    return Settings() && Settings()->restartMusicTrackWhenLoading;
}

MainData& Music::SaveMainData(MainData& mainData) {
    // Fills the caller's data in place, and the same reference is returned.
    SaveInto(mainData.musicQueueData, mainData.lastMusicQueueData, mainData.musicTimeSamples,
             mainData.lastMusicTimeSamples, mainData.oldMusicTimeSamples);
    return mainData;
}

void Music::LoadMainData(const MainData& mainData) {
    // The base takes these in a different order from `SaveInto`: sample positions first, then the
    // last queue before the current one. Match them by name when changing either call.
    Soundtrack::LoadMainData(mainData.musicTimeSamples, mainData.oldMusicTimeSamples,
                             mainData.lastMusicTimeSamples, mainData.lastMusicQueueData,
                             mainData.musicQueueData);
}

void Ambience::OnCreate() {
    // Being SFX, ambience follows the effects option volume and effects ducking, not those of
    // music.
    soundType = SoundType::SFX;
    playWhilePaused = PlaysWhilePaused();
    surviveSceneChange = true;
    OnInitialiseScene();
    queuedSoundtrack.clear();
}

bool Ambience::PlaysWhilePaused() const {
    return Settings() && Settings()->playAmbienceWhilePaused;
}

const std::vector<MusicStorage>* Ambience::Storages() const {
    return Settings() ? &Settings()->ambienceStorages : nullptr;
}

float Ambience::LoadFadeTime() const {
    return Settings() ? Settings()->loadAmbienceFadeTime : 0.0f;
}

bool Ambience::CrossfadeWhenLoading() const {
    return Settings() && Settings()->crossfadeAmbienceWhenLoading;
}

bool Ambience::RestartTrackWhenLoading() const {
    return Settings() && Settings()->restartAmbienceTrackWhenLoading;
}

MainData& Ambience::SaveMainData(MainData& mainData) {
    SaveInto(mainData.ambienceQueueData, mainData.lastAmbienceQueueData, mainData.ambienceTimeSamples,
             mainData.lastAmbienceTimeSamples, mainData.oldAmbienceTimeSamples);
    return mainData;
}

void Ambience::LoadMainData(const MainData& mainData) {
    // Same argument order as in `Music::LoadMainData`, with the ambience fields.
    Soundtrack::LoadMainData(mainData.ambienceTimeSamples, mainData.oldAmbienceTimeSamples,
                             mainData.lastAmbienceTimeSamples, mainData.lastAmbienceQueueData,
                             mainData.ambienceQueueData);
}

} // namespace Tovel
