#include "play/game_fixture.h"
#include "play/place_helpers.h"
#include "play/place_visit.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/speech/speech.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/ui/rect_transform.h"
#include "world/characters/player.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

using Testing::Game;
using Testing::ScreenBox;

namespace {

constexpr int WhichHour = 2801;

/// How a player's two quick touches are given: by a finger, which rests on the glass for a frame, or by
/// the mouse on a desktop window, whose click goes down and up within one.
enum class By { Finger, Mouse };

/// A hotspot's picking box where the main camera shows it.
ScreenBox HotspotOnScreen(Game& game, const std::string& name) {
    Platform::Rect area = game.fixture.runtime().Find(name)->GetComponent<Tovel::Hotspot>()->AreaBounds();
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 low = camera->WorldToScreenPoint({area.xMin(), area.yMin(), 0});
    Platform::Vector3 high = camera->WorldToScreenPoint({area.xMax(), area.yMax(), 0});
    return {low.x, high.x, low.y, high.y};
}

/// The middle of where two boxes overlap.
Platform::Vector2 Within(const ScreenBox& one, const ScreenBox& other) {
    return {0.5f * (std::max(one.left, other.left) + std::min(one.right, other.right)),
            0.5f * (std::max(one.bottom, other.bottom) + std::min(one.top, other.top))};
}

/// Two touches at `at`, the second going down `apart` seconds after the first, as a quick double tap.
void DoubleTap(Game& game, Platform::Vector2 at, double apart) {
    int frames = static_cast<int>(apart / Game::FrameSeconds + 0.5);
    game.Tap(at);
    game.Step(std::max(0, frames - (game.quickTaps ? 1 : 2)));
    game.Tap(at);
}

} // namespace

/// A player taps quickly through the end of a talk where its box waits over the great clock, in Gen's
/// goodbye or the line that answers the sending of a disk: the second touch of a double tap that ends the
/// talk, 120 ms after the first, lands where the box stood, on the clock. It was meant for the talk, and
/// the clock does not ask its hour; nor does she walk. A tap there a moment later is meant for the clock,
/// and asks it. By a finger on a phone and by the mouse on a desktop window.
TEST(TapThrough, TheSecondTouchOfADoubleTapThatEndsATalkDoesNotReachTheClockUnderIt) {
    struct Case {
        const char* hotspot;
        const char* conversation;
        int option;
        /// The talk's last line.
        int last;
        By by;
    };
    for (Case check :
         {Case{"Gen", "GenTalk", 4, 2642, By::Finger}, Case{"Gen", "GenTalk", 4, 2642, By::Mouse},
          Case{"Transmitter", "Transfer", 0, 2704, By::Finger}}) {
        SCOPED_TRACE(testing::Message() << check.hotspot << (check.by == By::Mouse ? ", by the mouse" : ""));
        Game game("en", nullptr, {540, 1170});
        game.byMouse = check.by == By::Mouse;
        game.quickTaps = check.by == By::Mouse;
        Testing::Place place(game);
        ASSERT_TRUE(place.Start());
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        ASSERT_TRUE(place.Pick(check.hotspot, check.conversation, check.option));
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return dialog->LineIsPlaying(check.last); }, 30));
        std::shared_ptr<Tovel::Speech> last = dialog->GetLiveSpeechWithID(check.last);
        ASSERT_TRUE(game.WaitFor([&] { return !last->IsScrolling(); }, 10));
        game.Run(1);
        Platform::SceneObject* box = game.FindObject("Subtitles/Boundary/Box");
        ASSERT_NE(box, nullptr);
        ScreenBox stood = Testing::BoxOf(*box->GetComponent<Platform::RectTransform>());
        ScreenBox clock = HotspotOnScreen(game, "Clock");
        ASSERT_FALSE(Testing::Apart(stood, clock)) << "the last line's box leaves the clock bare";
        Platform::Vector2 spot = Within(stood, clock);

        DoubleTap(game, spot, 0.12);
        game.Run(1);
        EXPECT_FALSE(dialog->LineIsPlaying(check.last)) << "the double tap left the last line up";
        EXPECT_FALSE(dialog->LineIsPlaying(WhichHour)) << "the double tap's second touch opened the clock";
        EXPECT_TRUE(place.InPlay());
        EXPECT_FALSE(Tovel::KickStarter::player()->GetPath()) << "the double tap's second touch walked her";

        game.Tap(spot);
        EXPECT_TRUE(game.WaitFor([&] { return dialog->LineIsPlaying(WhichHour); }, 5))
            << "a tap on the clock a moment later does not reach it";
    }
}

namespace {

/// A talk that ends on a line whose box covers a thing, and how long after the tap that ends it the same
/// finger, tapping on through at its own pace, comes down again elsewhere on the box.
struct TalkOver {
    const char* scene;
    int timeSlot;
    /// The thing tapped for the talk, and the thing under its last line's box that the next touch meets.
    const char* talk;
    const char* under;
    /// Seconds from the press that ends the talk to the next.
    double apart;
};

const TalkOver TalksOver[] = {
    // The lanterns over the lane at night, under their own line.
    {"Alley", 3, "Lanterns", "Lanterns", 0.3},
    {"Alley", 3, "Lanterns", "Lanterns", 0.4},
    {"Alley", 3, "Lanterns", "Lanterns", 0.5},
    // The lamp room's lens high up the tower, under its own line.
    {"Lighthouse", 1, "Lens", "Lens", 0.4},
};

class TalkEnd : public Testing::PlaceVisit, public ::testing::WithParamInterface<TalkOver> {
protected:
    TalkEnd() : PlaceVisit(Testing::WindowSizes[0]) {}

    /// Whether a tap now would answer: a line plays or she walks.
    bool Answers() {
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        std::shared_ptr<Tovel::Speech> line = dialog ? dialog->GetLatestSpeech() : nullptr;
        return (line && line->isAlive) || Tovel::KickStarter::player()->GetPath() || !Playing();
    }
};

} // namespace

/// A player reads a look through to its end, tapping on its box, and taps again at their own pace, a third
/// to half a second later, somewhere else on the box: that touch was meant for the talk, which has gone and
/// left the thing under the box bare, and it neither asks the thing nor walks her. A tap there a moment
/// later is meant for the thing, and asks it.
TEST_P(TalkEnd, TheNextTouchAtTheReadersPaceDoesNotReachWhatTheBoxCovered) {
    const TalkOver& talk = GetParam();
    Enter(talk.scene, talk.timeSlot);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    game.Run(3.5);
    Testing::ScreenBox asked = HotspotOnScreen(game, talk.talk);
    game.Tap(Within(asked, asked));
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
    std::shared_ptr<Tovel::Speech> line;
    ASSERT_TRUE(game.WaitFor(
        [&] {
            line = dialog->GetLatestSpeech();
            return line && line->isAlive && !line->IsScrolling();
        },
        10))
        << "a tap on " << talk.talk << " says nothing";
    game.Run(0.5);
    Platform::SceneObject* box = game.FindObject("Subtitles/Boundary/Box");
    ASSERT_NE(box, nullptr);
    Testing::ScreenBox stood = Testing::BoxOf(*box->GetComponent<Platform::RectTransform>());
    Testing::ScreenBox thing = HotspotOnScreen(game, talk.under);
    ASSERT_FALSE(Testing::Apart(stood, thing)) << "the last line's box leaves " << talk.under << " bare";
    // Both on the box and on the thing, a finger's width apart: the first at the overlap's left, the next
    // at its right.
    float left = std::max(stood.left, thing.left);
    float right = std::min(stood.right, thing.right);
    float y = 0.5f * (std::max(stood.bottom, thing.bottom) + std::min(stood.top, thing.top));
    Platform::Vector2 first{left + 0.2f * (right - left), y};
    Platform::Vector2 next{left + 0.8f * (right - left), y};

    game.Tap(first);
    game.Step(static_cast<int>(talk.apart / Testing::Game::FrameSeconds + 0.5) - 2);
    ASSERT_TRUE(Playing()) << "the tap on the last line's box did not end the talk";
    game.Tap(next);
    EXPECT_FALSE(game.WaitFor([&] { return Answers(); }, 1)) << "the next touch reached " << talk.under;

    ASSERT_TRUE(game.WaitFor([&] { return !Answers(); }, 10));
    game.Tap(next);
    EXPECT_TRUE(game.WaitFor([&] { return Answers(); }, 2))
        << "a tap a moment later does not reach " << talk.under;
}

INSTANTIATE_TEST_SUITE_P(Talks, TalkEnd, ::testing::ValuesIn(TalksOver),
                         [](const ::testing::TestParamInfo<TalkOver>& info) {
                             return std::string(info.param.scene) + std::to_string(info.index);
                         });
