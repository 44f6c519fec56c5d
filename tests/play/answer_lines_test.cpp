/// A line that answers the player, the last of a talk or a thing's word on a tap, waits to be read as every
/// line of a talk does: while it is up the markers and the buttons over play take no tap, and the tap that
/// reads it away, wherever it lands, does nothing else.

#include "play/game_fixture.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/speech/speech.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "world/characters/player.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Testing::Game;

/// A line that answers the player, how she comes to it, and where the tap meant to read it lands: on a
/// thing's marker, a button over play or a way out, away from the line's box.
struct Answer {
    const char* name;
    Platform::Vector2Int screen;
    const char* scene;
    const char* hotspot;
    /// The talk and its option that the line answers; none for a thing's word on a tap.
    const char* conversation;
    int option;
    int line;
    /// A marker, or a way out's hotspot, by its object's path; else a button of the menu over play.
    const char* asideObject;
    const char* asideButton;
};

constexpr Platform::Vector2Int Upright{540, 1170};
constexpr Platform::Vector2Int Landscape{1170, 540};

const Answer Answers[] = {
    {"GensGoodbyeOverTheClock", Upright, "Terminal", "Gen", "GenTalk", 4, 2642, "Clock/Icon", nullptr},
    {"GensWordAfterASendOverHisMarker", Upright, "Terminal", "Transmitter", "Transfer", 0, 2704, "Gen/Icon",
     nullptr},
    {"TheChimeOverTheStatusButton", Upright, "Terminal", "Clock", "ClockHands", 3, 2807, nullptr,
     "StatusButton"},
    {"TheChimeOverGensMarkerWide", Landscape, "Terminal", "Clock", "ClockHands", 3, 2807, "Gen/Icon",
     nullptr},
    {"TheWeatherOverTheBagButton", Upright, "Terminal", "Radio", "RadioDial", 0, 2911, nullptr, "BagButton"},
    {"KeepingTheDiskOverTheRadio", Upright, "Terminal", "Transmitter", "Transfer", 1, 2706, "Radio/Icon",
     nullptr},
    {"SawasGoodbyeOverTheWayOutWide", Landscape, "Alley", "SawaSpot", "SawaTalk", 3, 4032, "ToTerminal",
     nullptr},
    {"TheStallRadioOverThePot", Upright, "Alley", "StallRadio", nullptr, 0, 4106, "Icons/Pot", nullptr},
    {"PimsGoodbyeOverTheTideTable", Upright, "Pier", "PimSpot", "PimTalk", 4, 3642, "Icons/TidePost",
     nullptr},
    {"ShionsGoodbyeOverTheBench", Upright, "Greenhouse", "ShionSpot", "ShionTalk", 2, 5432, "BenchIcon",
     nullptr},
    {"NorosGoodbyeOverTheWireless", Upright, "Lighthouse", "NoroSpot", "NoroTalk", 2, 6032, "WirelessIcon",
     nullptr},
};

class AnswerLine : public ::testing::TestWithParam<Answer> {};

/// Where a tap on the scene object at `path` lands: the middle of its marker as drawn, or of its picking
/// area for a thing with none.
std::optional<Platform::Vector2> OnScreen(Game& game, const std::string& path) {
    Platform::SceneObject* object = game.FindObject(path);
    if (!object) {
        return std::nullopt;
    }
    Platform::Vector2 middle{object->GetTransform().Position().x, object->GetTransform().Position().y};
    if (auto* drawn = object->GetComponent<Platform::SpriteRenderer>(); drawn && drawn->Enabled()) {
        middle = drawn->WorldBounds().center();
    } else if (auto* hotspot = object->GetComponent<Tovel::Hotspot>()) {
        middle = hotspot->AreaBounds().center();
    }
    Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({middle.x, middle.y, 0.0f});
    return Platform::Vector2{at.x, at.y};
}

TEST_P(AnswerLine, WaitsAndATapBesideItReadsItAwayAndDoesNothingElse) {
    const Answer& answer = GetParam();
    Game game("en", nullptr, answer.screen);
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    if (std::string(answer.scene) != "Terminal") {
        ASSERT_TRUE(place.Enter(answer.scene));
    }
    game.Run(1.5);
    // Where the player last saw what the tap lands on, as play goes on.
    std::optional<Platform::Vector2> aside = answer.asideObject
                                                 ? OnScreen(game, answer.asideObject)
                                                 : game.ElementOnScreen("InGame", answer.asideButton);
    ASSERT_TRUE(aside) << "nothing to tap beside the line";
    Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
    if (answer.conversation) {
        ASSERT_TRUE(place.Pick(answer.hotspot, answer.conversation, answer.option));
    } else {
        place.TapHotspot(answer.hotspot);
    }
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return dialog->LineIsPlaying(answer.line); }, 40))
        << "lines heard: " << place.Heard();
    std::shared_ptr<Tovel::Speech> line = dialog->GetLiveSpeechWithID(answer.line);
    ASSERT_TRUE(game.WaitFor([&] { return !line->IsScrolling(); }, 10));
    game.Run(1);
    ASSERT_TRUE(dialog->LineIsPlaying(answer.line)) << "the line went before it was read";
    EXPECT_FALSE(place.InPlay()) << "play goes on under the line";
    Platform::SceneObject* box = game.FindObject("Subtitles/Boundary/Box");
    ASSERT_NE(box, nullptr);
    Testing::ScreenBox shown = Testing::BoxOf(*box->GetComponent<Platform::RectTransform>());
    ASSERT_FALSE(aside->x >= shown.left && aside->x <= shown.right && aside->y >= shown.bottom &&
                 aside->y <= shown.top)
        << "the tap lands on the line's box";
    std::string scene = game.Scene();

    game.Tap(*aside);
    game.Run(0.3);
    // The place the tap may have led to has a speech component of its own.
    dialog = Tovel::KickStarter::dialog();
    EXPECT_FALSE(dialog && dialog->LineIsPlaying(answer.line)) << "one tap beside the line leaves it up";
    game.Run(2);
    ASSERT_EQ(game.Scene(), scene) << "the tap that read the line took her out";
    dialog = Tovel::KickStarter::dialog();
    ASSERT_NE(dialog, nullptr);
    std::shared_ptr<Tovel::Speech> next = dialog->GetLatestSpeech();
    EXPECT_FALSE(next && next->isAlive)
        << "the tap that read the line had line " << next->LineID() << " said";
    EXPECT_FALSE(place.InOptions()) << "the tap that read the line asked something";
    for (const char* menu : {"Status", "DiskBag", "Memo"}) {
        EXPECT_FALSE(game.MenuIsOn(menu)) << "the tap that read the line opened " << menu;
    }
    EXPECT_FALSE(Tovel::KickStarter::player()->GetPath()) << "the tap that read the line walked her";
    EXPECT_TRUE(place.InPlay()) << "play is not back";
}

INSTANTIATE_TEST_SUITE_P(Lines, AnswerLine, ::testing::ValuesIn(Answers),
                         [](const ::testing::TestParamInfo<Answer>& info) { return info.param.name; });

} // namespace
