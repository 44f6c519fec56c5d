/*
 * Plays a short clip made in memory through the movie action, both on a player in the scene and as
 * a full-screen movie read from a path. RunToEnd drives the action frame by frame as a list would
 * and counts the calls, so the tests can tell waiting, skipping, pausing and ending at once apart
 * by number. The skip key passes through the shared player input: the action writes it there, and
 * finding it emptied ends the movie. The tests change one action's fields between runs, so
 * settings made earlier in a test carry over.
 */
#include "actions/library/engine/movie_actions.h"

#include "core/core_fixture.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/input/player_input.h"
#include "platform/scene/scene_object.h"
#include "platform/video/full_screen_movie.h"
#include "platform/video/video_clip.h"
#include "platform/video/video_player.h"
#include "world/visuals/limit_visibility.h"

#include "platform/video/video_files.h"

using namespace Tovel;
using Tovel::Testing::CoreTest;

namespace {

/// A silent clip of five frames at ten a second, on a player in the room.
class MovieActionTest : public CoreTest {
protected:
    MovieActionTest() {
        AddScene("Room");
        Start("Room");
        std::vector<::Testing::ClipFrame> frames(5, {{1, 0, 0}, {0, 0, 1}});
        std::string error;
        clip = Platform::VideoClip::Decode(::Testing::EncodeClip(frames, 16, 16, 10), "intro", error);
        player = &Platform::SceneObject::Create("Screen").AddComponent<Platform::VideoPlayer>();
        // Playback must start from the action, or the counts of calls would be off.
        player->playOnAwake = false;
        action.videoPlayer = player;
        action.newClip = clip.get();
        action.willWait = true;
    }

    /// Runs the action as a list does, a frame between calls, until it ends; the calls it took.
    int RunToEnd(const std::function<void(int)>& between = {}, int limit = 300) {
        action.AssignValues(nullptr);
        // Counting starts at 1, so an action that ends on its first Run gives 1. Passing the limit
        // gives -1, which fails the tests' counts where a stuck movie would otherwise loop for
        // ever.
        for (int calls = 1; calls <= limit; ++calls) {
            if (action.Run() == 0.0f) {
                return calls;
            }
            if (between) {
                // Runs after an unfinished call and before the frame advances, so a change made at
                // call n is first seen by the action at call n + 1.
                between(calls);
            }
            Step();
        }
        return -1;
    }

    PlayerInput& Input() { return *KickStarter::playerInput(); }

    // Owned here, while the action holds a plain pointer to it. Being declared before the action,
    // it is destroyed after it.
    std::unique_ptr<Platform::VideoClip> clip;
    // Belongs to its scene object, so it dangles once that object is destroyed, as one test does
    // on purpose.
    Platform::VideoPlayer* player = nullptr;
    ActionMovie action;
};

} // namespace

TEST_F(MovieActionTest, PlayingWaitsForTheEndThenStopsAndGivesUpTheSkipKey) {
    action.canSkip = true;
    action.skipKey = "Skip";
    int calls = RunToEnd([&](int call) {
        if (call == 1) {
            EXPECT_EQ(Input().skipMovieKey, "Skip");
            EXPECT_EQ(player->clip.Get(), clip.get()) << "the new clip is put in";
        }
    });
    // Half a second of video at 60 frames a second, and a frame to prepare.
    EXPECT_GE(calls, 30);
    // The few calls above thirty leave room for preparing the clip and for noticing its end.
    EXPECT_LE(calls, 33);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(Input().skipMovieKey.empty()) << "cleared when the movie ends";
}

TEST_F(MovieActionTest, TheSkipKeyEndsTheMovieAtOnce) {
    action.canSkip = true;
    action.skipKey = "Skip";
    int calls = RunToEnd([&](int call) {
        if (call == 5) {
            // What the input does when the key is pressed.
            Input().skipMovieKey.clear();
        }
    });
    // The key is emptied after call 5, and call 6 finds it gone and returns 0, far short of the
    // thirty a full showing takes.
    EXPECT_EQ(calls, 6);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0.0) << "stopped";
}

TEST_F(MovieActionTest, AMissingPlayerOrClipEndsTheAction) {
    ActionMovie orphan;
    orphan.willWait = true;
    fixture.log.Expect(Platform::LogLevel::Warning, "no Video Player found");
    orphan.AssignValues(nullptr);
    EXPECT_EQ(orphan.Run(), 0.0f);
    orphan.Skip();

    action.newClip = nullptr;
    // The error is recognised by the name of the player's object.
    fixture.log.Expect(Platform::LogLevel::Error, "Screen");
    EXPECT_EQ(RunToEnd(), 1) << "a player without a clip";

    action.newClip = clip.get();
    action.AssignValues(nullptr);
    // The movie has to be under way before its player is destroyed, and -1 shows that the action
    // is waiting for the next frame.
    EXPECT_EQ(action.Run(), -1.0f);
    player->Owner().Destroy();
    Step();
    EXPECT_EQ(action.Run(), 0.0f) << "the player went away mid-movie";
}

TEST_F(MovieActionTest, PauseWithGameHoldsTheClipWhileTheGameIsPaused) {
    action.pauseWithGame = true;
    StateHandler& state = *KickStarter::stateHandler();
    int calls = RunToEnd([&](int call) {
        // The pause lasts from call 10 to call 40. Those thirty held frames and the thirty of the
        // clip itself give the lower bound of 60 below.
        if (call == 10) {
            state.SetEnforcePauseMode(true);
        }
        if (call == 40) {
            EXPECT_TRUE(player->IsPaused());
            state.SetEnforcePauseMode(false);
        }
    });
    EXPECT_GE(calls, 60) << "thirty frames held";
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(MovieActionTest, PrepareOnlyWaitsForThePlayerAndPauseAndStopEndAtOnce) {
    action.prepareOnly = true;
    // The first call starts the preparation, and the second, a frame later, finds it done.
    EXPECT_EQ(RunToEnd(), 2);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());

    // Started directly on the player and moved on three frames, so that there is a movie to pause
    // and a time above zero for the stop to reset.
    player->Play();
    Step(3);
    action.prepareOnly = false;
    action.movieMaterialMethod = MovieMaterialMethod::PauseMovie;
    // willWait is still true from the fixture, yet pausing has nothing to wait for.
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_TRUE(player->IsPaused());
    action.movieMaterialMethod = MovieMaterialMethod::StopMovie;
    EXPECT_EQ(RunToEnd(), 1);
    EXPECT_FALSE(player->IsPaused());
    EXPECT_EQ(player->Time(), 0.0);
}

TEST_F(MovieActionTest, ALimitedVideoPlayersPictureIsDrawnOnlyWhileVisible) {
    auto& limit = player->Owner().AddComponent<LimitVisibility>();
    // The component sits on the player's own object and shows or hides the picture through the
    // player's alpha, 0 or 1.
    limit.SetVisibility(false);
    EXPECT_EQ(player->targetCameraAlpha, 0.0f);
    limit.SetVisibility(true);
    EXPECT_EQ(player->targetCameraAlpha, 1.0f);
}

TEST_F(MovieActionTest, AFullScreenMovieByPathWaitsForItsEndAndASkipEndsIt) {
    std::vector<uint8_t> bytes =
        ::Testing::EncodeClip(std::vector<::Testing::ClipFrame>(5, {{0, 1, 0}, {0, 1, 0}}), 16, 16, 10);
    // Written under "content/", while the action's path leaves that folder out, so paths are
    // looked up from there.
    fixture.files.WriteAtomic("content/movies/opening.ogv", std::string(bytes.begin(), bytes.end()));
    action.movieClipType = MovieClipType::FullScreen;
    action.filePath = "movies/opening.ogv";
    int calls = RunToEnd();
    // Half a second of video at 60 frames a second, and a frame to prepare.
    EXPECT_GE(calls, 30);
    EXPECT_LE(calls, 33);
    EXPECT_FALSE(Platform::FullScreenMovie::Get().IsPlaying());
    EXPECT_FALSE(player->IsPlaying()) << "the scene's own player is left alone";

    action.AssignValues(nullptr);
    // A second showing, cut short after five frames. Skip must reach the shared full-screen movie,
    // since that is where the playing state is kept.
    EXPECT_EQ(action.Run(), -1.0f);
    Step(5);
    action.Skip();
    EXPECT_FALSE(Platform::FullScreenMovie::Get().IsPlaying()) << "skipping the list ends the movie";

    action.filePath = "movies/missing.ogv";
    fixture.log.Expect(Platform::LogLevel::Error, "movies/missing.ogv");
    // A file that cannot be found is logged as an error and ends the action on its first call
    // instead of leaving the list waiting.
    EXPECT_EQ(RunToEnd(), 1);
    action.filePath.clear();
    EXPECT_EQ(RunToEnd(), 1) << "no file, no movie";
}
