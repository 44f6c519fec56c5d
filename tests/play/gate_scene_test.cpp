#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "platform/render/volume.h"

#include <gtest/gtest.h>

#include <string>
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

// With songs left behind, only the stands of the songs sent light, each with its disk and its halo, and the
// words say what lit: several, one or none, and that the others stay dark only when some did light. The
// lullaby comes in pieces, and the ordinary credits follow.
TEST(GateScene, WithSongsLeftOnlyTheSentSongsStandsLightAndTheWordsSayHowMany) {
    const char* stands[] = {"Morning", "Foghorn", "Glass", "Lantern", "Shanty", "Lullaby"};
    struct Case {
        const char* language;
        int sent;
        std::vector<int> lines;
    };
    for (const Case& c : {Case{"ja", 2, {7001, 7002, 7003, 7004, 7201, 7202, 7203, 7204, 7301, 7302}},
                          Case{"en", 1, {7001, 7002, 7003, 7006, 7201, 7202, 7203, 7204, 7301, 7302}},
                          Case{"ja", 0, {7001, 7002, 7003, 7005, 7202, 7203, 7204, 7301, 7302}}}) {
        SCOPED_TRACE(testing::Message() << c.sent << " sent, in " << c.language);
        Game game(c.language);
        Place place(game);
        Send(place, c.sent);
        ASSERT_TRUE(place.Enter("Gate", /*playToNormal=*/false));
        for (int i = 0; i < 6; ++i) {
            std::string stand = stands[i];
            EXPECT_EQ(place.Renderer("Disk" + stand).Enabled(), i < c.sent) << stand << "'s disk waits";
            EXPECT_FALSE(place.Renderer("Halo" + stand).Enabled()) << stand << "'s stand is dark at first";
        }
        EXPECT_TRUE(place.Talk(static_cast<int>(c.lines.size())));
        EXPECT_EQ(place.heard, c.lines);
        ASSERT_EQ(game.Scene(), "Gate");
        for (int i = 0; i < 6; ++i) {
            Platform::SpriteRenderer& halo = place.Renderer(std::string("Halo") + stands[i]);
            EXPECT_EQ(halo.Enabled() && halo.color.a > 0.9f, i < c.sent) << stands[i] << "'s stand lit";
        }
        EXPECT_GT(place.Find("WhiteOut").GetComponent<Platform::Volume>()->weight, 0.0f)
            << "the light took all";
        EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Credit_Normal"; }, 10));
        EXPECT_TRUE(game.Global(GameCleared));
    }
}

} // namespace
