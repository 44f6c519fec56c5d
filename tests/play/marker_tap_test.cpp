/// A tap on a thing's marker does what a tap on the thing does, however the finger comes down on it and
/// wherever she stands or walks when it does.

#include "play/game_ids.h"
#include "play/place_visit.h"

#include "core/kick_starter.h"
#include "game/features/landscape_layout.h"
#include "game/features/marker_placement.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "world/characters/player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace Testing::GameIds;

/// How the finger comes down on the marker.
enum class Touch {
    /// A plain tap, with her at rest.
    Still,
    /// A tap while she still walks to where a tap on the floor sent her.
    WhileWalking,
    /// A finger held on the marker for a third of a second.
    Held,
    /// A tap whose finger slides a few pixels before it lifts.
    Slid,
    /// A tap, then, as she walks, another on the marker where it shows and one on the thing itself.
    Again,
    /// A finger held still by the marker's edge while she walks and the view follows her, so that the
    /// marker has moved from under it when it lifts.
    AsTheViewMoves,
    /// A tap, then, as she walks, one on the dark band beside the picture, where nothing of the place is.
    BesideThePicture,
};

const char* Name(Touch touch) {
    switch (touch) {
    case Touch::Still:
        return "Still";
    case Touch::WhileWalking:
        return "WhileWalking";
    case Touch::Held:
        return "Held";
    case Touch::Slid:
        return "Slid";
    case Touch::Again:
        return "Again";
    case Touch::AsTheViewMoves:
        return "AsTheViewMoves";
    case Touch::BesideThePicture:
        return "BesideThePicture";
    }
    return "";
}

/// A marker to tap, where she stands first, and the lines that answer a tap on its thing.
struct Marked {
    const char* scene;
    int timeSlot;
    int channel;
    const char* icon;
    Platform::Vector2 from;
    int answer;
    int orAnswer;
};

const Marked Markers[] = {
    // The dawn disk's "!" on the sand, from the deck's foot and from across it.
    {"Pier", 0, 1, "Icons/Sand", {0.0f, -20.0f}, 3101, 3101},
    {"Pier", 0, 1, "Icons/Sand", {-6.0f, -16.5f}, 3101, 3101},
    // The stall radio's "!" at night on channel 3, from beside Sawa.
    {"Alley", 3, 3, "Icons/StallRadio", {-2.0f, -17.5f}, 4101, 4101},
    // The same at night on another channel, where she hears the Terminal's show.
    {"Alley", 3, 1, "Icons/StallRadio", {-2.0f, -17.5f}, 4106, 4106},
    // Noro's "!" once the password is known, with her just behind him and from the way in, where in a
    // landscape window it stands by the chevron that looks up the tower.
    {"Lighthouse", 0, 1, "NoroIcon", {-7.3f, -12.3f}, 6003, 6004},
    {"Lighthouse", 0, 1, "NoroIcon", {4.0f, -20.0f}, 6003, 6004},
};

using MarkerCase = std::tuple<int, Touch, Platform::Vector2Int>;

class MarkerTap : public Testing::PlaceVisit, public ::testing::WithParamInterface<MarkerCase> {
protected:
    MarkerTap() : PlaceVisit(std::get<2>(GetParam())) {}

    /// The middle of the marker as drawn now, in screen pixels.
    Platform::Vector2 OnScreen(const char* icon) {
        Platform::Rect drawn = Find(icon)->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
        Platform::Vector3 at =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint({drawn.center().x, drawn.center().y, 0.0f});
        return {at.x, at.y};
    }
};

std::string CaseName(const ::testing::TestParamInfo<MarkerCase>& info) {
    const Marked& mark = Markers[std::get<0>(info.param)];
    return std::string(mark.scene) + std::to_string(std::get<0>(info.param)) + "_" +
           Name(std::get<1>(info.param)) + "_" + Testing::SizeName(std::get<2>(info.param));
}

TEST_P(MarkerTap, ItsThingAnswers) {
    const Marked& mark = Markers[std::get<0>(GetParam())];
    Touch touch = std::get<1>(GetParam());
    Enter(mark.scene, mark.timeSlot, mark.channel);
    if (std::string(mark.scene) == "Lighthouse") {
        // The captain's password heard, the keeper's song not yet given: his marker calls.
        Tovel::GlobalVariables::SetBooleanValue(122, true);
        Tovel::GlobalVariables::SetIntegerValue(105, 0);
    }
    if (std::string(mark.scene) == "Pier") {
        // The dawn fog's words on the way in.
        ASSERT_TRUE(Hear(3001));
        ASSERT_TRUE(Hear(3002));
    }
    ASSERT_TRUE(WaitForPlay());
    Tovel::Player& her = *Tovel::KickStarter::player();
    her.Teleport({mark.from.x, mark.from.y, her.GetTransform().Position().z});
    game.Run(1.5);
    ASSERT_TRUE(Shown(mark.icon)) << mark.icon << " does not show";
    Platform::Vector2 at = OnScreen(mark.icon);
    Platform::Vector2 screen = Testing::Game::ScreenSize();
    ASSERT_TRUE(at.x > 0.0f && at.y > 0.0f && at.x < screen.x && at.y < screen.y)
        << mark.icon << " lies out of view at " << at.x << ", " << at.y;
    // A third of the way towards the marker: on the floor, clear of the band of buttons.
    auto floorOnTheWay = [&] {
        Platform::Vector3 icon = Find(mark.icon)->GetTransform().Position();
        Platform::Vector3 floor = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(
            {mark.from.x + (icon.x - mark.from.x) / 3.0f, mark.from.y + (icon.y - mark.from.y) / 3.0f, 0.0f});
        return Platform::Vector2{floor.x, floor.y};
    };
    switch (touch) {
    case Touch::Still:
        game.Tap(at);
        break;
    case Touch::WhileWalking:
        game.Tap(floorOnTheWay());
        game.Run(0.3);
        game.Tap(OnScreen(mark.icon));
        break;
    case Touch::Again: {
        game.Tap(at);
        game.Run(0.4);
        game.Tap(OnScreen(mark.icon));
        game.Run(0.4);
        std::string thing = std::string(mark.icon).substr(std::string(mark.icon).find('/') + 1);
        Platform::Vector3 middle =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint(Find(thing)->GetTransform().Position());
        game.Tap({middle.x, middle.y});
        break;
    }
    case Touch::AsTheViewMoves: {
        // The finger goes down just inside the marker's edge on the side she walks towards, which the view
        // following her takes away from under it, and stays there for a fifth of a second.
        Platform::Vector3 feet =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint(her.GetTransform().Position());
        Platform::Vector2 towards = floorOnTheWay() - Platform::Vector2{feet.x, feet.y};
        Platform::Rect drawn = Find(mark.icon)->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
        Platform::Vector3 low =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint({drawn.xMin(), drawn.yMin(), 0.0f});
        Platform::Vector3 high =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint({drawn.xMax(), drawn.yMax(), 0.0f});
        game.Tap(floorOnTheWay());
        game.Run(0.3);
        Platform::Vector2 edge = OnScreen(mark.icon);
        if (std::abs(towards.y) >= std::abs(towards.x)) {
            edge.y += (towards.y > 0.0f ? 1.0f : -1.0f) * ((high.y - low.y) / 2.0f - 2.0f);
        } else {
            edge.x += (towards.x > 0.0f ? 1.0f : -1.0f) * ((high.x - low.x) / 2.0f - 2.0f);
        }
        game.Press(edge);
        game.Step(12);
        game.Release(edge);
        break;
    }
    case Touch::BesideThePicture: {
        Platform::Rect picture = Quorrin::LandscapeLayout::PictureArea(screen);
        ASSERT_GT(screen.x - picture.xMax(), 100.0f) << "a band of dark beside the picture";
        game.Tap(at);
        game.Run(0.3);
        ASSERT_NE(her.GetPath(), nullptr) << "she walks to " << mark.icon;
        game.Tap({(picture.xMax() + screen.x) * 0.5f, screen.y * 0.5f});
        game.Step();
        EXPECT_NE(her.GetPath(), nullptr) << "the tap beside the picture stopped her";
        break;
    }
    case Touch::Held:
        game.Press(at);
        game.Step(20);
        game.Release(at);
        break;
    case Touch::Slid:
        game.Press(at);
        for (int step = 1; step <= 3; ++step) {
            game.MoveTo(at + Platform::Vector2{2.0f, 1.0f} * static_cast<float>(step));
            game.Step();
        }
        game.Release(at + Platform::Vector2{6.0f, 3.0f});
        break;
    }
    EXPECT_TRUE(game.WaitFor([&] { return LineShows(mark.answer) || LineShows(mark.orAnswer); }, 12))
        << "a tap on " << mark.icon << " only walked her, from " << mark.from.x << ", " << mark.from.y
        << "; she stands at " << her.GetTransform().Position().x << ", " << her.GetTransform().Position().y;
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerTap,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(Markers))),
                                            ::testing::Values(Touch::Still, Touch::WhileWalking, Touch::Held,
                                                              Touch::Slid, Touch::Again,
                                                              Touch::AsTheViewMoves),
                                            ::testing::ValuesIn(Testing::WindowSizes)),
                         CaseName);

// Only a landscape window has a band beside the picture wide enough to tap.
INSTANTIATE_TEST_SUITE_P(Beside, MarkerTap,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(Markers))),
                                            ::testing::Values(Touch::BesideThePicture),
                                            ::testing::Values(Testing::WindowSizes[2])),
                         CaseName);

/// A place at an hour whose mood is drawn over the picture, and the marker that stands farthest from where
/// she comes in.
struct Moody {
    const char* scene;
    int timeSlot;
    const char* farthest;
};

const Moody Moods[] = {
    // The dawn fog over the pier, with the boathouse's eye up the deck.
    {"Pier", 0, "Icons/Boathouse"},
    // The night over the lane and its stall.
    {"Alley", 3, "Icons/Sawa"},
    // The dawn over the cape, with the lamp room's eye high up the tower.
    {"Lighthouse", 0, "LensIcon"},
};

class MarkerStrength : public Testing::PlaceVisit, public ::testing::WithParamInterface<int> {};

// Every marker that shows is drawn whole, over the hour's mood and at full strength wherever she stands: a
// disc faded with the distance takes on the fog's grey or the night's blue behind it and reads as veiled.
TEST_P(MarkerStrength, EveryMarkerReadsAtFullStrengthOverTheMood) {
    const Moody& place = Moods[GetParam()];
    Enter(place.scene, place.timeSlot);
    if (std::string(place.scene) == "Pier") {
        ASSERT_TRUE(Hear(3001));
        ASSERT_TRUE(Hear(3002));
    }
    ASSERT_TRUE(WaitForPlay());
    // The place's name shows over the markers as it fades in; they show once it has gone.
    game.Run(3.5);
    ASSERT_TRUE(Shown(place.farthest)) << place.farthest << " does not show";
    int shown = 0;
    for (Quorrin::HotSpotIconPlacement* marker :
         game.fixture.runtime().FindComponents<Quorrin::HotSpotIconPlacement>()) {
        auto* drawn = marker->Owner().GetComponent<Platform::SpriteRenderer>();
        if (!drawn || !drawn->IsActiveAndEnabled()) {
            continue;
        }
        ++shown;
        std::string name = marker->Owner().name;
        EXPECT_TRUE(drawn->IsSign()) << name << " is drawn under the mood";
        EXPECT_FLOAT_EQ(drawn->color.a, 1.0f) << name << " is drawn faint";
    }
    EXPECT_GE(shown, 2) << "the place's markers do not show";
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerStrength, ::testing::Range(0, static_cast<int>(std::size(Moods))),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Moods[info.param].scene);
                         });

} // namespace
