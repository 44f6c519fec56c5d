/*
 * Checks single sounds through the volume and state of their audio sources, without listening to
 * any output. Most tests add sounds to the running scene with the shared fixture, start or fade
 * them, step frames and read the result back. Frames of a quarter second are exact in binary, so
 * fades can be checked at their very last moment. Other tests cover pausing, saving and what
 * becomes of a sound when its scene is left.
 */
#include "sound_fixture.h"

#include "core/event_manager.h"
#include "core/managers/settings_manager.h"
#include "core/scene_changer.h"
#include "save/constant_id.h"

using namespace Tovel;
using Tovel::Testing::SoundTest;

namespace {

TEST_F(SoundTest, TheTargetVolumeTakesTheRelativeAndCategoryVolumes) {
    Sound& effect = AddSound("Effect", Clip(4.0f));
    effect.relativeVolume = 0.5f;
    effect.Play();
    // The relative volume of 0.5 times the player's effect volume of 1 gives 0.5.
    EXPECT_FLOAT_EQ(effect.maxVolume, 0.5f);
    EXPECT_FLOAT_EQ(effect.audioSource()->volume, 0.5f);
    EXPECT_TRUE(effect.IsPlaying());

    Sound& other = AddSound("Other", Clip(4.0f));
    other.soundType = SoundType::Other;
    other.relativeVolume = 0.5f;
    other.SetVolume(0.5f);
    other.SetMaxVolume();
    // The given volume of 0.5 is multiplied by the relative 0.5.
    EXPECT_FLOAT_EQ(other.maxVolume, 0.25f) << "Other keeps the volume it was given";

    settings->volumeControl = VolumeControl::AudioMixerGroups;
    other.SetVolume(0.5f);
    // The same call now leaves the given volume out, so only the relative 0.5 remains.
    EXPECT_FLOAT_EQ(other.maxVolume, 0.5f) << "the mixer groups apply the volume instead";
}

TEST_F(SoundTest, FadingOutOverNoTimeStopsAtOnceAndSaysSoOnce) {
    Sound& sound = AddSound("Effect", Clip(4.0f));
    std::vector<float> stops;
    EventManager::OnStopSound->Subscribe(
        [&](Sound*, Platform::AudioSource*, Platform::AudioClip*, float fade) { stops.push_back(fade); });
    sound.Play();
    sound.FadeOut(0.0f);
    EXPECT_FALSE(sound.IsPlaying());
    // Comparing the whole list checks two things at once: that the stop was raised a single time,
    // and that it carried a fade of 0.
    EXPECT_EQ(stops, (std::vector<float>{0.0f}));
}

TEST_F(SoundTest, AFadeInRisesLinearlyAndEndsWhenItsTimeIsUp) {
    Sound& sound = AddSound("Effect", Clip(10.0f));
    // FadeIn starts the sound itself, so no Play comes before it.
    sound.FadeIn(2.0f, false);
    StepQuarters(4);
    // One of the two seconds has passed, so the volume is half of its full 1.
    EXPECT_NEAR(sound.audioSource()->volume, 0.5f, 1e-5f);
    StepQuarters(4);
    // Eight steps of 0.25 take 2 down to exactly 0 with no rounding left over, which allows an
    // exact comparison. It covers the border where a check for less than 0 would run one frame
    // longer.
    EXPECT_EQ(sound.fadeTime, 0.0f) << "a fade whose time lands exactly on 0 is over";
    EXPECT_FLOAT_EQ(sound.audioSource()->volume, 1.0f);
}

TEST_F(SoundTest, AFadeOutThatLandsExactlyOnItsEndStops) {
    Sound& sound = AddSound("Effect", Clip(10.0f));
    sound.Play();
    sound.FadeOut(0.5f);
    StepQuarters(1);
    EXPECT_NEAR(sound.audioSource()->volume, 0.5f, 1e-5f);
    StepQuarters(1);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(sound.IsFading());
    // One more frame catches a fade that stops the sound but is then taken up again by the next
    // update.
    StepQuarters(1);
    EXPECT_FALSE(sound.IsPlaying()) << "does not come back next frame";
}

TEST_F(SoundTest, WhilePausedOnlyASoundThatPlaysThroughThePauseFades) {
    Sound& frozen = AddSound("Frozen", Clip(10.0f));
    Sound& playing = AddSound("Playing", Clip(10.0f));
    playing.playWhilePaused = true;
    frozen.FadeIn(1.0f, false);
    playing.FadeIn(1.0f, false);
    KickStarter::stateHandler()->SetEnforcePauseMode(true);
    // One frame lets the pause reach the sounds. The frozen volume is read only after it, as the
    // fade may still move before the pause is noticed.
    Step();
    ASSERT_TRUE(frozen.gameIsPaused);
    float frozenVolume = frozen.audioSource()->volume;
    StepQuarters(2);
    EXPECT_EQ(frozen.audioSource()->volume, frozenVolume);
    EXPECT_GT(playing.audioSource()->volume, 0.5f) << "on unscaled time, though the scale is 0";
}

TEST_F(SoundTest, ATimedChangeOfRelativeVolumeMovesLinearly) {
    Sound& sound = AddSound("Effect", Clip(10.0f));
    // With smoothing at 0 the source takes on the relative volume in the same frame, so both can
    // be held against one number.
    sound.smoothUpdateSpeed = 0.0f;
    sound.Play();
    sound.ChangeRelativeVolume(0.0f, 4.0f);
    StepQuarters(4);
    // One of four seconds has passed on the way from 1 to 0, which leaves 0.75.
    EXPECT_NEAR(sound.relativeVolume, 0.75f, 1e-5f);
    EXPECT_NEAR(sound.audioSource()->volume, 0.75f, 1e-5f);
    StepQuarters(12);
    EXPECT_EQ(sound.relativeVolume, 0.0f);
}

TEST_F(SoundTest, EndOldFadesOutOthersOfTheCategoryOnly) {
    Sound& keep = AddSound("Keep", Clip(10.0f));
    Sound& old = AddSound("Old", Clip(10.0f));
    Sound& music = AddSound("Music", Clip(10.0f));
    Sound& leaving = AddSound("Leaving", Clip(10.0f));
    music.soundType = SoundType::Music;
    for (Sound* sound : {&keep, &old, &music, &leaving}) {
        sound->Play();
    }
    // This sound already has its own fade when EndOld runs, to show that a longer fade in progress
    // is not cut down to the short default.
    leaving.FadeOut(3.0f);
    for (Sound* sound : {&keep, &old, &music, &leaving}) {
        // A sound judges for itself whether it has to go: it must be of the named category, not be
        // the one passed in, and not be fading out already.
        sound->EndOld(SoundType::SFX, &keep);
    }
    EXPECT_FALSE(keep.IsFading());
    // The sound that has to go gets a short fade of 0.1 s and is not cut off.
    EXPECT_FLOAT_EQ(old.fadeTime, 0.1f);
    EXPECT_FALSE(music.IsFading());
    EXPECT_FLOAT_EQ(leaving.fadeTime, 3.0f) << "already fading out";
}

TEST_F(SoundTest, LeavingASceneRemovesOnlyAnIdleSurvivingSound) {
    Sound& idle = AddSound("Idle", Clip(10.0f));
    Sound& playing = AddSound("Playing", Clip(10.0f));
    idle.surviveSceneChange = true;
    playing.surviveSceneChange = true;
    playing.Play();
    // A Ref turns empty once its object is destroyed. The plain reference to the idle sound must
    // not be used after TryDestroy, so the checks go through the Refs.
    Platform::Ref<Sound> idleRef = &idle;
    Platform::Ref<Sound> playingRef = &playing;
    idle.TryDestroy();
    playing.TryDestroy();
    EXPECT_FALSE(idleRef);
    EXPECT_TRUE(playingRef);
    EXPECT_TRUE(
        fixture.log.Contains("Deleting Sound object 'Idle' as it is not currently playing any sound."));
}

TEST_F(SoundTest, SavedStateComesBackAndAFadeGoesOn) {
    Platform::AudioClipAsset* clip = Clip(10.0f);
    Sound& sound = AddSound("Effect", clip);
    sound.audioSource()->loop = true;
    sound.Play();
    StepQuarters(4);
    sound.FadeOut(2.0f);
    sound.relativeVolume = 0.7f;
    SoundData data = sound.GetSaveData({});
    EXPECT_TRUE(data.isPlaying);
    EXPECT_TRUE(data.isLooping);
    // One second at 1000 sample frames a second is 1000, with some room for how the position
    // advances.
    EXPECT_NEAR(data.samplePoint, 1000, 20);
    // The id is the asset's type followed by its name, and the fixture names its clips "Tone".
    EXPECT_EQ(data.clipID, "AudioClipAssetTone");

    Sound& copy = AddSound("Copy", clip);
    copy.LoadData(data);
    EXPECT_TRUE(copy.IsPlaying());
    // No frame runs between loading and this check, so the position must match exactly.
    EXPECT_EQ(copy.audioSource()->TimeSamples(), data.samplePoint);
    EXPECT_TRUE(copy.IsFadingOut());
    EXPECT_FLOAT_EQ(copy.relativeVolume, 0.7f);
}

TEST_F(SoundTest, WithoutASourceEveryStepLeavesItAlone) {
    // The last argument leaves the AudioSource out. The calls that follow only have to get through
    // without one.
    Sound& sound = AddSound("Silent", nullptr, false);
    sound.Play();
    sound.FadeIn(1.0f, true);
    sound.FadeOut(1.0f);
    sound.Stop();
    sound.Interact();
    sound.TurnOn();
    sound.LoadData(SoundData{.isPlaying = true});
    Step(3);
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(sound.GetSaveData({}).clipID.empty());
    fixture.log.Expect(Platform::LogLevel::Warning, "Sound object Silent has no AudioSource component.");
    // The sound listens to volume changes too, so this last event reaches its handler while there
    // is still no source to set.
    EventManager::OnChangeVolume->Raise(SoundType::SFX, 0.5f);
}

TEST_F(SoundTest, OfTwoSoundsWithOneIdentityTheOneThatCameThroughTheSceneChangeStays) {
    Sound& survivor = AddSound("Survivor", Clip(10.0f));
    survivor.surviveSceneChange = true;
    // Both sounds carry the number 7, which makes them the same sound to the game.
    survivor.GetComponent<Sound>()->Owner().AddComponent<ConstantID>().constantID = 7;
    survivor.Play();
    Platform::Ref<Sound> survivorRef = &survivor;
    KickStarter::sceneChanger()->ChangeScene("Hall", true);
    Step();
    ASSERT_TRUE(survivorRef);
    Sound& twin = AddSound("Twin", Clip(10.0f));
    twin.Owner().AddComponent<ConstantID>().constantID = 7;
    Platform::Ref<Sound> twinRef = &twin;
    // The twin was added after the new scene had been set up, so the event is raised by hand to
    // have the sounds look for doubles.
    EventManager::OnInitialiseScene->Raise();
    Step(2);
    EXPECT_TRUE(survivorRef);
    EXPECT_FALSE(twinRef);
}

} // namespace
