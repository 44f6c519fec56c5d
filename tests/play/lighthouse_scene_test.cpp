#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/door_area_markers.h"
#include "interface/conversation.h"
#include "platform/render/volume.h"

#include <gtest/gtest.h>

namespace {

using Testing::Game;
using Testing::Place;

using namespace Testing::GameIds;

bool OptionOn(Place& place, const std::string& conversation, int id) {
    Tovel::ButtonDialog* option =
        place.Find(conversation).GetComponent<Tovel::Conversation>()->GetOptionWithID(id);
    return option && option->isOn;
}

// The lighthouse played from the Terminal's side: the log, Noro without the password, the captain's call on
// the hut's wireless at dawn on channel 5, the password, the lamp and its song, and the stairs that open.
TEST(LighthouseScene, TheCaptainsCallGivesThePasswordThatLightsTheLampAndOpensTheStairs) {
    Game game("en");
    Place place(game);
    place.SetInteger(TimeSlot, 1);
    place.SetInteger(RadioChannel, 1);
    ASSERT_TRUE(place.Enter("Lighthouse"));
    EXPECT_TRUE(place.Renderer("SkyDay").Enabled());
    EXPECT_FALSE(place.Renderer("Beam").Enabled()) << "the lamp is dark";
    EXPECT_GT(place.Find("Dark").GetComponent<Platform::Volume>()->weight, 0.0f) << "the dark mood";

    place.TapHotspot("Desk");
    EXPECT_TRUE(place.Talk(2)) << "the log and Noro's word";
    EXPECT_TRUE(game.Global(22));
    EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(LogMemo));
    place.TapHotspot("Desk");
    EXPECT_TRUE(place.Talk(1)) << "the desk again: a compass and a chart";

    place.TapHotspot("Stairs");
    EXPECT_TRUE(place.Talk(1)) << "no call to climb a dark lighthouse";
    EXPECT_TRUE(place.InPlay());

    // Without the password, Noro can only be told "I don't know".
    place.TapHotspot("NoroSpot");
    EXPECT_TRUE(place.Talk(1));
    ASSERT_TRUE(place.Choose("NoroTalk", 1));
    EXPECT_TRUE(place.Talk(2)) << "the captain called first thing every morning";
    ASSERT_TRUE(place.Choose("NoroTalk", 0));
    EXPECT_TRUE(place.Talk(1));
    EXPECT_FALSE(OptionOn(place, "Password", 1)) << "the true word is not on offer yet";
    ASSERT_TRUE(place.Choose("Password", 0));
    EXPECT_TRUE(place.Talk(1)) << "a shanty line, not the password";
    ASSERT_TRUE(place.Choose("Password", 2));
    EXPECT_TRUE(place.Talk(1));
    EXPECT_TRUE(place.InPlay());

    place.TapHotspot("Wireless");
    EXPECT_TRUE(place.Talk(1)) << "Noro on the silent wireless";
    EXPECT_FALSE(place.Integer(PasswordKnown));

    // Dawn on channel 5, as the Terminal's clock and radio would set them.
    place.SetInteger(TimeSlot, 0);
    place.SetInteger(RadioChannel, 5);
    ASSERT_TRUE(place.Reenter("Lighthouse"));
    place.TapHotspot("Wireless");
    EXPECT_TRUE(place.Talk(2)) << "the captain's call, and Noro hears it";
    EXPECT_TRUE(place.Integer(PasswordKnown));

    place.TapHotspot("NoroSpot");
    EXPECT_TRUE(place.Talk(1));
    ASSERT_TRUE(place.Choose("NoroTalk", 0));
    EXPECT_TRUE(place.Talk(1));
    EXPECT_TRUE(OptionOn(place, "Password", 1));
    ASSERT_TRUE(place.Choose("Password", 1));
    EXPECT_TRUE(place.Talk(3)) << "the word, the lens turning, the song handed over";
    EXPECT_TRUE(place.CloseDiskScreen());
    EXPECT_TRUE(place.Talk(1)) << "the way to the Sea Gate";
    EXPECT_TRUE(place.InPlay());
    EXPECT_TRUE(place.Integer(LampLit));
    EXPECT_EQ(place.Integer(DiskShanty), 1) << "Keeper's Shanty is held";
    EXPECT_GT(Tovel::KickStarter::runtimeInventory()->GetCount(ShantyItem), 0);
    EXPECT_TRUE(place.Renderer("Beam").Enabled());

    place.TapHotspot("Lens");
    EXPECT_TRUE(place.Talk(1)) << "the light draws a road on the sea";

    // Lit, the stairs ask first: staying is always possible, going leads to the Sea Gate.
    place.TapHotspot("Stairs");
    EXPECT_TRUE(place.Talk(2)) << "the gate glows, and songs are left";
    ASSERT_TRUE(place.Choose("GateAnyway", 1));
    EXPECT_TRUE(place.Talk(1));
    EXPECT_TRUE(place.InPlay());

    // A later visit keeps the lamp lit, and the way back leads to the Terminal.
    ASSERT_TRUE(place.Reenter("Lighthouse"));
    EXPECT_TRUE(place.Renderer("Beam").Enabled());
    EXPECT_GT(place.Find("Normal").GetComponent<Platform::Volume>()->weight, 0.0f)
        << "the cape is itself again";
    place.TapHotspot("ToTerminal");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 5));
}

// A chilled Tsugumi is sent to warm up before any talk of the lamp.
TEST(LighthouseScene, NoroKeepsAChilledTsugumiOffTheStairs) {
    Game game("ja");
    Place place(game);
    place.SetInteger(Sickness, 2);
    place.SetBoolean(PasswordKnown, true);
    ASSERT_TRUE(place.Enter("Lighthouse"));
    place.TapHotspot("NoroSpot");
    EXPECT_TRUE(place.Talk(1)) << "ye're shaking";
    ASSERT_TRUE(place.Choose("NoroTalk", 0));
    EXPECT_TRUE(place.Talk(1)) << "get warm first";
    ASSERT_TRUE(place.Choose("NoroTalk", 2));
    EXPECT_TRUE(place.Talk(1));
    EXPECT_FALSE(place.Integer(LampLit));
    EXPECT_EQ(place.heard, (std::vector<int>{6002, 6013, 6032}));
}

} // namespace
