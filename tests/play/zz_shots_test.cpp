/*
 * Plays the start of the game from the title to free play and saves pictures along the way, for
 * someone to look at afterwards. The test asserts that the display opens and that the title and
 * the terminal are reached; the later taps go on whatever the screen shows.
 */
#include "game_fixture.h"
#include "core/state_handler.h"
#include "game/features/get_disk.h"
#include "interface/input/player_input.h"
#include "platform/base/files.h"
#include "platform/render/screen_capture.h"
#include <gtest/gtest.h>
using Testing::Game;
namespace {
void Shot(const std::string& name) {
    Platform::DiskFileSystem files;
    Platform::ScreenCapture::Write(Platform::ScreenCapture::Capture(), files, "/tmp/hub/shots/" + name + ".png");
}
TEST(Shots, Terminal) {
    Game game(getenv("SHOT_LANG") ? getenv("SHOT_LANG") : "ja");
    game.device.safeArea.area = {0.0f, 0.0f, 540.0f, 1170.0f};
    ASSERT_TRUE(game.OpenDisplay({540, 1170}));
    ASSERT_TRUE(game.WaitFor([&] { if (game.Scene() != "Title") { game.TapAt({0.5f, 0.4f}); } return game.Scene() == "Title"; }, 30));
    ASSERT_NE(game.TitleReady(), nullptr);
    game.TapAt({0.5f, 0.4f});
    ASSERT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 20));
    game.Run(3);
    Shot("t1_welcome");
    // Ends as soon as global 130 is set, or after 60 rounds of Run(0.5), which is 30 in all. While
    // the disk canvas is up, a round taps a point of its own and writes t2_getdisk again, so the
    // last picture stays.
    for (int i = 0; i < 60 && !game.Global(130); ++i) {
        if (game.fixture.runtime().FindComponent<Quorrin::GetDiskCanvas>()) {
            Shot("t2_getdisk");
            game.TapAt({0.6528f, 0.1667f});
        } else {
            game.TapAt({0.5f, 0.4f});
        }
        game.Run(0.5);
    }
    for (int i = 0; i < 20 && !Tovel::KickStarter::stateHandler()->IsInGameplay(); ++i) { game.TapAt({0.5f, 0.4f}); game.Run(0.5); }
    game.Run(2);
    Shot("t3_play");
    game.TapAt({0.1389f, 0.3013f});
    game.Run(1.5);
    Shot("t4_transmit");
    game.TapAt({0.5f, 0.4f});
    game.Run(1.5);
    Shot("t5_options");
    game.TapAt({0.5000f, 0.5128f});
    game.Run(1.0);
    Shot("t6_send");
    game.Run(2.0);
    Shot("t7_send2");
    for (int i = 0; i < 20 && !Tovel::KickStarter::stateHandler()->IsInGameplay(); ++i) { game.TapAt({0.5f, 0.4f}); game.Run(0.5); }
    game.TapAt({0.8889f, 0.3077f});
    game.Run(1.5);
    game.TapAt({0.5f, 0.4f});
    game.Run(1.5);
    Shot("t8_radio");
}
}
