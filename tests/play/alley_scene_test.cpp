#include "play/game_ids.h"
#include "play/place_helpers.h"
#include "play/place_visit.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "data/documents/document.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/hotspot_sprite_changer.h"
#include "game/features/image_view_canvas.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

using Testing::Game;

using namespace Testing::GameIds;

using AlleyScene = Testing::PlaceVisit;

TEST_F(AlleyScene, ByDayTheRadioPlaysAnotherShowAndTheLanternsSleep) {
    Enter("Alley", 1, 3);
    ASSERT_TRUE(WaitForPlay()) << "the opening list hands over to play";
    EXPECT_TRUE(Shown("Sky/Day"));
    EXPECT_FALSE(Shown("Glow")) << "the lanterns are lit only at dusk and night";

    TapObject("StallRadio");
    EXPECT_TRUE(Hear(4105)) << "channel 3 by day: the request show comes on after dark";
    ASSERT_TRUE(WaitForPlay());
    TapObject("Lanterns");
    EXPECT_TRUE(Hear(4302));
    ASSERT_TRUE(WaitForPlay());
    TapObject("Pot");
    EXPECT_TRUE(Hear(4201));
    EXPECT_EQ(Global(DiskLantern), 0);
}

// A thing tapped again while its word is up, with the box come down off the finger, reads the word on as a
// tap on the box does, rather than say it over from its first letter.
TEST_F(AlleyScene, ATapOnAThingWhoseLineIsUpReadsTheLineOnRatherThanStartingItAgain) {
    Enter("Alley", 1, 3);
    ASSERT_TRUE(WaitForPlay());
    for (auto [thing, line] : {std::pair{"Lanterns", 4302}, std::pair{"StallRadio", 4105}}) {
        SCOPED_TRACE(thing);
        TapObject(thing);
        ASSERT_TRUE(game.WaitFor(
            [&] {
                auto said = Tovel::KickStarter::dialog()->GetLatestSpeech();
                return LineShows(line) && said && !said->IsScrolling();
            },
            10));
        // Where the thing shows and the box, come down off the top, does not.
        auto* box = game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>();
        std::optional<Platform::CameraView> view = box->GetCanvas()->EventCamera();
        auto* hotspot = Find(thing)->GetComponent<Tovel::Hotspot>();
        Platform::Rect area = hotspot->AreaBounds();
        std::optional<Platform::Vector3> at;
        for (float y = area.yMax(); y > area.yMin() && !at; y -= 0.25f) {
            Platform::Vector3 point =
                Tovel::KickStarter::CameraMain()->WorldToScreenPoint({area.center().x, y, 0.0f});
            if (hotspot->ContainsPoint({area.center().x, y}) &&
                !box->ContainsScreenPoint({point.x, point.y}, view ? &*view : nullptr)) {
                at = point;
            }
        }
        ASSERT_TRUE(at) << "some of it shows beside the box";
        game.Tap({at->x, at->y});
        game.Run(0.5);
        EXPECT_FALSE(LineShows(line)) << "the second tap read the line on";
        EXPECT_FALSE(game.WaitFor([&] { return LineShows(line); }, 5)) << "the line starts over";
        EXPECT_TRUE(Playing());
    }
}

// The markers over the stall stand on its painted soup boards: from anywhere in the lane they are drawn
// whole, so that the boards' bowls and steam never show through them.
TEST_F(AlleyScene, TheMarkersOverTheStallAreDrawnWholeFromAnywhereInTheLane) {
    Enter("Alley", 1, 3);
    ASSERT_TRUE(WaitForPlay());
    for (Platform::Vector2 stop : {Platform::Vector2{-5.5f, -18.5f}, Platform::Vector2{9.5f, -17.0f},
                                   Platform::Vector2{-10.0f, -21.5f}}) {
        WalkTo(stop);
        game.Run(2);
        for (const char* icon : {"Icons/Sawa", "Icons/StallRadio", "Icons/Pot"}) {
            Platform::SceneObject* object = Find(icon);
            ASSERT_NE(object, nullptr) << icon;
            EXPECT_FLOAT_EQ(object->GetComponent<Platform::SpriteRenderer>()->color.a, 1.0f)
                << icon << " is see-through from " << stop.x << ", " << stop.y;
        }
    }
}

TEST_F(AlleyScene, AtNightOnChannelThreeTheRequestPlaysAndSawaGivesTheLanternSongAndThePostcard) {
    Enter("Alley", 3, 3);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_TRUE(Shown("Sky/Night"));
    EXPECT_TRUE(Shown("Glow"));

    TapObject("StallRadio");
    EXPECT_TRUE(Hear(4101));
    EXPECT_TRUE(Hear(4102));
    EXPECT_TRUE(Hear(4103));
    ASSERT_TRUE(game.WaitFor([&] { return Global(DiskLantern) == 1; }, 5));
    EXPECT_TRUE(Tovel::KickStarter::runtimeInventory()->IsCarryingItem(LanternSong));
    EXPECT_EQ(Global(HeardSawaRequest), 1);
    // The disk-obtained screen, closed by its continue control.
    game.Run(3);
    game.TapObject("GetDisk/Continue");
    EXPECT_TRUE(Hear(4104));
    EXPECT_TRUE(Hear(633));
    ASSERT_TRUE(WaitForPlay());
    EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(Postcard));
    EXPECT_EQ(Global(SlotGenLullaby), 1) << "the postcard opens a new question for Gen";
    EXPECT_TRUE(Testing::ClosePicture(game)) << "its picture side shows over play until closed";

    TapObject("StallRadio");
    EXPECT_TRUE(Hear(4105)) << "the song is given once";
    ASSERT_TRUE(WaitForPlay());
    TapObject("ToTerminal");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 5));
}

// Grandma wrote Tsugumi's name on the postcard in the letters of the player's language: the picture side that
// opens over play, and the memo's paper, are each drawn for each language.
TEST(AlleyPostcard, CarriesHerNameInTheLettersOfThePlayersLanguage) {
    struct Case {
        const char* language;
        bool english;
    };
    for (const Case& c : {Case{"ja", false}, Case{"en", true}}) {
        SCOPED_TRACE(c.language);
        Game game(c.language);
        Testing::Place place(game);
        // The night request, with the opening and Gen's welcome behind her.
        for (int done : {41, 130}) {
            game.SetGlobal(done, true);
        }
        game.SetGlobal(TimeSlot, 3);
        game.SetGlobal(RadioChannel, 3);
        ASSERT_TRUE(place.Enter("Alley") && place.Through());
        place.TapHotspot("StallRadio");
        auto viewer = [] {
            Platform::Canvas* canvas = Tovel::PlayerMenus::GetMenuWithName("ImageView")->RuntimeCanvas();
            return canvas ? canvas->Owner().GetComponent<Quorrin::ImageViewCanvas>() : nullptr;
        };
        auto shown = [&]() -> std::string {
            Platform::Sprite* sprite =
                viewer() && viewer()->picture ? viewer()->picture->sprite.Get() : nullptr;
            return sprite && sprite->texture ? sprite->texture->name : std::string();
        };
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return game.MenuIsOn("ImageView") && !shown().empty(); }, 40))
            << "the postcard's picture side";
        EXPECT_EQ(shown().find("postcard_front_en") != std::string::npos, c.english) << shown();
        Tovel::Document* card = Tovel::KickStarter::inventoryManager()->GetDocument(Postcard);
        ASSERT_NE(card, nullptr);
        Platform::Object* paper = card->GetTexture(c.english ? 1 : 0);
        ASSERT_NE(paper, nullptr);
        EXPECT_EQ(paper->name.find("memo_postcard_en") != std::string::npos, c.english) << paper->name;
    }
}

// Her marker calls while she has the soup for a chill or her husband's request to tell, and goes quiet once
// both are had; the pot then smells of a soup already eaten.
TEST_F(AlleyScene, SawasSoupWarmsUpAChillAndHerTalkHintsAtTheNightRequest) {
    Enter("Alley", 0);
    Tovel::GlobalVariables::SetIntegerValue(Sickness, 2);
    ASSERT_TRUE(WaitForPlay());
    auto* marker = Find("Icons/Sawa")->GetComponent<Quorrin::HotSpotSpriteChanger>();
    EXPECT_TRUE(marker->GetIsAttention());
    TapObject("SawaSpot");
    EXPECT_TRUE(Hear(4001)) << "she sees the chill at once";
    ASSERT_TRUE(Choose(1));
    EXPECT_TRUE(Hear(4022));
    EXPECT_TRUE(Hear(4023));
    EXPECT_EQ(Global(Sickness), 1);
    ASSERT_TRUE(Choose(0));
    EXPECT_TRUE(Hear(4012));
    EXPECT_TRUE(Hear(4013)) << "channel three at night, on the Terminal's radio";
    ASSERT_TRUE(Choose(1));
    EXPECT_TRUE(Hear(4025)) << "well again and without a ticket";
    ASSERT_TRUE(Choose(2));
    EXPECT_TRUE(Hear(4032));
    EXPECT_TRUE(WaitForPlay());
    game.Run(1);
    EXPECT_FALSE(marker->GetIsAttention()) << "every topic of hers is used up";
    TapObject("Pot");
    EXPECT_TRUE(Hear(4202)) << "the soup is eaten";
}

} // namespace
