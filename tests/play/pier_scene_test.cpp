#include "play/place_visit.h"

#include "core/kick_starter.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "world/characters/player.h"

#include <gtest/gtest.h>

namespace {

using Testing::Game;

constexpr int DiskFoghorn = 102;
constexpr int GotTideTable = 140;
constexpr int TideTable = 1;
constexpr int FoghornWaltz = 1;
constexpr int GotPimDrawing = 133;
constexpr int PimsDrawing = 5;

using PierScene = Testing::PlaceVisit;

TEST_F(PierScene, ByDayTheTideTableGivesItsMemoAndTheSandIsUnderWater) {
    Enter("Pier", 1);
    ASSERT_TRUE(WaitForPlay()) << "the opening list hands over to play";
    EXPECT_TRUE(Shown("Sky/Day"));
    EXPECT_FALSE(Shown("Sky/Dawn"));
    EXPECT_FALSE(Shown("LowTide"));
    EXPECT_FALSE(Shown("Glint"));
    EXPECT_NEAR(game.fixture.runtime().Find("Koma")->GetTransform().Position().x, -2.2f, 0.01f)
        << "Koma comes down to the pier by day";

    // The post stands right of the deck: walk over until it is in view.
    WalkTo({5.2f, -17.5f});
    TapObject("TidePost");
    EXPECT_TRUE(Hear(3201));
    EXPECT_TRUE(Hear(613));
    EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(TideTable));
    EXPECT_EQ(Global(GotTideTable), 1);
    ASSERT_TRUE(WaitForPlay());
    TapObject("TidePost");
    EXPECT_TRUE(Hear(3202)) << "the memo is given once";

    ASSERT_TRUE(WaitForPlay());
    TapObject("Sand");
    EXPECT_TRUE(Hear(3104));
    ASSERT_TRUE(WaitForPlay());

    // A walk to the far end of the deck sounds the foghorn.
    WalkTo({-3.0f, -11.0f});
    auto* sound = Find("DefaultSound")->GetComponent<Platform::AudioSource>();
    ASSERT_NE(sound->clip.Get(), nullptr);
    EXPECT_NE(sound->clip->name.find("sfx_foghorn"), std::string::npos);
    EXPECT_EQ(Global(DiskFoghorn), 0);
    EXPECT_EQ(Global(Sickness), 0) << "only the dawn fog chills";
}

TEST_F(PierScene, AtDawnTheFogChillsAndTheDiskLiesInTheSand) {
    Enter("Pier", 0);
    EXPECT_TRUE(Hear(3001));
    EXPECT_TRUE(Hear(3002));
    ASSERT_TRUE(WaitForPlay());
    EXPECT_EQ(Global(Sickness), 2);
    EXPECT_TRUE(Shown("Sky/Dawn"));
    EXPECT_TRUE(Shown("LowTide"));
    EXPECT_TRUE(Shown("Glint"));
    EXPECT_LT(game.fixture.runtime().Find("Koma")->GetTransform().Position().x, -20.0f) << "no cat at dawn";

    WalkTo({5.2f, -17.5f});
    TapObject("Sand");
    EXPECT_TRUE(Hear(3101));
    // The disk-obtained screen, closed by its continue control.
    ASSERT_TRUE(game.WaitFor([&] { return Global(DiskFoghorn) == 1; }, 5));
    EXPECT_TRUE(Tovel::KickStarter::runtimeInventory()->IsCarryingItem(FoghornWaltz));
    game.Run(3);
    game.TapObject("GetDisk/Continue");
    EXPECT_TRUE(Hear(3102));
    ASSERT_TRUE(WaitForPlay());
    EXPECT_FALSE(Shown("Glint")) << "the disk is gone from the sand";
    EXPECT_EQ(Tovel::KickStarter::runtimeInventory()->SelectedInstance(), nullptr);

    TapObject("Sand");
    EXPECT_TRUE(Hear(3103)) << "only sand and crab holes once the disk is found";
    ASSERT_TRUE(WaitForPlay());
    TapObject("ToTerminal");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 5));
}

TEST_F(PierScene, PimHintsAtTheTideAndGivesHisDrawingOnce) {
    Enter("Pier", 1);
    ASSERT_TRUE(WaitForPlay());
    TapObject("PimSpot");
    EXPECT_TRUE(Hear(3603));
    ASSERT_TRUE(Choose(1));
    EXPECT_TRUE(Hear(3622)) << "the tide goes out at dawn";
    EXPECT_TRUE(Hear(3623));
    ASSERT_TRUE(Choose(2));
    EXPECT_TRUE(Hear(3632));
    EXPECT_TRUE(Hear(3633));
    EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(PimsDrawing));
    EXPECT_EQ(Global(GotPimDrawing), 1);
    // The praise is gone: the goodbye moves up into its place.
    ASSERT_TRUE(Choose(2));
    EXPECT_TRUE(Hear(3642));
    ASSERT_TRUE(WaitForPlay());

    TapObject("PimSpot");
    EXPECT_TRUE(Hear(3603));
    ASSERT_TRUE(Choose(0));
    EXPECT_TRUE(Hear(3612)) << "the disk fell under the pier";
    ASSERT_TRUE(Choose(2));
    EXPECT_TRUE(Hear(3642));
    EXPECT_TRUE(WaitForPlay());
}

} // namespace
