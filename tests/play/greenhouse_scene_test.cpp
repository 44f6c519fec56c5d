#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/background_lines.h"
#include "game/features/marker_placement.h"
#include "interface/dialog.h"
#include "interface/speech/speech.h"
#include "platform/base/strings.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/runtime.h"
#include "platform/ui/rect_transform.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>

namespace {

using Testing::Game;
using Testing::Place;

using namespace Testing::GameIds;

/// The depth of field that the place's focus volume draws with.
const Platform::DepthOfField& Lens(Place& place) {
    return place.Find("Focus").GetComponent<Platform::Volume>()->profile->settings.depthOfField;
}

// The glasshouse's puzzle played from the Terminal's side: the hour and the channel set where the Terminal
// would, the diary taken from the bench, Shion asked, and the primrose tapped until it gives up its disk.
TEST(GreenhouseScene, TheDiaryAndShionPointAtDuskAndStringsAndThenThePrimroseGivesUpGlassGarden) {
    Game game("ja");
    Place place(game);
    ASSERT_TRUE(place.Enter("Greenhouse"));
    place.SetInteger(35, 1);
    place.SetInteger(1, 1);
    ASSERT_TRUE(place.Reenter("Greenhouse"));
    EXPECT_TRUE(place.Renderer("SkyDay").Enabled()) << "the hour's sky";
    EXPECT_FALSE(place.Renderer("SkyDusk").Enabled());
    EXPECT_FLOAT_EQ(Lens(place).focusDistance, 11.0f) << "by day the lens rests on the front of the room";
    EXPECT_FALSE(place.Renderer("Glow").Enabled()) << "no fireflies by day";

    place.TapHotspot("Bench");
    EXPECT_TRUE(place.Talk(3)) << "the diary, Shion's word, and the memo note";
    EXPECT_TRUE(game.Global(22)) << "memos are unlocked";
    EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(DiaryMemo));
    place.TapHotspot("Bench");
    EXPECT_TRUE(place.Talk(1)) << "the bench again has only tools";

    place.TapHotspot("ShionSpot");
    EXPECT_TRUE(place.Talk(1));
    ASSERT_TRUE(place.Choose("ShionTalk", 0));
    EXPECT_TRUE(place.Talk(2)) << "the flower wants dusk and music";
    ASSERT_TRUE(place.Choose("ShionTalk", 2));
    EXPECT_TRUE(place.Talk(1));
    EXPECT_TRUE(place.InPlay());

    place.TapHotspot("Primrose");
    EXPECT_TRUE(place.Talk(1)) << "a bud asleep by day";
    EXPECT_EQ(place.Integer(DiskGlass), 0);

    place.SetInteger(35, 2);
    ASSERT_TRUE(place.Reenter("Greenhouse"));
    EXPECT_TRUE(place.Renderer("SkyDusk").Enabled());
    EXPECT_TRUE(place.Renderer("Glow").Enabled()) << "the fireflies come at dusk";
    EXPECT_GT(place.Find("FireFly").GetComponent<Platform::Volume>()->weight, 0.0f) << "the firefly mood";
    // The primrose stands on the middle layer, 13 from the camera.
    EXPECT_TRUE(game.WaitFor([&] { return std::abs(Lens(place).focusDistance - 13.0f) < 0.01f; }, 4))
        << "at dusk the lens draws back to the primrose";
    place.TapHotspot("Primrose");
    EXPECT_TRUE(place.Talk(1)) << "a bud that trembles without strings";
    EXPECT_EQ(place.Integer(DiskGlass), 0);

    place.SetInteger(1, 2);
    place.TapHotspot("Primrose");
    ASSERT_TRUE(game.WaitFor([] { return Tovel::KickStarter::dialog()->LineIsPlaying(5101); }, 10));
    EXPECT_GE(place.Renderer("Bloom").color.a, 0.99f) << "the words tell of the flower open over the bud";
    EXPECT_TRUE(place.Renderer("BloomDisk").Enabled() && place.Renderer("BloomDisk").color.a >= 0.99f)
        << "the disk sits in the flower's heart";
    // Once taken, nothing in the flower reads as a disk still waiting.
    auto diskShows = [&] {
        Platform::SpriteRenderer& disk = place.Renderer("BloomDisk");
        return disk.Enabled() && disk.color.a > 0.01f;
    };
    EXPECT_TRUE(place.Talk(1)) << "the bud unfurls";
    EXPECT_TRUE(place.CloseDiskScreen());
    EXPECT_TRUE(place.Talk(1)) << "Shion sees it open";
    EXPECT_EQ(place.Integer(DiskGlass), 1) << "Glass Garden is held";
    EXPECT_GT(Tovel::KickStarter::runtimeInventory()->GetCount(GlassItem), 0);
    EXPECT_TRUE(place.Renderer("Bloom").Enabled());
    EXPECT_FALSE(diskShows()) << "the disk left the flower with her";

    // The flower stays open on a later visit, at any hour, with its heart empty, and the way back leads to
    // the Terminal.
    place.SetInteger(35, 0);
    ASSERT_TRUE(place.Reenter("Greenhouse"));
    EXPECT_TRUE(place.Renderer("Bloom").Enabled());
    EXPECT_FALSE(diskShows());
    place.TapHotspot("Primrose");
    EXPECT_TRUE(place.Talk(1));
    EXPECT_EQ(place.Integer(DiskGlass), 1);
    place.TapHotspot("ToTerminal");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 5));
}

// Shut or open, on three phones, the primrose's marker stands with its foot on the plant and its name on a
// plate on the pot under the flower, as a grower labels a plant, both in view and off Tsugumi and Shion, as
// she comes in and once she has stepped up to look at it.
TEST(GreenhouseScene, ThePrimrosesMarkerAndNameStandOnThePlantInViewAndOffThePeople) {
    // The plant as painted: from the shut bud's tip down the stem and its leaves to the pot's foot.
    const Platform::Rect plant = Platform::Rect::MinMax(1.25f, -12.8f, 5.6f, -3.44f);
    for (Platform::Vector2Int screen : {Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280},
                                        Platform::Vector2Int{1170, 540}}) {
        for (int opened : {0, 1}) {
            Game game("en", nullptr, screen);
            Place place(game);
            place.SetInteger(DiskGlass, opened);
            ASSERT_TRUE(place.Enter("Greenhouse"));
            // The place's name shows over the markers as it fades in; they show once it has gone.
            game.Run(3.5);
            Platform::Rect shown = plant;
            if (opened) {
                Platform::Rect flower = place.Renderer("Bloom").FilledWorldBounds();
                shown = Platform::Rect::MinMax(std::min(plant.xMin(), flower.xMin()), plant.yMin(),
                                               std::max(plant.xMax(), flower.xMax()), flower.yMax());
            }
            Tovel::Char& shion = *place.Find("Shion").GetComponent<Tovel::NPC>();
            for (bool looked : {false, true}) {
                SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << (opened ? " open" : " shut")
                                                << (looked ? " by the pot" : " coming in"));
                if (looked) {
                    place.TapHotspot("Primrose");
                    ASSERT_TRUE(place.Talk(1)) << "her word on the flower";
                    ASSERT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 5));
                    game.Run(1);
                }
                Platform::SpriteRenderer& marker = place.Renderer("PrimroseIcon");
                ASSERT_TRUE(marker.Enabled()) << "the primrose's marker hides";
                Platform::Rect eye = marker.FilledWorldBounds();
                std::array<Platform::Vector3, 4> corners =
                    place.Find("PrimroseName").GetComponent<Platform::RectTransform>()->WorldCorners();
                Platform::Rect name = Platform::Rect::MinMax(
                    std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                    std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
                Platform::Camera* camera = Tovel::KickStarter::CameraMain();
                Platform::Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
                Platform::Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
                Platform::Rect view = Platform::Rect::MinMax(low.x, low.y, high.x, high.y);
                auto inside = [&](const Platform::Rect& box) {
                    return box.xMin() >= view.xMin() && box.xMax() <= view.xMax() &&
                           box.yMin() >= view.yMin() && box.yMax() <= view.yMax();
                };
                EXPECT_TRUE(inside(eye)) << "the marker is cut off";
                EXPECT_TRUE(inside(name)) << "the name is cut off";
                EXPECT_TRUE(eye.Overlaps(shown) && eye.center().x > shown.xMin() &&
                            eye.center().x < shown.xMax())
                    << "the marker stands away from the plant";
                // The pot: the plant's foot, under the lowest leaves.
                Platform::Rect pot = Platform::Rect::MinMax(2.1f, plant.yMin(), 4.75f, -10.1f);
                EXPECT_TRUE(pot.Contains(name.center()) && name.xMin() >= plant.xMin() &&
                            name.xMax() <= plant.xMax() && name.yMax() < shown.yMax() - 4.0f)
                    << "the name plate stands off the pot under the flower, from " << name.xMin() << ","
                    << name.yMin() << " to " << name.xMax() << "," << name.yMax();
                for (Tovel::Char* person :
                     {static_cast<Tovel::Char*>(Tovel::KickStarter::player()), &shion}) {
                    std::optional<Platform::Rect> figure = Quorrin::FigureOf(*person);
                    ASSERT_TRUE(figure);
                    EXPECT_FALSE(eye.Overlaps(*figure)) << "the marker lies on " << person->Owner().name;
                    EXPECT_FALSE(name.Overlaps(*figure)) << "the name lies on " << person->Owner().name;
                }
            }
        }
    }
}

// The primrose's name is drawn as its marker is, over the hour's mood: at night, under the dark mood, its
// plate reads as it does by day rather than veiled like the painting.
TEST(GreenhouseScene, ThePrimrosesNameReadsOverTheMoodAsItsMarkerDoes) {
    Game game("en");
    ASSERT_TRUE(game.OpenDisplay());
    Place place(game);
    // How light the name's letters are: the lightest pixel along its plate's lines of words.
    auto letters = [&](int hour) {
        place.SetInteger(TimeSlot, hour);
        EXPECT_TRUE(place.Enter("Greenhouse"));
        game.Run(4);
        Platform::SceneObject* name = game.FindObject("PrimroseName");
        EXPECT_TRUE(name && name->ActiveInHierarchy()) << "the name shows";
        if (!name) {
            return 0.0f;
        }
        std::array<Platform::Vector3, 4> corners =
            name->GetComponent<Platform::RectTransform>()->WorldCorners();
        Platform::Image screen = Platform::ScreenCapture::Capture();
        float lightest = 0.0f;
        for (float up = 0.25f; up <= 0.75f; up += 0.05f) {
            for (float along = 0.0f; along <= 1.0f; along += 0.01f) {
                Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(
                    {corners[0].x + (corners[2].x - corners[0].x) * along,
                     corners[0].y + (corners[2].y - corners[0].y) * up, 0.0f});
                Platform::Color pixel = screen.GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
                lightest = std::max(lightest, (pixel.r + pixel.g + pixel.b) / 3.0f);
            }
        }
        return lightest;
    };
    float day = letters(1);
    float night = letters(3);
    EXPECT_GT(place.Find("Dark").GetComponent<Platform::Volume>()->weight, 0.0f) << "the dark mood is on";
    EXPECT_NEAR(night, day, 0.04f) << "the name is veiled by the night's mood";
}

// Chilled, Tsugumi says the glasshouse warms her, and the sick icon stays away here. Her word is said as play
// comes back: left alone it stays up as long as it takes to read, and while it is up a tap on a thing does
// what it touches, in both languages.
TEST(GreenhouseScene, TheWarmGlassKeepsTheChillAwayAndItsWordLeavesTheNextTapToPlay) {
    for (const char* language : {"ja", "en"}) {
        SCOPED_TRACE(language);
        Game game(language);
        Place place(game);
        place.SetInteger(34, 2);
        // Through the gate, watching for the word from the scene's first frame.
        ASSERT_TRUE(Tovel::KickStarter::sceneChanger()->ChangeScene("Greenhouse", true, false));
        constexpr int Warmth = 5001;
        auto says = [] {
            return Tovel::KickStarter::dialog() && Tovel::KickStarter::dialog()->LineIsPlaying(Warmth);
        };
        ASSERT_TRUE(game.WaitFor(says, 10)) << "a word about the warmth";
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        double shown = Platform::Runtime::Current().time.time;
        std::shared_ptr<Tovel::Speech> line = dialog->GetLiveSpeechWithID(Warmth);
        // The scene's first frames may run long: the word is seen a little after it starts.
        float left = line->minDisplayTime;
        game.Run(0.5);
        EXPECT_TRUE(place.InPlay()) << "the word holds play";
        EXPECT_EQ(Tovel::KickStarter::sceneSettings()->GetAttribute(1)->val, 0) << "no sick icon here";
        ASSERT_TRUE(game.WaitFor([&] { return !dialog->LineIsPlaying(Warmth); }, 20));
        auto* lines = game.fixture.runtime().FindComponent<Quorrin::BackgroundLines>();
        ASSERT_NE(lines, nullptr);
        float reading = Quorrin::BackgroundLines::ReadingSeconds(
            Platform::Text::Utf16Length(line->FullText()),
            lines->lettersPerSecond[std::string(language) == "ja" ? 0 : 1], lines->lookUpSeconds);
        EXPECT_GE(left, reading - 0.5f) << "the word is not kept up for its reading time";
        EXPECT_GE(Platform::Runtime::Current().time.time - shown, left - 1.0 / 30.0)
            << "the word goes before it is read";

        ASSERT_TRUE(place.Reenter("Greenhouse"));
        ASSERT_TRUE(game.WaitFor(says, 5));
        game.Run(0.5);
        place.TapHotspot("Bench");
        EXPECT_TRUE(game.WaitFor([] { return Tovel::KickStarter::dialog()->LineIsPlaying(5201); }, 5))
            << "the first tap on the bench does not reach it";
    }
}

// Once the primrose has given up its disk, on three phones and in both languages, its marker and its name
// leave the opened flower in view: neither covers the petals. In a landscape window, whose top runs just over
// the flower, the marker held in view rests on the top petal, still clear of the heart and the side petals.
TEST(GreenhouseScene, ThePrimrosesMarkerAndNameLeaveTheOpenedFlowerClear) {
    for (const char* language : {"ja", "en"}) {
        for (Platform::Vector2Int screen : {Platform::Vector2Int{540, 1170}, Platform::Vector2Int{720, 1280},
                                            Platform::Vector2Int{1170, 540}}) {
            SCOPED_TRACE(testing::Message() << language << " " << screen.x << "x" << screen.y);
            Game game(language, nullptr, screen);
            Place place(game);
            place.SetInteger(DiskGlass, 1);
            ASSERT_TRUE(place.Enter("Greenhouse"));
            game.Run(2);
            Platform::Rect flower = place.Renderer("Bloom").FilledWorldBounds();
            Platform::Rect icon = place.Renderer("PrimroseIcon").WorldBounds();
            ASSERT_TRUE(place.Renderer("PrimroseIcon").Enabled()) << "the primrose's marker hides";
            std::array<Platform::Vector3, 4> corners =
                place.Find("PrimroseName").GetComponent<Platform::RectTransform>()->WorldCorners();
            Platform::Rect name = Platform::Rect::MinMax(
                std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
            // The petals fill the picture's box but for its corners: its middle band each way is flower.
            Platform::Vector2 middle = flower.center();
            Platform::Rect across = Platform::Rect::MinMax(flower.xMin(), middle.y - flower.height * 0.2f,
                                                           flower.xMax(), middle.y + flower.height * 0.2f);
            Platform::Rect upright = Platform::Rect::MinMax(middle.x - flower.width * 0.2f, flower.yMin(),
                                                            middle.x + flower.width * 0.2f, flower.yMax());
            Platform::Rect heart =
                Platform::Rect::MinMax(upright.xMin(), across.yMin(), upright.xMax(), across.yMax());
            bool landscape = screen.x > screen.y;
            Platform::Rect inner =
                Platform::Rect::MinMax(icon.xMin() + icon.width * 0.2f, icon.yMin() + icon.height * 0.2f,
                                       icon.xMax() - icon.width * 0.2f, icon.yMax() - icon.height * 0.2f);
            for (const Platform::Rect& petals : {across, upright}) {
                EXPECT_FALSE(name.Overlaps(petals)) << "the name covers the flower";
            }
            EXPECT_FALSE(inner.Overlaps(across)) << "the marker covers the flower";
            EXPECT_FALSE(inner.Overlaps(landscape ? heart : upright)) << "the marker covers the flower";
        }
    }
}

/// A panel over play, by the button that opens it and its close control below its canvas.
struct Panel {
    const char* button;
    const char* menu;
    const char* close;
};

using PanelCase = std::tuple<Panel, Platform::Vector2Int>;

class TapAfterAPanel : public testing::TestWithParam<PanelCase> {};

// A tap on the way out given a moment after a panel's close control, while the panel still slides away,
// leaves the glasshouse: it is play's, not lost on a panel that is going.
TEST_P(TapAfterAPanel, TheWayOutTappedAsThePanelGoesLeaves) {
    const auto& [panel, screen] = GetParam();
    Game game("en", nullptr, screen);
    Place place(game);
    ASSERT_TRUE(place.Enter("Greenhouse"));
    game.Run(3.5);
    ASSERT_TRUE(game.TapMenu("InGame", panel.button));
    ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn(panel.menu); }, 3));
    game.Run(2);
    Platform::SceneObject* close = &Tovel::PlayerMenus::GetMenuWithName(panel.menu)->RuntimeCanvas()->Owner();
    for (const std::string& part : Platform::Text::Split(panel.close, '/')) {
        close = close ? close->FindChild(part) : nullptr;
    }
    ASSERT_NE(close, nullptr) << panel.close;
    game.Tap(Game::RectOnScreen(*close->GetComponent<Platform::RectTransform>()));
    game.Step(4);
    Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(
        place.Find("ExitMarker").GetTransform().Position());
    game.Tap({at.x, at.y});
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 8))
        << "the tap on the way out just after " << panel.menu << " closed was lost";
}

INSTANTIATE_TEST_SUITE_P(Panels, TapAfterAPanel,
                         testing::Combine(testing::Values(Panel{"BagButton", "DiskBag", "Panel/Close"}),
                                          testing::ValuesIn(Testing::WindowSizes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).menu) + "_" +
                                    Testing::SizeName(std::get<1>(info.param));
                         });

} // namespace
