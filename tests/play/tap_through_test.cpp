#include "play/game_fixture.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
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
