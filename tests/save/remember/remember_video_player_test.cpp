/*
 * Saves a video player's state to a string and restores it into a player that is not yet prepared
 * or whose clip was swapped. The fixture writes two encoded clips as content and builds one scene
 * object that holds both the player and the component remembering it. Each test takes a string
 * from SaveData, rebuilds or alters the player, passes the string to LoadData and steps a frame
 * where the clip must be prepared first.
 */
#include "save/remember/remember_video_player.h"

#include "core/asset_loader.h"
#include "core/core_fixture.h"
#include "platform/assets/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"
#include "platform/video/video_types.h"

#include "platform/video/video_files.h"

using namespace Tovel;

namespace {

/// Two silent clips of ten frames at ten a second as content, and a player in the room.
class RememberVideoPlayerTest : public Tovel::Testing::CoreTest {
protected:
    RememberVideoPlayerTest() {
        AddScene("Room");
        Start("Room");
        std::vector<::Testing::ClipFrame> frames(10, {{0, 1, 0}, {1, 0, 1}});
        // Ten frames at ten a second last one second, so a time of 0.4 falls on frame 4 and each
        // step of 0.1 moves one frame on.
        std::vector<uint8_t> bytes = ::Testing::EncodeClip(frames, 16, 16, 10);
        for (const char* path : {"content/videos/intro.ogv", "content/videos/ending.ogv"}) {
            fixture.files.WriteAtomic(path, std::string(bytes.begin(), bytes.end()));
        }
        fixture.files.WriteAtomic("content/build.yaml", "[]");
        EXPECT_TRUE(Platform::InstallContent(runtime()));
        Platform::RegisterVideoKinds(*runtime().Service<Platform::AssetStore>());
        Screen();
    }

    /// A player of the intro, remembered under one ID.
    void Screen() {
        Platform::SceneObject& screen = Platform::SceneObject::Create("Screen");
        // The object stays inactive until playOnAwake, the clip and the ID are set, so both
        // components become active with their final values.
        screen.SetActive(false);
        player = &screen.AddComponent<Platform::VideoPlayer>();
        player->playOnAwake = false;
        player->clip = Platform::Resources::Load<Platform::VideoClip>("videos/intro");
        remember = &screen.AddComponent<RememberVideoPlayer>();
        remember->constantID = 30;
        screen.SetActive(true);
    }

    Platform::VideoPlayer* player = nullptr;
    RememberVideoPlayer* remember = nullptr;
};

} // namespace

TEST_F(RememberVideoPlayerTest, APlayerRestoredBeforeItIsPreparedPlaysOnFromTheSavedTime) {
    ASSERT_NE(player->clip.Get(), nullptr);
    player->Play();
    // The first of the five steps prepares the clip and the other four play 0.1 s each, which
    // gives the saved 0.4 s.
    fixture.Step(5, 0.1);
    ASSERT_TRUE(player->IsPlaying());
    std::string saved = remember->SaveData();

    // A fresh player, as after loading the scene again.
    player->Owner().Destroy();
    // Points player and remember at the new components; the old pointers dangle once their owner
    // is destroyed.
    Screen();
    ASSERT_FALSE(player->IsPrepared());
    remember->LoadData(saved);
    EXPECT_TRUE(remember->LoadedData());
    fixture.Step(1, 0.1);
    ASSERT_TRUE(player->IsPrepared());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), 0.4, 1e-6) << "the saved time, the frame of preparing not counted";
    EXPECT_EQ(player->Frame(), 4);
    fixture.Step(1, 0.1);
    EXPECT_EQ(player->Frame(), 5);
}

TEST_F(RememberVideoPlayerTest, TheClipTravelsWhenAskedAndAPausedOrStoppedPlayerStaysSo) {
    remember->saveClipAsset = true;
    player->Prepare();
    fixture.Step(1, 0.1);
    player->SetTime(0.3);
    player->Pause();
    std::string paused = remember->SaveData();
    player->Stop();
    std::string stopped = remember->SaveData();

    player->clip = Platform::Resources::Load<Platform::VideoClip>("videos/ending");
    ASSERT_NE(player->clip.Get(), nullptr);
    remember->LoadData(paused);
    fixture.Step(1, 0.1);
    ASSERT_NE(player->clip.Get(), nullptr);
    EXPECT_EQ(player->clip->name, "intro") << "found by its saved name";
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_TRUE(player->IsPaused());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(player->Time(), 0.3, 1e-6);
    EXPECT_EQ(player->Frame(), 3);

    // No frame is stepped here: loading the stopped state clears the pause and the time at once.
    remember->LoadData(stopped);
    EXPECT_FALSE(player->IsPaused());
    EXPECT_EQ(player->Time(), 0.0);
}
