#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "platform/render/volume.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Testing::Game;
using Testing::Place;

using namespace Testing::GameIds;

// Sends the first `sent` disks, as the Terminal's transmitter would have.
void Send(Place& place, int sent) {
    for (int i = 0; i < 6; ++i) {
        place.SetInteger(FirstDisk + i, i < sent ? 2 : 1);
    }
    place.SetInteger(VKCount, sent);
}

// Every song sent: up the lit stairs, through the gate, the whole lullaby, and the credits of the full
// ending.
TEST(GateScene, WithEverySongSentTheGateSingsTheWholeLullabyAndTheFullCreditsFollow) {
    Game game("en");
    Place place(game);
    Send(place, 6);
    place.SetBoolean(LampLit, true);
    ASSERT_TRUE(place.Enter("Lighthouse"));
    place.TapHotspot("Stairs");
    EXPECT_TRUE(place.Talk(2)) << "the gate glows, and every song is sent";
    EXPECT_EQ(place.heard.back(), 6053);
    ASSERT_TRUE(place.Choose("GateConfirm", 0));
    ASSERT_TRUE(game.WaitFor([&] { return game.Scene() == "Gate"; }, 5));
    game.Run(1);
    for (const char* disk : {"DiskMorning", "DiskShanty", "DiskLullaby"}) {
        EXPECT_TRUE(place.Renderer(disk).Enabled()) << disk << " waits on its stand";
    }

    place.heard.clear();
    EXPECT_TRUE(place.Talk(12));
    EXPECT_EQ(place.heard,
              (std::vector<int>{7001, 7002, 7003, 7004, 7101, 7102, 7103, 7104, 7105, 7106, 7301, 7302}));
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Credit_Complete"; }, 10));
    EXPECT_TRUE(game.Global(GameCleared)) << "the game is cleared";
}

// Two songs sent: four stands stay dark, the lullaby comes in pieces, and the ordinary credits follow.
TEST(GateScene, WithSongsLeftSomeStandsStayDarkAndTheOrdinaryCreditsFollow) {
    Game game("ja");
    Place place(game);
    Send(place, 2);
    ASSERT_TRUE(place.Enter("Gate", /*playToNormal=*/false));
    EXPECT_TRUE(place.Renderer("DiskMorning").Enabled());
    EXPECT_TRUE(place.Renderer("DiskFoghorn").Enabled());
    for (const char* disk : {"DiskGlass", "DiskLantern", "DiskShanty", "DiskLullaby"}) {
        EXPECT_FALSE(place.Renderer(disk).Enabled()) << disk << " was not sent";
    }
    EXPECT_TRUE(place.Talk(10));
    EXPECT_EQ(place.heard, (std::vector<int>{7001, 7002, 7003, 7004, 7201, 7202, 7203, 7204, 7301, 7302}));
    EXPECT_GT(place.Find("WhiteOut").GetComponent<Platform::Volume>()->weight, 0.0f) << "the light took all";
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Credit_Normal"; }, 10));
    EXPECT_TRUE(game.Global(GameCleared));
}

} // namespace
