#include "play/game_fixture.h"
#include "play/game_ids.h"
#include "play/place_helpers.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/door_area_markers.h"
#include "game/features/hotspot_sprite_changer.h"
#include "game/features/marker_placement.h"
#include "interface/conversation.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include <tuple>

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
    // Unlit by day the cape lies under the day's sky, not darkened to a night's.
    game.Run(2);
    auto mood = [&](const char* name) {
        Platform::SceneObject* volume = place.Find("Moods").FindChild(name);
        return volume && volume->ActiveInHierarchy() ? volume->GetComponent<Platform::Volume>()->weight
                                                     : 0.0f;
    };
    EXPECT_EQ(mood("Dark"), 0.0f) << "the dark mood by day";
    EXPECT_EQ(mood("Fuon"), 0.0f) << "a mood over the day";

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

    // The way up's arrow is up in play, and hides with the other markers while a line is shown.
    // Found while it shows: a hidden object is not looked up by name.
    Platform::SpriteRenderer& arrow = place.Renderer("StairsMarker");
    auto arrowShown = [&] {
        return arrow.Owner().ActiveInHierarchy() && arrow.Enabled() && arrow.color.a > 0.9f;
    };
    EXPECT_TRUE(arrowShown()) << "the lamp is lit and the way up shows no arrow";

    // Lit, the stairs ask first: staying is always possible, going leads to the Sea Gate.
    place.TapHotspot("Stairs");
    ASSERT_TRUE(game.WaitFor([] { return Tovel::KickStarter::dialog()->LineIsPlaying(6054); }, 5));
    EXPECT_FALSE(arrowShown()) << "the arrow stays up over the narration";
    EXPECT_TRUE(place.Talk(2)) << "the gate glows, and songs are left";
    ASSERT_TRUE(place.Choose("GateAnyway", 1));
    EXPECT_TRUE(place.Talk(1));
    EXPECT_TRUE(place.InPlay());

    // A later visit keeps the lamp lit, and the way back leads to the Terminal.
    ASSERT_TRUE(place.Reenter("Lighthouse"));
    EXPECT_TRUE(place.Renderer("Beam").Enabled());
    EXPECT_GT(place.Find("Normal").GetComponent<Platform::Volume>()->weight, 0.0f)
        << "the cape is itself again";
    // Still dawn on channel 5, but the captain has his light: the wireless has no news, and a tap on it
    // does not replay his call as if the lamp were dark.
    game.Run(1);
    EXPECT_FALSE(place.Find("WirelessIcon").GetComponent<Quorrin::HotSpotSpriteChanger>()->GetIsAttention());
    place.TapHotspot("Wireless");
    EXPECT_TRUE(place.Talk(1));
    EXPECT_EQ(place.heard.back(), 6065) << "heard " << place.Heard();
    place.TapHotspot("ToTerminal");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 5));
}

// With every song sent the lit cape asks nothing more of Noro: the way up shows as she arrives, his marker
// does not call, and a talk with him is his thanks alone, with no offer to light the lamp again.
TEST(LighthouseScene, WithEverySongSentTheWayUpShowsAndNoroHasOnlyHisThanks) {
    Game game("en");
    Place place(game);
    place.SetBoolean(LampLit, true);
    place.SetBoolean(PasswordKnown, true);
    for (int disk = 0; disk < DiskCount; ++disk) {
        place.SetInteger(FirstDisk + disk, 2);
    }
    place.SetInteger(VKCount, DiskCount);
    ASSERT_TRUE(place.Enter("Lighthouse"));
    game.Run(2);
    EXPECT_GT(place.Renderer("StairsMarker").color.a, 0.9f) << "the way up waits for a talk";
    auto* call = place.Find("NoroIcon").GetComponent<Quorrin::HotSpotSpriteChanger>();
    EXPECT_FALSE(call->GetIsAttention()) << "Noro calls with his song long given";

    place.TapHotspot("NoroSpot");
    EXPECT_TRUE(place.Talk(1));
    EXPECT_EQ(place.heard.back(), 6001) << "heard " << place.Heard();
    EXPECT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 3)) << "the talk goes on to the lamp";
    EXPECT_FALSE(call->GetIsAttention());

    place.TapHotspot("Stairs");
    EXPECT_TRUE(place.Talk(2)) << "the gate glows, and every song is sent";
    ASSERT_TRUE(place.Choose("GateConfirm", 1));
    EXPECT_TRUE(place.Talk(1));
    EXPECT_TRUE(place.InPlay());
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

/// The part of the cape that shows: the main camera's view within the painting, in world units.
Platform::Rect Shown(Place& place) {
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    Platform::Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    Platform::Rect picture = place.Renderer("Back").WorldBounds();
    return Platform::Rect::MinMax(std::max(low.x, picture.xMin()), std::max(low.y, picture.yMin()),
                                  std::min(high.x, picture.xMax()), std::min(high.y, picture.yMax()));
}

bool Within(const Platform::Rect& inner, const Platform::Rect& outer) {
    constexpr float slack = 0.01f;
    return inner.xMin() >= outer.xMin() - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMin() >= outer.yMin() - slack && inner.yMax() <= outer.yMax() + slack;
}

Tovel::Char& Noro() {
    return *Tovel::KickStarter::stateHandler()->Characters().Find(
        [](Tovel::Char& character) { return character.Owner().name == "Noro"; });
}

/// The arrow itself, within the glow round it.
Platform::Rect Arrow(Place& place, const char* name) {
    Platform::Rect drawn = place.Renderer(name).WorldBounds();
    Platform::Vector2 middle = drawn.center();
    return Platform::Rect::MinMax(middle.x - drawn.width * 0.3f, middle.y - drawn.height * 0.3f,
                                  middle.x + drawn.width * 0.3f, middle.y + drawn.height * 0.3f);
}

// Runs `visit` on each of three phones, held either way, just after she enters the hut's grass with the
// lamp lit and the shanty's disk waiting; a fatal failure on one phone ends the run.
template <typename Visit>
void AtTheLitHutOnEachPhone(Visit visit) {
    for (Platform::Vector2Int screen : {Platform::Vector2Int{1170, 540}, Platform::Vector2Int{540, 1170},
                                        Platform::Vector2Int{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Game game("ja", nullptr, screen);
        Place place(game);
        place.SetBoolean(LampLit, true);
        place.SetInteger(DiskShanty, 1);
        ASSERT_TRUE(place.Enter("Lighthouse"));
        visit(game, place);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

// With the lamp lit, on three phones and with the view dragged up the tower and down to the grass: each
// marker of a thing in view lies wholly on the part of the painting in view, the marker of a thing out of
// view hides rather than gathering at the view's edge, that of a thing partly in view shows while the part
// could hold it, none covers the way up's arrow, and a tap on the way up's arrow, its one sign, climbs at
// once. The hut's markers keep off Noro, and none covers her face.
TEST(LighthouseScene, MarkersStayByWhatTheyMarkInsideThePictureAndTheWayUpsMarkerClimbs) {
    const struct {
        const char* icon;
        const char* hotspot;
    } marks[] = {
        {"NoroIcon", "NoroSpot"}, {"DeskIcon", "Desk"}, {"WirelessIcon", "Wireless"}, {"LensIcon", "Lens"}};
    AtTheLitHutOnEachPhone([&](Game& game, Place& place) {
        // The place's name shows over the markers as it fades in; they show once it has gone.
        game.Run(3.5);
        auto check = [&](const char* where) {
            SCOPED_TRACE(where);
            Platform::Rect shown = Shown(place);
            for (const auto& mark : marks) {
                Platform::SpriteRenderer& icon = place.Renderer(mark.icon);
                if (!icon.Owner().ActiveInHierarchy()) {
                    continue;
                }
                Platform::Rect drawn = icon.WorldBounds();
                Platform::Rect area = place.Find(mark.hotspot).GetComponent<Tovel::Hotspot>()->AreaBounds();
                float across = std::min(shown.xMax(), area.xMax()) - std::max(shown.xMin(), area.xMin());
                float up = std::min(shown.yMax(), area.yMax()) - std::max(shown.yMin(), area.yMin());
                if (across < drawn.width * 0.5f || up < drawn.height * 0.5f) {
                    EXPECT_FALSE(icon.Enabled())
                        << mark.icon << " shows at the view's edge while what it marks is out of view";
                    continue;
                }
                if (across < drawn.width || up < drawn.height) {
                    continue;
                }
                EXPECT_TRUE(icon.Enabled()) << mark.icon << " hides while what it marks is in view";
                EXPECT_TRUE(Within(drawn, shown)) << mark.icon << " leaves the picture in view";
                EXPECT_FALSE(drawn.Overlaps(Arrow(place, "StairsMarker"))) << mark.icon << " on the way up";
                EXPECT_FALSE(drawn.Overlaps(Arrow(place, "ExitMarker"))) << mark.icon << " on the way back";
                // The desk's marker keeps off Noro, and no marker covers her face.
                if (std::string(mark.icon) == "DeskIcon") {
                    EXPECT_FALSE(drawn.Overlaps(*Quorrin::FigureOf(Noro()))) << mark.icon << " on Noro";
                }
                std::optional<Platform::Rect> hers = Quorrin::FigureOf(*Tovel::KickStarter::player());
                EXPECT_FALSE(hers && drawn.Overlaps(Quorrin::HotSpotIconPlacement::FaceOf(*hers)))
                    << mark.icon << " on her face";
            }
        };
        check("on arrival");
        place.BringIntoView("Lens");
        game.Run(2);
        check("up the tower");
        place.BringIntoView("ExitMarker");
        game.Run(2);
        check("down on the grass");

        for (const char* tapped : {"StairsMarker"}) {
            SCOPED_TRACE(tapped);
            place.BringIntoView(tapped);
            game.Run(1);
            // Found while it shows: it hides with the other markers once the tap has started the stairs.
            Platform::SpriteRenderer& arrow = place.Renderer(tapped);
            Platform::Vector2 middle = arrow.WorldBounds().center();
            Platform::Vector3 at =
                Tovel::KickStarter::CameraMain()->WorldToScreenPoint({middle.x, middle.y, 0.0f});
            game.Tap({at.x, at.y});
            ASSERT_TRUE(game.WaitFor([&] { return !place.InPlay(); }, 10)) << "the tap did nothing";
            // She has walked to the doorway's side, with the doorway and its arrow in view over her
            // shoulder, not in front of them nor away along the tower.
            std::optional<Platform::Rect> standing = Quorrin::FigureOf(*Tovel::KickStarter::player());
            ASSERT_TRUE(standing);
            // The doorway is a unit and a half wide about the stairs' middle.
            float door = place.Find("Stairs").GetTransform().Position().x;
            EXPECT_LE(standing->xMax(), door - 0.75f) << "she stands before the doorway";
            EXPECT_LE(door - standing->xMax(), 2.5f) << "she stops away from the doorway";
            // There the arrow stands at her head's height: it keeps off her face or is drawn under her, and
            // stays in view.
            Tovel::Player& her = *Tovel::KickStarter::player();
            std::optional<Platform::Rect> hers = Quorrin::FigureOf(her);
            ASSERT_TRUE(hers);
            auto* figure =
                her.Owner().FindChild("CharacterSprite")->GetComponentInChildren<Platform::SpriteRenderer>();
            bool onHerFace = arrow.WorldBounds().Overlaps(Quorrin::HotSpotIconPlacement::FaceOf(*hers));
            bool under = arrow.sortingLayerName == figure->sortingLayerName &&
                         arrow.sortingOrder < figure->sortingOrder;
            EXPECT_TRUE(!onHerFace || under) << "the arrow is drawn over her face";
            EXPECT_TRUE(Within(arrow.WorldBounds(), Shown(place))) << "the arrow leaves the view";
            EXPECT_TRUE(place.Talk(2)) << "the gate glows, and songs are left";
            ASSERT_TRUE(place.Choose("GateAnyway", 1));
            EXPECT_TRUE(place.Talk(1));
            ASSERT_TRUE(game.WaitFor([&] { return place.InPlay(); }, 5));
            // She walks off again, so that the next tap has a way to go.
            place.TapHotspot("Desk");
            ASSERT_TRUE(place.Through());
        }
        EXPECT_EQ(std::count(place.heard.begin(), place.heard.end(), 6054), 1) << "the tap climbs";
    });
}

// In a landscape window the view goes up the tower to the lamp she looks at, and her word on it has no tail:
// her face is out of the view, and a tail would run off the picture to no one. Back down, her word on the
// wireless, tuned to the captain's channel out of his hour, points at her again.
TEST(LighthouseScene, HerWordOnTheLampFromOutOfViewHasNoTail) {
    Game game("en", nullptr, {1170, 540});
    Place place(game);
    ASSERT_TRUE(place.Enter("Lighthouse"));
    place.SetInteger(Testing::GameIds::RadioChannel, 5);
    Tovel::Player& her = *Tovel::KickStarter::player();
    auto faceInView = [&] {
        Platform::Rect figure = *Quorrin::FigureOf(her);
        Platform::Vector3 seen = Tovel::KickStarter::CameraMain()->WorldToViewportPoint(
            {figure.center().x, figure.yMax() - figure.height * 0.15f, 0.0f});
        return seen.y >= 0.0f && seen.y <= 1.0f;
    };
    for (const auto& [thing, line, seen] :
         {std::tuple{"Lens", 6301, false}, std::tuple{"Wireless", 6063, true}}) {
        SCOPED_TRACE(thing);
        place.BringIntoView(thing);
        place.TapHotspot(thing);
        Tovel::Dialog* dialog = Tovel::KickStarter::dialog();
        ASSERT_TRUE(game.WaitFor([&] { return dialog->LineIsPlaying(line); }, 5))
            << "heard " << place.Heard();
        game.Run(0.5);
        ASSERT_EQ(faceInView(), seen) << "the view stands elsewhere than the case needs";
        Platform::SceneObject* shown = game.FindObject("Subtitles/Boundary/Box/Tail");
        ASSERT_NE(shown, nullptr);
        auto* tail = shown->GetComponent<Platform::UiImage>();
        EXPECT_EQ(tail->Enabled(), seen) << "a tail points at whom the view does not show";
        ASSERT_TRUE(place.Through());
    }
}

// Before the lamp is lit she arrives beside the hut, on three phones: not before its desk, whose marker
// stays on the desk rather than on her.
TEST(LighthouseScene, SheArrivesBesideTheHutsDeskAndItsMarkerStaysOffHer) {
    for (Platform::Vector2Int screen : Testing::WindowSizes) {
        SCOPED_TRACE(Testing::SizeName(screen));
        Game game("ja", nullptr, screen);
        Place place(game);
        ASSERT_TRUE(place.Enter("Lighthouse"));
        game.Run(2);
        std::optional<Platform::Rect> hers = Quorrin::FigureOf(*Tovel::KickStarter::player());
        ASSERT_TRUE(hers);
        Platform::Rect desk = place.Find("Desk").GetComponent<Tovel::Hotspot>()->AreaBounds();
        EXPECT_FALSE(hers->Overlaps(desk)) << "she stands before the desk: she from " << hers->xMin() << ", "
                                           << hers->yMin() << " to " << hers->xMax() << ", " << hers->yMax();
        Platform::SpriteRenderer& eye = place.Renderer("DeskIcon");
        ASSERT_TRUE(eye.Owner().ActiveInHierarchy() && eye.Enabled());
        EXPECT_FALSE(eye.WorldBounds().Overlaps(*hers)) << "the desk's marker lies on her";
    }
}

// With the lamp lit, wherever she stands before the hut on three phones, a marker stepped aside off her or
// Noro stays on its thing or touching it, as the wireless's rather than high over her head on the grass.
TEST(LighthouseScene, AMarkerSteppedAsideStaysOnOrTouchingItsThing) {
    const struct {
        const char* icon;
        const char* hotspot;
    } marks[] = {{"DeskIcon", "Desk"}, {"WirelessIcon", "Wireless"}, {"NoroIcon", "NoroSpot"}};
    AtTheLitHutOnEachPhone([&](Game& game, Place& place) {
        for (float x = -5.0f; x <= 1.01f; x += 1.0f) {
            for (float y = -14.0f; y <= -10.99f; y += 1.0f) {
                SCOPED_TRACE(testing::Message() << "she stands at " << x << ", " << y);
                Tovel::KickStarter::player()->Teleport({x, y, 0.0f});
                game.Run(1);
                for (const auto& mark : marks) {
                    Platform::SpriteRenderer& icon = place.Renderer(mark.icon);
                    if (!icon.Owner().ActiveInHierarchy() || !icon.Enabled()) {
                        continue;
                    }
                    Platform::Rect drawn = icon.WorldBounds();
                    Platform::Rect own =
                        place.Find(mark.hotspot).GetComponent<Tovel::Hotspot>()->AreaBounds();
                    float gap = std::max({0.0f, drawn.xMin() - own.xMax(), own.xMin() - drawn.xMax(),
                                          drawn.yMin() - own.yMax(), own.yMin() - drawn.yMax()});
                    EXPECT_LE(gap, 0.25f) << mark.icon << " stands off its thing, at " << drawn.center().x
                                          << ", " << drawn.center().y;
                }
            }
        }
    });
}

} // namespace

// With the lamp lit, on three phones, the desk's marker sits on the desk, its middle on the desk's upper
// half: the desk's picking box reaches down onto the grass before it, for fingers, and the marker does not.
TEST(LighthouseScene, TheDesksMarkerSitsOnTheDesk) {
    AtTheLitHutOnEachPhone([&](Game& game, Place& place) {
        game.Run(3.5);
        Platform::SpriteRenderer& eye = place.Renderer("DeskIcon");
        ASSERT_TRUE(eye.Owner().ActiveInHierarchy() && eye.Enabled());
        Platform::Rect area = place.Find("Desk").GetComponent<Tovel::Hotspot>()->AreaBounds();
        Platform::Vector2 middle = eye.WorldBounds().center();
        EXPECT_TRUE(middle.x > area.xMin() && middle.x < area.xMax() && middle.y > area.center().y &&
                    middle.y < area.yMax())
            << "the desk's marker stands off the desk, at " << middle.x << ", " << middle.y;
    });
}
