#include "game_fixture.h"

#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "game/features/get_disk.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include <iostream>

#include <gtest/gtest.h>

using Testing::Game;

namespace {

/// A point of the Terminal's painting, in its pixels from the top left, as a touch on the screen: the
/// whole painting is in view, so it fills the phone held upright.
Platform::Vector2 Painting(float x, float y) {
    return {x / 720.0f * Game::Screen.x, (1.0f - y / 1560.0f) * Game::Screen.y};
}

int Integer(int id) {
    Tovel::GVar* variable = Tovel::GlobalVariables::GetVariable(id);
    return variable ? variable->IntegerValue() : -1;
}

/// The conversation menu's options stack up from the bottom of the screen, the first at the top.
Platform::Vector2 Option(int index) {
    return {Game::Screen.x * 0.5f, 170.0f + static_cast<float>(5 - index) * 126.0f};
}

/// Taps on until `done` holds: the disk-obtained screen by its continue control, anything else (a line
/// to skip, a count to wait out) at the middle of the screen.
bool Advance(Game& game, const std::function<bool()>& done, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.5) {
        if (done()) {
            return true;
        }
        if (game.fixture.runtime().FindComponent<Quorrin::GetDiskCanvas>()) {
            game.Tap({Game::Screen.x * 0.5f + 110.0f, 260.0f});
        } else {
            game.Tap();
        }
        game.Run(0.5);
    }
    return done();
}

TEST(TerminalScene, GenGivesTheFirstDiskAndTheTransmitterSendsIt) {
    Game game("ja");
    // The phone's safe area is the whole of its upright screen.
    game.device.safeArea.area = {0.0f, 0.0f, static_cast<float>(Game::Screen.x),
                                 static_cast<float>(Game::Screen.y)};
    ASSERT_TRUE(game.TapUntil([&] { return game.Scene() == "Title"; }, 30));
    ASSERT_NE(game.TitleReady(), nullptr);
    game.Tap();
    ASSERT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 20));

    // Gen's welcome: taps carry it through the disk-obtained screen to the memo, the ticket and the end.
    EXPECT_TRUE(Advance(
        game, [&] { return game.Global(130); }, 60))
        << "the first talk ends";
    EXPECT_EQ(Integer(101), 1) << "Harbour Morning is held";
    EXPECT_TRUE(game.Global(22)) << "memos are unlocked";
    Tovel::MenuElement* memo =
        Tovel::PlayerMenus::GetMenuWithName("InGame")->GetElementWithName("MemoButton");
    EXPECT_TRUE(memo->IsVisible()) << "and the memo button shows";
    EXPECT_TRUE(Advance(
        game, [] { return Tovel::KickStarter::stateHandler()->IsInGameplay(); }, 20));
    game.Run(2);

    {
        auto* h = game.fixture.runtime().Find("Transmitter")->GetComponent<Tovel::Hotspot>();
        std::cerr << "area " << h->ContainsPoint({-8.1f, -9.69f}) << " on " << h->IsOn() << " layer "
                  << h->Owner().layer << "\n";
        Platform::Vector2 p = Painting(100, 1090);
        auto w = Tovel::KickStarter::CameraMain()->ScreenToWorldPoint(Platform::Vector3(p.x, p.y, 0));
        std::cerr << "ortho " << Tovel::KickStarter::CameraMain()->orthographicSize << " "
                  << game.fixture.runtime()
                         .Find("TerminalCamera")
                         ->GetComponent<Platform::Camera>()
                         ->orthographicSize
                  << " screen " << Tovel::TovelScreen::Size().x << "x" << Tovel::TovelScreen::Size().y
                  << "\n";
        auto r = Tovel::KickStarter::CameraMain()->View().PixelRect();
        std::cerr << "rect " << r.x << "," << r.y << " " << r.width << "x" << r.height << " rot "
                  << Tovel::KickStarter::CameraMain()->GetTransform().EulerAngles().x << ","
                  << Tovel::KickStarter::CameraMain()->GetTransform().EulerAngles().y << " pos "
                  << Tovel::KickStarter::CameraMain()->GetTransform().Position().x << "\n";
        std::cerr << "world " << w.x << "," << w.y << " cam "
                  << Tovel::KickStarter::CameraMain()->Owner().name << " "
                  << Tovel::KickStarter::CameraMain()->GetTransform().Position().y << "\n";
    }
    game.Tap(Painting(100, 1090));
    std::cerr << "active "
              << (Tovel::KickStarter::playerInteraction()->GetActiveHotspot()
                      ? Tovel::KickStarter::playerInteraction()->GetActiveHotspot()->Owner().name
                      : "none")
              << "\n";
    std::cerr << "under " << (Tovel::KickStarter::playerInteraction()->IsMouseOverHotspot()) << " state "
              << int(Tovel::KickStarter::stateHandler()->gameState()) << "\n";
    game.Run(2);
    std::cerr << "state " << int(Tovel::KickStarter::stateHandler()->gameState()) << "\n";
    EXPECT_TRUE(game.TapUntil([&] { return Tovel::KickStarter::playerInput()->IsInConversation(); }, 10))
        << "the transmitter asks what to do with the disk";
    game.Run(1);
    game.Tap(Option(0));
    EXPECT_TRUE(Advance(
        game, [&] { return Integer(2) == 1; }, 30))
        << "sent: VK 1";
    EXPECT_EQ(Integer(101), 2);
    game.TapUntil([] { return false; }, 5);
}

} // namespace
