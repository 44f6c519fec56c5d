#include "actions/library/sound/sound_actions.h"
#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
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

    float Start(Action& action) {
        action.AssignValues(nullptr);
        return action.Run();
    }
    using CoreTest::Start;

    std::vector<std::unique_ptr<Platform::AudioClipAsset>> clips;
    std::vector<std::unique_ptr<Action>> actions;
    Tovel::Music* music = nullptr;
};

TEST_F(SoundActionsTest, PlayMusicWaitsForItsTransitionOrTheTrackOnlyWhenItCan) {
    EXPECT_FLOAT_EQ(Start(Music(MusicAction::Play, 0, 0.0f)), 0.001f);
    EXPECT_FLOAT_EQ(Start(Music(MusicAction::Crossfade, 1, 2.0f)), 2.0f);

    ActionMusic& queued = Music(MusicAction::Play, 0, 2.0f);
    queued.isQueued = true;
    EXPECT_EQ(Start(queued), 0.0f) << "a queued track does not wait";

    ActionMusic& looping = Music(MusicAction::Play, 0, 0.0f);
    looping.loop = true;
    looping.willWaitComplete = true;
    looping.willWait = false;
    music->StopAll(0.0f);
    EXPECT_EQ(Start(looping), 0.0f) << "a looping track never completes";

    ActionMusic& once = Music(MusicAction::Play, 1, 0.0f);
    once.willWaitComplete = true;
    EXPECT_EQ(Start(once), Action::defaultPauseTime);
    EXPECT_EQ(once.Run(), Action::defaultPauseTime) << "while the track plays";
    music->StopAll(0.0f);
    EXPECT_EQ(once.Run(), 0.0f);
}

TEST_F(SoundActionsTest, SkippingMusicAppliesTheChangeAtOnce) {
    music->Play(0, true, false, 0.0f);
    ActionMusic& change = Music(MusicAction::Play, 1, 3.0f);
    change.AssignValues(nullptr);
    change.Skip();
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
    volume.changeTime = 2.0f;
    volume.newRelativeVolume = 1.0f;
    EXPECT_FLOAT_EQ(Start(volume), 2.0f);
    EXPECT_EQ(volume.Run(), 0.0f);
}

} // namespace
