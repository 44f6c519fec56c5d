/*
 * Tests the actions for music, sounds, one-shots, mixer snapshots and footsteps, along with what
 * skipping a cutscene does to sounds in play. The constructor makes two silent clips and registers
 * them as music tracks 0 and 1. Tests start an action through the local Start, whose result is the
 * time the action wants to wait, and then look at the Music engine, the Sound or its audio source.
 * Playback moves on when frames are stepped, so a ten-second clip can finish without real waiting.
 */
#include "actions/action_list.h"
#include "actions/action_list_manager.h"
#include "actions/library/flow/wait_actions.h"
#include "actions/library/sound/sound_actions.h"
#include "core/core_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/sound/footstep_sounds.h"
#include "interface/sound/music.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

class SoundActionsTest : public CoreTest {
protected:
    SoundActionsTest() {
        AddScene("Room");
        Start("Room");
        for (int id : {0, 1}) {
            // 10000 samples at 1000 per second make a clip of 10 s, the length that the waiting
            // times below are measured against. The clips vector owns the assets, and the music
            // storages just point to them.
            clips.push_back(Platform::AudioClipAsset::FromClip(
                Platform::AudioClip::FromSamples("tone", 1, 1000, std::vector<float>(10000, 0.0f))));
            settings->musicStorages.push_back({id, clips.back().get(), 1.0f});
        }
        music = KickStarter::stateHandler()->GetMusicEngine();
    }

    ActionMusic& Music(MusicAction kind, int track, float fade) {
        actions.push_back(std::make_unique<ActionMusic>());
        auto& action = static_cast<ActionMusic&>(*actions.back());
        action.musicAction = kind;
        action.trackID = track;
        action.fadeTime = fade;
        action.willWait = true;
        return action;
    }

    // A Start declared here hides the one in CoreTest, so the using line below brings that back;
    // without it the constructor's Start("Room") would not compile.
    float Start(Action& action) {
        action.AssignValues(nullptr);
        return action.Run();
    }
    using CoreTest::Start;

    Sound& AddSound(const std::string& name, Platform::AudioClipAsset* clip) {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        auto& source = object.AddComponent<Platform::AudioSource>();
        // Keeps the source quiet until a test plays it, so that IsPlaying reflects the action and
        // not the scene starting up.
        source.playOnAwake = false;
        source.clip = clip;
        return object.AddComponent<Sound>();
    }

    std::vector<std::unique_ptr<Platform::AudioClipAsset>> clips;
    std::vector<std::unique_ptr<Action>> actions;
    Tovel::Music* music = nullptr;
};

TEST_F(SoundActionsTest, PlayMusicWaitsForItsTransitionOrTheTrackOnlyWhenItCan) {
    // Even without a fade the result is a tiny wait and not zero, so the list still pauses once
    // before going on.
    EXPECT_FLOAT_EQ(Start(Music(MusicAction::Play, 0, 0.0f)), 0.001f);
    EXPECT_FLOAT_EQ(Start(Music(MusicAction::Crossfade, 1, 2.0f)), 2.0f);

    ActionMusic& queued = Music(MusicAction::Play, 0, 2.0f);
    queued.isQueued = true;
    EXPECT_EQ(Start(queued), 0.0f) << "a queued track does not wait";

    ActionMusic& looping = Music(MusicAction::Play, 0, 0.0f);
    looping.loop = true;
    looping.willWaitComplete = true;
    looping.willWait = false;
    // Silences the track left from the cases above, so that the looping one is started afresh.
    music->StopAll(0.0f);
    EXPECT_EQ(Start(looping), 0.0f) << "a looping track never completes";

    ActionMusic& once = Music(MusicAction::Play, 1, 0.0f);
    once.willWaitComplete = true;
    EXPECT_EQ(Start(once), Action::defaultPauseTime);
    EXPECT_EQ(once.Run(), Action::defaultPauseTime) << "while the track plays";
    // Stopping the music is what ends the wait: the action checks the track at each run instead of
    // counting down its length.
    music->StopAll(0.0f);
    EXPECT_EQ(once.Run(), 0.0f);
}

TEST_F(SoundActionsTest, SkippingMusicAppliesTheChangeAtOnce) {
    music->Play(0, true, false, 0.0f);
    ActionMusic& change = Music(MusicAction::Play, 1, 3.0f);
    change.AssignValues(nullptr);
    change.Skip();
    // A normal run would fade for 3 s. After Skip, track 1 is current at once and no fade is left
    // over.
    EXPECT_EQ(music->GetCurrentTrackID(), 1);
    EXPECT_FALSE(music->IsFading());
    EXPECT_TRUE(music->IsPlaying(clips[1].get()));
}

TEST_F(SoundActionsTest, ChangeVolumeWaitsOnlyForATimedChange) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Effect");
    object.AddComponent<Platform::AudioSource>().playOnAwake = false;
    Sound& sound = object.AddComponent<Sound>();
    ActionVolume volume;
    volume.soundObject = &sound;
    volume.newRelativeVolume = 0.3f;
    volume.willWait = true;
    EXPECT_EQ(Start(volume), 0.0f);
    EXPECT_FLOAT_EQ(sound.relativeVolume, 0.3f);
    // With a change time the first run returns all of it, and the second returns zero without
    // looking at the clock.
    volume.changeTime = 2.0f;
    volume.newRelativeVolume = 1.0f;
    EXPECT_FLOAT_EQ(Start(volume), 2.0f);
    EXPECT_EQ(volume.Run(), 0.0f);
}

TEST_F(SoundActionsTest, PlayHoldsTheListForAOneOffSoundAndSkipsItWhenSkipped) {
    Sound& sound = AddSound("Door", nullptr);
    ActionSound play;
    play.soundObject = &sound;
    play.audioClip = clips[0].get();
    play.willWait = true;
    EXPECT_EQ(Start(play), Action::defaultPauseTime);
    EXPECT_TRUE(sound.IsPlaying(clips[0].get()));
    EXPECT_EQ(play.Run(), Action::defaultPauseTime);
    // Eleven steps of one second outlast the 10 s clip, so the next poll finds the sound finished.
    fixture.Step(11, 1.0);
    EXPECT_EQ(play.Run(), 0.0f) << "the clip is over";

    ActionSound again;
    again.soundObject = &sound;
    again.audioClip = clips[0].get();
    again.ignoreIfPlaying = true;
    sound.Play(false);
    fixture.Step(1, 4.0);
    EXPECT_EQ(Start(again), 0.0f) << "already playing the clip";
    // The clip had reached about 4 s. A restart would have put the position back to the beginning,
    // so anything above 3 shows it was left alone.
    EXPECT_GT(sound.audioSource()->Time(), 3.0f) << "not restarted";

    // The sound must be silent before Skip, or the check could not tell a skipped start from one
    // that was already playing.
    sound.Stop();
    play.AssignValues(nullptr);
    play.Skip();
    EXPECT_FALSE(sound.IsPlaying()) << "a one-off sound is skipped entirely";
    play.loop = true;
    play.Skip();
    EXPECT_TRUE(sound.IsPlaying()) << "a looping one still starts";
}

TEST_F(SoundActionsTest, FadeOutWaitsItsTimeAndStopReachesChildren) {
    Sound& parent = AddSound("Radio", clips[0].get());
    Sound& child = AddSound("Static", clips[1].get());
    child.Owner().SetParent(&parent.Owner(), false);
    parent.Play(true);
    child.Play(true);
    ActionSound fade;
    fade.soundObject = &parent;
    fade.soundAction = SoundAction::FadeOut;
    fade.fadeTime = 1.5f;
    fade.willWait = true;
    EXPECT_FLOAT_EQ(Start(fade), 1.5f);
    EXPECT_TRUE(parent.IsFadingOut());
    // The wait was handed over in the first run, so the action is done here although no frame has
    // passed and the fade is still going.
    EXPECT_EQ(fade.Run(), 0.0f);

    ActionSound stop;
    stop.soundObject = &parent;
    stop.soundAction = SoundAction::Stop;
    // The fade above did not include children, so the child is still playing and its silence below
    // comes from this setting.
    stop.affectChildren = true;
    Start(stop);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(SoundActionsTest, OneShotsPlayThroughTheSourceOrAtAPoint) {
    Sound& sound = AddSound("Bell", nullptr);
    ActionSoundShot shot;
    shot.audioClip = clips[0].get();
    shot.audioSource = sound.audioSource();
    shot.willWait = true;
    EXPECT_FLOAT_EQ(Start(shot), 10.0f) << "the clip's length";
    EXPECT_EQ(shot.Run(), 0.0f);

    ActionSoundShot free;
    free.audioClip = clips[1].get();
    EXPECT_EQ(Start(free), 0.0f);
    // The free one-shot plays from a source the test has no handle to, so it is found by counting
    // the playing sources that hold its clip.
    auto playing = [&] {
        int count = 0;
        for (auto* source : runtime().FindComponents<Platform::AudioSource>()) {
            count += source->clip.Get() == clips[1].get() && source->IsPlaying() ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(playing(), 1);
    free.Skip();
    EXPECT_EQ(playing(), 0) << "skipping stops the free one-shot";
}

TEST_F(SoundActionsTest, AMixerSnapshotBlendPassesOverEmptyEntries) {
    Platform::AudioMixerAsset mixer;
    mixer.groups.push_back({"Music", ""});
    mixer.snapshots.push_back({"Quiet", {{"Music", -20.0f}}});
    ActionMixerSnapshot blend;
    blend.numSnapshots = 2;
    blend.audioMixer = &mixer;
    // The first entry is empty and the second names the mixer's one snapshot. The blend has to
    // step over the first without a warning, and with no change time there is nothing to wait for.
    blend.snapshotMixes = {{nullptr, "", 1.0f}, {nullptr, "Quiet", 1.0f}};
    blend.changeTime = 0.0f;
    EXPECT_EQ(Start(blend), 0.0f);

    ActionMixerSnapshot single;
    single.audioMixer = &mixer;
    // The name matches no snapshot of the mixer, so the action warns and returns zero.
    single.snapshot = "Missing";
    fixture.log.Expect(Platform::LogLevel::Warning, "No Audio Mixer Snapshot assigned.");
    EXPECT_EQ(Start(single), 0.0f);
}

TEST_F(SoundActionsTest, ChangeFootstepsReplacesTheWalkingOrRunningClips) {
    Sound& sound = AddSound("Feet", nullptr);
    auto& feet = sound.Owner().AddComponent<FootstepSounds>();
    feet.soundToPlayFrom = &sound;
    ActionFootstepSounds change;
    change.footstepSounds = &feet;
    change.footstepSoundType = FootstepSoundType::Run;
    change.newSounds = {clips[1].get()};
    Start(change);
    EXPECT_TRUE(feet.footstepSounds.empty());
    ASSERT_EQ(feet.runSounds.size(), 1u);
    int heard = 0;
    // A walking step adds 10 and a running step adds 1, so the sum shows which kind was heard: 1
    // is one running step, while 10 or 11 would betray a walking one.
    EventManager::OnPlayFootstepSound->Subscribe([&](Char*, FootstepSounds*, bool walking,
                                                     Platform::AudioSource*,
                                                     Platform::AudioClip*) { heard += walking ? 10 : 1; });
    feet.PlaySound(true);
    feet.PlaySound(false);
    EXPECT_EQ(heard, 1) << "no walking clips, one running clip";
    EXPECT_TRUE(sound.IsPlaying(clips[1].get()));

    ActionFootstepSounds missing;
    fixture.log.Expect(Platform::LogLevel::Warning, "No FootstepSounds component set.");
    Start(missing);
}

TEST_F(SoundActionsTest, SkippingACutsceneStopsItsOneOffSoundsOnly) {
    Sound& once = AddSound("Crash", clips[0].get());
    Sound& loop = AddSound("Hum", clips[0].get());
    Sound& tune = AddSound("Tune", clips[1].get());
    // Marks this sound as music, which spares it from the skip although it is played once like the
    // crash.
    tune.soundType = SoundType::Music;
    once.Play(false);
    loop.Play(true);
    tune.Play(false);
    auto& list = Platform::SceneObject::Create("Scene").AddComponent<Cutscene>();
    auto pause = std::make_unique<ActionPause>();
    // A long pause keeps the cutscene running, so that there is still something to skip when
    // EndCutscene is called.
    pause->timeToPause = 10.0f;
    list.actions.push_back(std::move(pause));
    list.Initialise();
    ActionListManager* manager = KickStarter::actionListManager();
    // The skip state is reset before the cutscene starts; the assertion after Interact confirms
    // that a skippable cutscene is under way before it is ended.
    manager->ResetSkipVars(true);
    list.Interact();
    ASSERT_TRUE(manager->IsInSkippableCutscene());
    manager->EndCutscene();
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_TRUE(tune.IsPlaying());
}

} // namespace
