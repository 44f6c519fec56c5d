/*
 * Drives the music player through starts, queues, crossfades, stops and saves. The fixture gives
 * it three silent ten-second tracks and records the fade time of each stop event. Tests request
 * tracks, step quarter-second frames until a change is due, then check the current track, the
 * queue string and the play position. A crossfade moves the old track to a child object that lives
 * only as long as its fade. A later request or load has to cancel a start still waiting from an
 * earlier one.
 */
#include "sound_fixture.h"

#include "core/event_manager.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "interface/sound/music.h"
#include "save/main_data.h"

using namespace Tovel;
using Tovel::Testing::SoundTest;

namespace {

class SoundtrackTest : public SoundTest {
protected:
    SoundtrackTest() {
        // The ids 0, 3 and 5 leave gaps on purpose, so that an id is not mistaken for an index:
        // track 5 is entry 2.
        settings->musicStorages = {{0, Clip(10.0f), 1.0f}, {3, Clip(10.0f), 1.0f}, {5, Clip(10.0f), 1.0f}};
        Platform::SceneObject& object = Platform::SceneObject::Create("_Music");
        object.AddComponent<Platform::AudioSource>();
        music = &object.AddComponent<Music>();
        EventManager::OnStopMusic->Subscribe([this](float fade) { stops.push_back(fade); });
    }

    Platform::AudioSource& Source() { return *music->audioSource(); }
    // The lookup is not checked, so only ids from the list above may be passed.
    const Platform::AudioClipAsset* TrackClip(int id) { return music->GetSoundtrack(id)->audioClip.Get(); }

    Music* music = nullptr;
    std::vector<float> stops;
};

TEST_F(SoundtrackTest, AStartOnAnIdlePlayerFadesInBrieflyUnlessPaused) {
    // A start on an idle player turns a fade of 0 into 0.001 s, and the return value is the time
    // the change will take.
    EXPECT_FLOAT_EQ(music->Play(3, true, false, 0.0f), 0.001f);
    EXPECT_TRUE(music->IsPlaying(TrackClip(3)));
    EXPECT_EQ(music->GetCurrentTrackID(), 3);
    EXPECT_EQ(music->CreateTimesampleString(), "3:1:0:0:0");
    // A return of 0 means that nothing was started.
    EXPECT_EQ(music->Play(3, true, false, 2.0f), 0.0f) << "the current track does not restart";

    music->StopAll(0.0f);
    music->gameIsPaused = true;
    EXPECT_EQ(music->Play(5, false, false, 0.0f), 0.0f);
    EXPECT_FALSE(music->IsFading());
}

TEST_F(SoundtrackTest, AChangeWithoutCrossfadeFadesOutThenStartsTheNewTrackLater) {
    music->Play(0, true, false, 0.0f);
    StepQuarters(2);
    // The old track fades out for 2 s and the new one then fades in for 2 s, so the whole change
    // takes 4.
    EXPECT_FLOAT_EQ(music->Play(3, true, false, 2.0f), 4.0f);
    EXPECT_TRUE(music->IsFadingOut());
    // Nine quarters are 2.25 s, just past the fade-out, so track 3 has begun but is not yet at
    // full volume.
    StepQuarters(9);
    EXPECT_TRUE(music->IsPlaying(TrackClip(3)));
    EXPECT_TRUE(music->IsFading()) << "the new track fades in";
}

TEST_F(SoundtrackTest, ANewRequestDropsAnEarlierDelayedStart) {
    music->Play(0, true, false, 0.0f);
    StepQuarters(2);
    music->Play(3, true, false, 2.0f);
    // Track 3 is still waiting for the fade-out of track 0. Twelve quarters, or 3 s, go past the
    // moment at which it would have started.
    music->Play(5, true, false, 0.0f);
    StepQuarters(12);
    EXPECT_TRUE(music->IsPlaying(TrackClip(5))) << "the old request does not come back";
    EXPECT_EQ(music->GetCurrentTrackID(), 5);
}

TEST_F(SoundtrackTest, ACrossfadeLeavesTheOldTrackFadingOnAChild) {
    music->Play(0, true, false, 0.0f);
    StepQuarters(2);
    EXPECT_FLOAT_EQ(music->Crossfade(3, true, false, 2.0f), 2.0f);
    ASSERT_TRUE(music->IsCrossfading());
    // The tail destroys itself at the end of its fade, so it is held by a Ref, which turns empty
    // then.
    Platform::Ref<MusicCrossfade> tail = music->crossfades.front();
    EXPECT_EQ(tail->Owner().name, "Music crossfade");
    EXPECT_EQ(tail->Owner().Parent(), &music->Owner());
    StepQuarters(4);
    // Half of the 2 s fade is over, hence about half the volume.
    EXPECT_NEAR(tail->Owner().GetComponent<Platform::AudioSource>()->volume, 0.5f, 0.15f);
    StepQuarters(5);
    EXPECT_FALSE(tail);
    EXPECT_FALSE(music->IsCrossfading());
    EXPECT_TRUE(music->IsPlaying(TrackClip(3)));
}

TEST_F(SoundtrackTest, QueuedTracksTakeOverBeforeTheEndOrAfterIt) {
    music->Play(0, false, false, 0.0f);
    music->Crossfade(3, false, true, 3.0f);
    music->Play(5, false, true, 0.0f);
    // Groups are parted by a bar and stand in playing order. The 3 and 1 in the second group are
    // the fade time and the crossfade flag of track 3.
    EXPECT_EQ(music->CreateTimesampleString(), "0:0:0:0:0|3:0:3:1:0|5:0:0:0:0");
    // Track 0 lasts 10 s, so the crossfade of 3 s is due at 7 s. Here 6.5 s have passed, and the
    // next four quarters bring it to 7.5.
    StepQuarters(26);
    EXPECT_EQ(music->GetCurrentTrackID(), 0) << "not yet 3 seconds before the end";
    StepQuarters(4);
    EXPECT_EQ(music->GetCurrentTrackID(), 3);
    EXPECT_TRUE(music->IsCrossfading());
    // This makes 18 s in all. Track 3 began at about 7 s and ended at about 17, and track 5 has no
    // crossfade, so it waits for that end.
    StepQuarters(42);
    EXPECT_EQ(music->GetCurrentTrackID(), 5) << "after the end of 3";
}

TEST_F(SoundtrackTest, ALoopingTrackWithOverlapStartsAgainOverItsOwnTail) {
    // The last argument is the overlap: the ten-second track begins again 1.5 s before its end, at
    // 8.5 s.
    music->Play(3, true, false, 0.0f, false, 0, 1.5f);
    StepQuarters(36);
    EXPECT_TRUE(music->IsCrossfading());
    // After 9 s the new round is about half a second old, or some 500 samples. Without the overlap
    // the position would be near 9000.
    EXPECT_LT(Source().TimeSamples(), 1000);
}

TEST_F(SoundtrackTest, StoppingRemembersWhereATrackWasForAResume) {
    EXPECT_EQ(music->StopAll(1.0f), 0.0f) << "idle";
    // Stopping an idle player must not raise the stop event.
    EXPECT_TRUE(stops.empty());
    music->Play(3, true, false, 0.0f);
    StepQuarters(8);
    int position = Source().TimeSamples();
    music->StopAll(0.0f);
    EXPECT_EQ(stops, (std::vector<float>{0.0f}));
    // The fifth argument asks for a resume, so the track goes on at about 2 s instead of at its
    // beginning.
    music->Play(3, true, false, 0.0f, true);
    EXPECT_NEAR(Source().TimeSamples(), position, 1);
}

TEST_F(SoundtrackTest, TheLastQueueResumesOnceFromWhereItStopped) {
    music->Play(5, true, false, 0.0f);
    StepQuarters(4);
    music->StopAll(0.0f);
    // StopAll keeps the position of the track it ended, and ResumeLastQueue starts from there.
    int last = music->LastTimeSamples();
    EXPECT_GT(last, 0);
    EXPECT_FLOAT_EQ(music->ResumeLastQueue(1.0f, false), 1.0f);
    EXPECT_EQ(Source().TimeSamples(), last);
    EXPECT_TRUE(music->IsFading());
    fixture.log.Expect(Platform::LogLevel::Warning, "already playing");
    // The first resume has set the music playing, so the second is refused with a warning and
    // returns 0.
    EXPECT_EQ(music->ResumeLastQueue(1.0f, false), 0.0f);
}

TEST_F(SoundtrackTest, AnEndingTrackRaisesTheStopOnce) {
    music->Play(3, false, false, 0.0f);
    // Twelve seconds pass the end of the ten-second track by far, so an event raised again in
    // later frames would show up in the list.
    StepQuarters(48);
    EXPECT_EQ(stops, (std::vector<float>{0.0f}));
    EXPECT_EQ(music->GetCurrentTrackID(), -1);
}

TEST_F(SoundtrackTest, SavedMusicComesBack) {
    music->Play(3, true, false, 0.0f);
    music->Play(5, false, true, 2.0f);
    StepQuarters(4);
    // Track 0 is never played here. Its remembered position is set by hand so that the save has
    // one to write.
    music->SetSoundtrackSample(0, 1234);
    MainData data;
    music->PrepareSaveBeforeThreading();
    music->SaveMainData(data);
    EXPECT_EQ(data.musicQueueData, "3:1:0:0:0|5:0:2:0:0");
    EXPECT_EQ(data.oldMusicTimeSamples, "0:1234");
    EXPECT_GT(data.musicTimeSamples, 0);

    music->StopAll(0.0f);
    // The remembered positions are emptied first, or the check for 1234 below would pass even if
    // loading restored nothing.
    music->oldSoundtrackSamples.clear();
    music->LoadMainData(data);
    EXPECT_EQ(music->CreateTimesampleString(), data.musicQueueData);
    EXPECT_EQ(music->GetSoundtrackSample(0), 1234);
    EXPECT_EQ(Source().TimeSamples(), data.musicTimeSamples);

    // With this setting the saved position is ignored and the track begins at 0.
    settings->restartMusicTrackWhenLoading = true;
    music->LoadMainData(data);
    EXPECT_EQ(Source().TimeSamples(), 0);
}

TEST_F(SoundtrackTest, DamagedSaveStringsAreReadAsFarAsTheyGo) {
    // The group "7:0" is dropped while the groups on either side of it are kept, which leaves two.
    EXPECT_EQ(ParseQueueString("3:1:x:1|7:0|5:0:2:1").size(), 2u)
        << "a group of too few pieces is passed over";
    std::vector<QueuedSoundtrack> queue = ParseQueueString("3:1:x:1");
    // The unreadable "x" counts as a fade of 0, and with it the crossfade flag of 1 is dropped as
    // well.
    EXPECT_EQ(queue[0].fadeTime, 0.0f);
    EXPECT_FALSE(queue[0].isCrossfade) << "no crossfade over no time";
    // The qualified name reaches the overload of the base class that takes the saved values one by
    // one. The "2" has no position after it, so only track 1 is remembered.
    music->Soundtrack::LoadMainData(0, "1:5|2", 0, "", "");
    EXPECT_EQ(music->CreateOldTimesampleString(), "1:5");
}

TEST_F(SoundtrackTest, CrossfadeOnLoadKeepsTheMusicWhenTheSaveHadNone) {
    settings->crossfadeMusicWhenLoading = true;
    settings->loadMusicFadeTime = 1.0f;
    music->Play(3, true, false, 0.0f);
    // The empty save names no track, so there is nothing to crossfade to.
    music->LoadMainData(MainData{});
    EXPECT_TRUE(music->IsPlaying(TrackClip(3)));
    EXPECT_EQ(music->GetCurrentTrackID(), 3);
}

TEST_F(SoundtrackTest, ARestartStopsTheTails) {
    music->Play(0, true, false, 0.0f);
    StepQuarters(1);
    // The 5 s fade is far from over when the restart comes. No frame is stepped in between, so the
    // tail has to go within the event itself.
    music->Crossfade(3, true, false, 5.0f);
    Platform::Ref<MusicCrossfade> tail = music->crossfades.front();
    EventManager::OnRestartGame->Raise();
    EXPECT_FALSE(tail);
    EXPECT_EQ(music->GetCurrentTrackID(), -1);
}

TEST_F(SoundtrackTest, ACrossfadingLoadDropsAnEarlierDelayedStart) {
    settings->crossfadeMusicWhenLoading = true;
    settings->loadMusicFadeTime = 1.0f;
    music->Play(0, true, false, 0.0f);
    StepQuarters(2);
    music->Play(3, true, false, 2.0f);
    // The load arrives while track 3 is waiting out the 2 s fade of track 0. The 3 s that follow
    // would bring it back if the load had not dropped it.
    music->Soundtrack::LoadMainData(0, "", 0, "", "5:1:0:0:0");
    StepQuarters(12);
    EXPECT_TRUE(music->IsPlaying(TrackClip(5))) << "the request from before the load does not come back";
    EXPECT_EQ(music->GetCurrentTrackID(), 5);
}

TEST_F(SoundtrackTest, AQueuedTrackMissingWhenItsTurnComesIsPassedOver) {
    // No track has the id 9. Its crossfade of 2 s would be due at 8 s, and the test looks at 9 s,
    // when the turn has passed and track 0 must still be playing.
    music->Soundtrack::LoadMainData(0, "", 0, "", "0:1:0:0:0|9:0:2:1:0");
    StepQuarters(36);
    EXPECT_TRUE(music->IsPlaying(TrackClip(0))) << "the track before it plays on";
    EXPECT_FALSE(music->IsCrossfading());
}

TEST_F(SoundtrackTest, APlayerWithoutASourceIsLeftAlone) {
    Music& silent = Platform::SceneObject::Create("Silent").AddComponent<Music>();
    // The return value is the same as for a player that can be heard, so it does not tell whether
    // there is a source.
    EXPECT_FLOAT_EQ(silent.Play(3, true, false, 0.0f), 0.001f);
    silent.Crossfade(5, true, false, 2.0f);
    static_cast<Soundtrack&>(silent).LoadMainData(0, "", 0, "", "0:1:0:0:0");
    Step(3);
    EXPECT_FALSE(silent.IsPlaying());
}

TEST_F(SoundtrackTest, AMissingTrackIsRefused) {
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot play _Music - no AudioClip assigned to track 9!");
    EXPECT_EQ(music->Play(9, false, false, 1.0f), 0.0f);
    // With 0, 3 and 5 taken, the next id is the lowest free one and not one above the highest.
    EXPECT_EQ(MusicStorage::NextID(settings->musicStorages), 1);
}

} // namespace

namespace {

// Uses the plain sound fixture, because SoundtrackTest adds a "_Music" object of its own and here
// the game has to make the player itself.
TEST_F(SoundTest, TheMusicPlayerIsMadeOnceAndOutlivesScenes) {
    Soundtrack* music = KickStarter::music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->Owner().name, "_Music");
    EXPECT_EQ(music->soundType, SoundType::Music);
    EXPECT_EQ(KickStarter::music(), music);
    Platform::Ref<Soundtrack> kept = music;
    KickStarter::sceneChanger()->ChangeScene("Hall", true);
    Step(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(KickStarter::stateHandler()->GetAmbienceEngine()->soundType, SoundType::SFX);
}

TEST_F(SoundtrackTest, ATrackPlaysThroughItsOwnGroupOrTheCategorysAndSoundsTakeTheirCategorys) {
    Platform::AudioMixerAsset mixer;
    settings->musicMixerGroup = {&mixer, "Music"};
    settings->sfxMixerGroup = {&mixer, "Effects"};
    // Entry 2 is track 5, the one whose own group has to win over the category's.
    settings->musicStorages[2].overrideMixerGroup = {&mixer, "Stingers"};
    music->Play(0, true, false, 0.0f);
    EXPECT_EQ(Source().mixer.Get(), &mixer);
    EXPECT_EQ(Source().mixerGroup, "Music");
    music->Play(5, true, false, 0.0f);
    EXPECT_EQ(Source().mixerGroup, "Stingers");

    // The sound has a source but no clip, which is enough here, since the group does not depend on
    // anything being played.
    Sound& effect = AddSound("Door", nullptr);
    EXPECT_EQ(effect.audioSource()->mixerGroup, "Effects");
    Sound& other = AddSound("Clock", nullptr);
    other.soundType = SoundType::Other;
    other.Owner().GetComponent<Platform::AudioSource>()->mixerGroup = "Ticks";
    EXPECT_EQ(other.audioSource()->mixerGroup, "Ticks") << "other sounds keep their group";
}

} // namespace
