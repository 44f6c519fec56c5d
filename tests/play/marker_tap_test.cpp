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
#include <optional>
#include <string>
#include <tuple>
#include <vector>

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

/// A marker that players tapped with no answer in a game further on than a fresh one, with her chilled: the
/// window it was tapped in, and the thing whose marker she was sent to first, as she walks to it.
struct Played {
    const char* scene;
    int timeSlot;
    const char* icon;
    Platform::Vector2 from;
    /// A variable set as she comes in, and its value, for the marker's attention picture.
    int variable;
    int value;
    const char* before;
    Platform::Vector2Int window;
};

const Played PlayedMarkers[] = {
    // The transmitter's "!" in the hall, with the foghorn's disk found, from the hall's foot.
    {"Terminal", 1, "Transmitter/Icon", {2.0f, -19.0f}, 102, 1, "Notice/Icon", Testing::WindowSizes[1]},
    // Koma's marker by day, over the foghorn's box.
    {"Pier", 1, "Icons/Koma", {3.0f, -18.0f}, 0, 0, "Icons/Foghorn", Testing::WindowSizes[1]},
    // Noro's marker at night.
    {"Lighthouse", 3, "NoroIcon", {4.0f, -20.0f}, 0, 0, "DeskIcon", Testing::WindowSizes[1]},
    // The dawn glint's "!".
    {"Pier", 0, "Icons/Sand", {-6.0f, -16.5f}, 0, 0, "Icons/TidePost", Testing::WindowSizes[0]},
};

using PlayedCase = std::tuple<int, Touch>;

class PlayedMarkerTap : public Testing::PlaceVisit, public ::testing::WithParamInterface<PlayedCase> {
protected:
    PlayedMarkerTap() : PlaceVisit(PlayedMarkers[std::get<0>(GetParam())].window) {}

    Platform::Vector2 OnScreen(const char* icon) {
        Platform::Rect drawn = Find(icon)->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
        Platform::Vector3 at =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint({drawn.center().x, drawn.center().y, 0.0f});
        return {at.x, at.y};
    }

    /// A point of the floor `share` of the way from where she stood to the marker, on screen.
    Platform::Vector2 TowardsIt(const Played& mark, float share) {
        Platform::Vector3 icon = Find(mark.icon)->GetTransform().Position();
        Platform::Vector3 floor = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(
            {mark.from.x + (icon.x - mark.from.x) * share, mark.from.y + (icon.y - mark.from.y) * share,
             0.0f});
        return {floor.x, floor.y};
    }
};

// A chilled Tsugumi: the chill by her head takes the taps on it, but none on a marker, as she walks to it,
// as she walks to another thing, or with the finger held on the marker as both move.
TEST_P(PlayedMarkerTap, ItsThingAnswers) {
    const Played& mark = PlayedMarkers[std::get<0>(GetParam())];
    Touch touch = std::get<1>(GetParam());
    // Chilled before the place's opening list reads it, as she comes in from the dawn pier.
    game.device.safeArea.area = {0, 0, static_cast<float>(game.screen.x), static_cast<float>(game.screen.y)};
    ASSERT_TRUE(game.fixture.runtime().Scenes().LoadScene(mark.scene));
    game.fixture.Step();
    Tovel::GlobalVariables::SetIntegerValue(TimeSlot, mark.timeSlot);
    Tovel::GlobalVariables::SetIntegerValue(RadioChannel, 1);
    Tovel::GlobalVariables::SetIntegerValue(Sickness, 2);
    if (mark.variable) {
        Tovel::GlobalVariables::SetIntegerValue(mark.variable, mark.value);
    }
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    her.Teleport({mark.from.x, mark.from.y, her.GetTransform().Position().z});
    game.Run(3.5);
    ASSERT_TRUE(Shown(mark.icon)) << mark.icon << " does not show";
    ASSERT_TRUE(her.Owner().FindChild("SickIcon")->GetComponent<Platform::SpriteRenderer>()->Enabled())
        << "the chill does not show";
    switch (touch) {
    case Touch::WhileWalking:
        game.Tap(TowardsIt(mark, 1.0f / 3.0f));
        game.Run(0.5);
        game.Tap(OnScreen(mark.icon));
        break;
    case Touch::Again:
        ASSERT_TRUE(Shown(mark.before)) << mark.before << " does not show";
        game.Tap(OnScreen(mark.before));
        game.Run(0.5);
        game.Tap(OnScreen(mark.icon));
        break;
    default: {
        game.Tap(TowardsIt(mark, 0.8f));
        game.Run(0.5);
        Platform::Vector2 at = OnScreen(mark.icon);
        game.Press(at);
        game.Step(15);
        game.Release(at);
        break;
    }
    }
    EXPECT_TRUE(game.WaitFor([&] { return !Playing(); }, 12))
        << "a tap on " << mark.icon << " only walked her; she stands at " << her.GetTransform().Position().x
        << ", " << her.GetTransform().Position().y;
}

INSTANTIATE_TEST_SUITE_P(Markers, PlayedMarkerTap,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(PlayedMarkers))),
                                            ::testing::Values(Touch::WhileWalking, Touch::Again,
                                                              Touch::AsTheViewMoves)),
                         [](const ::testing::TestParamInfo<PlayedCase>& info) {
                             const Played& mark = PlayedMarkers[std::get<0>(info.param)];
                             return std::string(mark.scene) + std::to_string(std::get<0>(info.param)) + "_" +
                                    Name(std::get<1>(info.param)) + "_" + Testing::SizeName(mark.window);
                         });

/// A marker's drawn circle against what it marks and what it must leave in view, all in world units.
struct Sitting {
    const char* scene;
    int timeSlot;
    const char* icon;
    /// The person it stands over, whose cap its foot sits just above; none for a thing.
    const char* owner;
    /// A painted thing it leaves clear, such as a plate's words; empty for none.
    Platform::Rect keepClear;
    /// A variable set as she comes in, and its value, for the marker's attention picture.
    int variable;
    int value;
};

const Sitting Sittings[] = {
    // Pim's "!" at dawn, while he has news of the disk.
    {"Pier", 0, "Icons/Pim", "Pim", {}, 0, 0},
    // Noro's talk over his head at night.
    {"Lighthouse", 3, "NoroIcon", "Noro", {}, 0, 0},
    // The boathouse's eye, off the life ring under its roof's ridge.
    {"Pier", 0, "Icons/Boathouse", "", Platform::Rect::MinMax(-9.0f, -1.4f, -7.6f, 0.0f), 0, 0},
    // The transmitter's "!", with a disk to send, off the letters "VK6" on the strip under its buttons and
    // off the count over them, as it steps off her where she comes into the hall.
    {"Terminal", 1, "Transmitter/Icon", "", Platform::Rect::MinMax(-7.0f, -14.2f, -5.8f, -13.6f), 102, 1},
    {"Terminal", 1, "Transmitter/Icon", "", Platform::Rect::MinMax(-7.4f, -11.4f, -5.4f, -10.8f), 102, 1},
};

class MarkerSits : public Testing::PlaceInWindow<Sitting> {};

TEST_P(MarkerSits, OnWhatItMarksLeavingItsWordsAndFacesInView) {
    const Sitting& sit = std::get<0>(GetParam());
    Enter(sit.scene, sit.timeSlot);
    if (sit.variable) {
        Tovel::GlobalVariables::SetIntegerValue(sit.variable, sit.value);
    }
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    game.Run(3.5);
    ASSERT_TRUE(Shown(sit.icon)) << sit.icon << " does not show";
    Platform::Rect circle = Find(sit.icon)->GetComponent<Platform::SpriteRenderer>()->FilledWorldBounds();
    if (*sit.owner) {
        std::optional<Platform::Rect> figure =
            Quorrin::FigureOf(*Find(sit.owner)->GetComponent<Tovel::Char>());
        ASSERT_TRUE(figure);
        // Its foot just over the cap, as the bob carries it: no farther than the margin kept off a face and
        // the bob's reach, never down on the face.
        float over = circle.yMin() - figure->yMax();
        EXPECT_GE(over, 0.1f) << sit.icon << " lies on " << sit.owner << "'s face";
        EXPECT_LE(over, 0.36f) << sit.icon << " floats " << over << " over " << sit.owner << "'s cap";
    }
    if (sit.keepClear.width > 0.0f) {
        EXPECT_FALSE(circle.Overlaps(sit.keepClear))
            << sit.icon << " at " << circle.xMin() << ", " << circle.yMin() << " .. " << circle.xMax() << ", "
            << circle.yMax() << " covers what it should leave in view";
    }
    std::optional<Platform::Rect> hers = Quorrin::FigureOf(*Tovel::KickStarter::player());
    ASSERT_TRUE(hers);
    EXPECT_FALSE(circle.Overlaps(Quorrin::HotSpotIconPlacement::FaceOf(*hers)))
        << sit.icon << " lies on her face";
}

INSTANTIATE_TEST_SUITE_P(Markers, MarkerSits,
                         ::testing::Combine(::testing::ValuesIn(Sittings),
                                            ::testing::ValuesIn(Testing::WindowSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<Sitting, Platform::Vector2Int>>& info) {
                             std::string name = std::get<0>(info.param).icon;
                             name.erase(std::remove(name.begin(), name.end(), '/'), name.end());
                             return name + std::to_string(info.index) + "_" +
                                    Testing::SizeName(std::get<1>(info.param));
                         });

} // namespace
