/*
 * Drives a BGMController through track changes, fades and removals, and watches which loaders
 * exist, which one sounds and which track name is reported. A change makes a new loader current at
 * once, waits for its clip, fades the old loader out and then starts the new one. Tests therefore
 * wait for the clip first and count quarter-second frames afterwards, so that loading time does
 * not blur the fade lengths. Loaders placed in a scene are registered apart from the current one
 * and have fades of their own.
 */
#include "game/services/bgm_controller.h"
#include "game/services/bgm_loader.h"
#include "game/services/services_fixture.h"

#include "interface/sound.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/instantiate.h"
#include "save/options.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

using Platform::LogLevel;

class BGMControllerTest : public ServicesTest {
protected:
    BGMControllerTest() {
        AddScene("Room");
        AddScene("Hall");
        Start("Room");
        if (Tovel::OptionsData* data = Tovel::Options::optionsData()) {
            data->musicVolume = 1.0f;
        }
        for (const char* track : {"alley", "pier", "gate"}) {
            // For "alley" this writes the pack "bgm_alley" holding alley.wav. Twenty seconds far
            // outlast the longest counted wait, eleven quarters or 2.75 s, so no clip runs out
            // during a check.
            WritePack(std::string("bgm_") + track, {{track + std::string(".wav"), Wav(20.0f)}});
        }
        loaderTemplate = Platform::MakeTemplate("Loader");
        BGMLoader& loader = MakeLoaderOn(*loaderTemplate);
        Platform::SceneObject& root = Object("BGMController");
        // Kept inactive until the template is assigned, so that the controller is not activated
        // without one.
        root.SetActive(false);
        controller = &root.AddComponent<BGMController>();
        controller->bgmLoaderTemplate = &loader;
        root.SetActive(true);
    }

    // Puts source, sound and loader on one object and links them, for the template and for scene
    // loaders alike. The source's own playOnAwake is off, so that sound starts only when a loader
    // or the controller asks for it.
    static BGMLoader& MakeLoaderOn(Platform::SceneObject& object) {
        auto& source = object.AddComponent<Platform::AudioSource>();
        source.playOnAwake = false;
        source.loop = true;
        auto& sound = object.AddComponent<Tovel::Sound>();
        sound.soundType = Tovel::SoundType::Music;
        auto& loader = object.AddComponent<BGMLoader>();
        loader.bgmSource = &source;
        loader.soundComponent = &sound;
        return loader;
    }

    // Turns "alley" into pack "bgm_alley" and asset "alley". The handle tests false when the
    // controller refuses the change, and otherwise reports Running() until the change is over.
    Platform::RoutineHandle CrossFade(const std::string& track, float duration = 1.0f, float volume = 1.0f) {
        return controller->CrossFadeBGM("bgm_" + track, track, duration, volume);
    }

    /// The loaders now under the controller, destroyed ones left out.
    std::vector<BGMLoader*> Loaders() {
        std::vector<BGMLoader*> live;
        for (BGMLoader* loader : controller->Owner().GetComponentsInChildren<BGMLoader>()) {
            // Destroy is only a request, so a loader on its way out can still be found among the
            // children and would inflate the count.
            if (!loader->OwnerPointer()->DestroyRequested()) {
                live.push_back(loader);
            }
        }
        return live;
    }

    // Gives an empty string for a null loader or one without a clip. A loaded clip is named after
    // pack and file, as in "bgm_gate:gate.wav".
    static std::string ClipOf(BGMLoader* loader) {
        return loader && loader->bgmClip ? loader->bgmClip->name : std::string();
    }

    void Quarters(int count) { fixture.Step(count, 0.25); }

    // Owns the object that carries the loader behind bgmLoaderTemplate. The controller has just a
    // raw pointer to it, so it must stay alive as long as changes can be started.
    std::unique_ptr<Platform::SceneObject> loaderTemplate;
    BGMController* controller = nullptr;
};

TEST_F(BGMControllerTest, AFirstTrackFadesInAsSoonAsItsClipHasLoaded) {
    Platform::RoutineHandle change = CrossFade("alley", 0.5f, 0.6f);
    BGMLoader* loader = controller->CurrentLoader();
    ASSERT_NE(loader, nullptr);
    EXPECT_FLOAT_EQ(loader->BGMSounrce()->volume, 0.0f) << "silent while it loads";
    ASSERT_TRUE(StepUntil([&] { return !change.Running(); }));
    EXPECT_TRUE(loader->SoundComponent()->IsPlaying());
    EXPECT_TRUE(loader->BGMSounrce()->loop);
    EXPECT_FLOAT_EQ(loader->SoundComponent()->relativeVolume, 0.6f);
    EXPECT_EQ(controller->PlayingAssetName(), std::optional<std::string>("alley"));
}

TEST_F(BGMControllerTest, AChangeFadesTheOldTrackOutFullyBeforeTheNewOneComesIn) {
    // The handle is an init-capture, so the change starts once, when the lambda is built, and
    // every poll asks about that same change. Calling CrossFade in the body would request a change
    // on each frame.
    ASSERT_TRUE(StepUntil([&, change = CrossFade("alley")] { return !change.Running(); }));
    BGMLoader* old = controller->CurrentLoader();
    Platform::Ref<BGMLoader> oldRef(old);
    Platform::RoutineHandle change = CrossFade("pier", 1.5f, 0.6f);
    BGMLoader* incoming = controller->CurrentLoader();
    ASSERT_NE(incoming, old);
    ASSERT_TRUE(StepUntil([&] { return !incoming->bgmClip.Empty(); }));
    // Five quarters make 1.25 s, short of the 1.5 s fade; the two further ones reach 1.75 s, one
    // frame past its end. The new clip is already loaded, so only the old track's fade holds it
    // back.
    Quarters(5);
    EXPECT_TRUE(oldRef) << "the old track is still fading at 1.25 s";
    EXPECT_FALSE(incoming->SoundComponent()->IsPlaying());
    Quarters(2);
    EXPECT_FALSE(oldRef) << "destroyed once 1500 ms of game time have passed";
    EXPECT_TRUE(incoming->SoundComponent()->IsPlaying());
    EXPECT_FLOAT_EQ(incoming->SoundComponent()->relativeVolume, 0.6f);
    EXPECT_FALSE(change.Running());
    EXPECT_EQ(controller->PlayingAssetName(), std::optional<std::string>("pier"));
}

TEST_F(BGMControllerTest, TheTrackAlreadyPlayingOrOnItsWayIsNotStartedAgain) {
    CrossFade("alley");
    EXPECT_FALSE(CrossFade("alley")) << "the pending track counts";
    ASSERT_TRUE(StepUntil([&] { return controller->PlayingAssetName().has_value(); }));
    controller->FadeOutBGM(0.5f, false);
    EXPECT_FALSE(CrossFade("alley")) << "even while it is silenced";
    EXPECT_EQ(Loaders().size(), 1u);
}

TEST_F(BGMControllerTest, QuickChangesBackAndForthEndOnTheLastTrackWithNoLoaderLeftOver) {
    ASSERT_TRUE(StepUntil([&, change = CrossFade("alley")] { return !change.Running(); }));
    Platform::RoutineHandle toPier = CrossFade("pier", 0.5f);
    // Four loaders are made in this test: alley, pier, alley again and gate. The second alley is a
    // new loader, because the first was overtaken when pier became current.
    Platform::RoutineHandle back = CrossFade("alley", 0.5f);
    EXPECT_TRUE(back) << "alley is compared with the pending pier, not with what still plays";
    Platform::RoutineHandle third = CrossFade("gate", 0.5f);
    ASSERT_TRUE(StepUntil([&] { return !toPier.Running() && !back.Running() && !third.Running(); }));
    // One more second, so that a 0.5 s fade still running when the handles end can finish before
    // the loaders are counted.
    Quarters(4);
    std::vector<BGMLoader*> loaders = Loaders();
    ASSERT_EQ(loaders.size(), 1u) << "every overtaken loader is faded and destroyed by its own change";
    EXPECT_EQ(loaders.front(), controller->CurrentLoader());
    EXPECT_EQ(ClipOf(loaders.front()), "bgm_gate:gate.wav");
    EXPECT_TRUE(loaders.front()->SoundComponent()->IsPlaying());
    EXPECT_EQ(controller->PlayingAssetName(), std::optional<std::string>("gate"));
}

TEST_F(BGMControllerTest, AZeroLengthChangeSwapsTracksInOneFrame) {
    ASSERT_TRUE(StepUntil([&, change = CrossFade("alley")] { return !change.Running(); }));
    Platform::Ref<BGMLoader> old(controller->CurrentLoader());
    Platform::RoutineHandle change = CrossFade("pier", 0.0f);
    BGMLoader* incoming = controller->CurrentLoader();
    ASSERT_TRUE(StepUntil([&] { return !incoming->bgmClip.Empty(); }));
    // No frame is stepped after the clip is seen, so stopping the old track, destroying its loader
    // and starting the new one must all have happened in that same frame.
    EXPECT_FALSE(change.Running());
    EXPECT_FALSE(old) << "stopped and removed in the frame its successor loaded";
    EXPECT_TRUE(incoming->SoundComponent()->IsPlaying());
}

TEST_F(BGMControllerTest, FadingOutWithoutRemovalKeepsTheTrackForFadeInFromItsBeginning) {
    ASSERT_TRUE(StepUntil([&, change = CrossFade("alley")] { return !change.Running(); }));
    BGMLoader* loader = controller->CurrentLoader();
    // Two seconds of play move the position far into the clip. Otherwise a resumed track could not
    // be told from a restarted one in the sample check at the end.
    Quarters(8);
    controller->FadeOutBGM(0.5f, false);
    Quarters(3);
    EXPECT_FALSE(loader->SoundComponent()->IsPlaying());
    EXPECT_EQ(controller->CurrentLoader(), loader);
    controller->FadeInBGM(0.5f);
    EXPECT_TRUE(loader->SoundComponent()->IsPlaying());
    EXPECT_LT(loader->BGMSounrce()->TimeSamples(), 100) << "from the start of the clip";
}

TEST_F(BGMControllerTest, FadingOutWithRemovalForgetsTheTrackAtOnceAndDestroysItsLoaderAfterTheFade) {
    ASSERT_TRUE(StepUntil([&, change = CrossFade("alley")] { return !change.Running(); }));
    Platform::Ref<BGMLoader> loader(controller->CurrentLoader());
    controller->FadeOutBGM(2.0f, true);
    EXPECT_FALSE(controller->PlayingAssetName().has_value());
    EXPECT_EQ(controller->CurrentLoader(), nullptr);
    // Seven quarters are 1.75 s, inside the 2 s fade; two more give 2.25 s. The controller has
    // already let go of the loader, which lives on just to finish fading.
    Quarters(7);
    EXPECT_TRUE(loader);
    Quarters(2);
    EXPECT_FALSE(loader);
    // With no current loader there is nothing to fade in, and the call must not create one.
    controller->FadeInBGM(0.5f);
    EXPECT_TRUE(Loaders().empty());
    EXPECT_TRUE(CrossFade("alley")) << "the forgotten track starts again";
}

TEST_F(BGMControllerTest, RemovingDuringAChangeLeavesNoTrackAndNoLoader) {
    ASSERT_TRUE(StepUntil([&, change = CrossFade("alley")] { return !change.Running(); }));
    Platform::RoutineHandle change = CrossFade("pier", 0.5f);
    // Issued while pier is still pending. Both loaders have to go, alley as the old track and pier
    // as the current one, and pier must not start when its clip arrives later. Either handle may
    // end last, so both are awaited.
    Platform::RoutineHandle removal = controller->FadeOutBGM(0.5f, true);
    ASSERT_TRUE(StepUntil([&] { return !change.Running() && !removal.Running(); }));
    Quarters(4);
    EXPECT_TRUE(Loaders().empty());
    EXPECT_FALSE(controller->PlayingAssetName().has_value());
}

TEST_F(BGMControllerTest, AMissingClipStillFadesTheOldTrackOutAndTakesTheNewName) {
    ASSERT_TRUE(StepUntil([&, change = CrossFade("alley")] { return !change.Running(); }));
    Platform::Ref<BGMLoader> old(controller->CurrentLoader());
    fixture.log.Expect(LogLevel::Error, "bgm_none");
    Platform::RoutineHandle change = controller->CrossFadeBGM("bgm_none", "none", 0.5f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !change.Running(); }));
    EXPECT_FALSE(old);
    // The loader for the missing clip remains current but silent, and its name is still reported
    // as the playing track.
    EXPECT_FALSE(controller->CurrentLoader()->SoundComponent()->IsPlaying());
    EXPECT_EQ(controller->PlayingAssetName(), std::optional<std::string>("none"));
}

TEST_F(BGMControllerTest, SceneLoadersRegisterPlayOnAwakeAndTakePartInTheDiskScreenFades) {
    Platform::SceneObject& playing = Object("Playing");
    // Inactive until the flags and the bundle entry are set, so that activation finds them
    // complete and can load and play without a further call.
    playing.SetActive(false);
    BGMLoader& awake = MakeLoaderOn(playing);
    awake.isOnScene = true;
    awake.playOnAwake = true;
    awake.bundleDatas = {{"bgm_gate", "gate", nullptr}};
    playing.SetActive(true);
    Platform::SceneObject& idle = Object("Idle");
    BGMLoader& quiet = MakeLoaderOn(idle);
    // Set on an object that is already active, yet before the first step, which is early enough
    // for the loader to be registered.
    quiet.isOnScene = true;
    quiet.bundleDatas = {{"bgm_pier", "pier", nullptr}};
    Step();
    EXPECT_EQ(controller->SceneBGMLoaders().size(), 2u);
    // Without playOnAwake the clip has to be requested by hand. It arrives and stays silent until
    // the scene fade-in below.
    quiet.StartTask(quiet.LoadAssets());
    ASSERT_TRUE(StepUntil([&] { return awake.SoundComponent()->IsPlaying() && !quiet.bgmClip.Empty(); }));
    EXPECT_FALSE(quiet.SoundComponent()->IsPlaying());

    controller->FadeOutSceneBgmLoader(0.5f);
    // Two quarters cover the 0.5 s fade and the third is a margin.
    Quarters(3);
    EXPECT_FALSE(awake.SoundComponent()->IsPlaying());
    controller->FadeInSceneBgmLoader(0.5f);
    EXPECT_TRUE(awake.SoundComponent()->IsPlaying());
    EXPECT_TRUE(quiet.SoundComponent()->IsPlaying()) << "a loader that never played starts too";

    // The two scene loaders belong to "Room" and go with it. The controller is read again after
    // the switch, so it has to outlive the scene it was created in.
    runtime().Scenes().LoadScene("Hall");
    Step();
    EXPECT_TRUE(controller->SceneBGMLoaders().empty()) << "scene loaders leave with their scene";
}

} // namespace
} // namespace Quorrin::Testing
