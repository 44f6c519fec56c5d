/// The chill by a chilled Tsugumi's head, wherever she stops in each place that shows it, on each phone: it
/// reads as hers and hides nothing that is round her.

#include "play/place_visit.h"

#include "game/features/chill_placement.h"
#include "game/features/door_area_markers.h"
#include "game/features/marker_placement.h"
#include "interface/hotspots/hotspot.h"
#include "platform/scene/runtime.h"
#include "world/characters/player_start.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Platform::Rect;
using Platform::Vector2;

/// A place and the hour at which it is visited.
struct Visit {
    const char* scene;
    int timeSlot;
};

using ChillCase = std::tuple<Visit, Platform::Vector2Int>;

/// Loads `scene` with her chilled, at `timeSlot` and with the radio on `channel` where one is given, set
/// before the place's opening list reads them.
bool EnterChilled(Testing::Game& game, const std::string& scene, int timeSlot,
                  std::optional<int> channel = std::nullopt) {
    game.device.safeArea.area = {0, 0, static_cast<float>(game.screen.x), static_cast<float>(game.screen.y)};
    if (!game.fixture.runtime().Scenes().LoadScene(scene)) {
        return false;
    }
    game.fixture.Step();
    Tovel::GlobalVariables::SetIntegerValue(Testing::GameIds::TimeSlot, timeSlot);
    if (channel) {
        Tovel::GlobalVariables::SetIntegerValue(Testing::GameIds::RadioChannel, *channel);
    }
    Tovel::GlobalVariables::SetIntegerValue(Testing::GameIds::Sickness, 2);
    return true;
}

/// Every place where the chill may show, at every hour: the hour changes who stands there and which
/// markers show. The glasshouse is warm, and the gate is seen only in the ending.
const Visit ChilledVisits[] = {{"Terminal", 0},   {"Terminal", 1},   {"Terminal", 2},   {"Terminal", 3},
                               {"Pier", 0},       {"Pier", 1},       {"Pier", 2},       {"Pier", 3},
                               {"Alley", 0},      {"Alley", 1},      {"Alley", 2},      {"Alley", 3},
                               {"Lighthouse", 0}, {"Lighthouse", 1}, {"Lighthouse", 2}, {"Lighthouse", 3}};

class ChillByHerHead : public Testing::PlaceInWindow<Visit> {};

/// The top quarter of someone's figure, less its sides: their face.
Rect Face(const Rect& figure) {
    float middle = figure.center().x;
    return Rect::MinMax(middle - figure.width * 0.3f, figure.yMax() - figure.height * 0.25f,
                        middle + figure.width * 0.3f, figure.yMax());
}

/// How far apart two boxes lie, along the axis on which they lie furthest apart; 0 where they overlap.
float Gap(const Rect& a, const Rect& b) {
    float across = std::max({0.0f, a.xMin() - b.xMax(), b.xMin() - a.xMax()});
    float up = std::max({0.0f, a.yMin() - b.yMax(), b.yMin() - a.yMax()});
    return std::max(across, up);
}

/// How much of `a` lies on `b`.
float Covered(const Rect& a, const Rect& b) {
    float across = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    float up = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return across > 0.0f && up > 0.0f ? across * up : 0.0f;
}

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// She stops where she comes in and where each thing she uses has her stand. At each stop the chill lies in
// view, within half its width of her head, over her or nearer her face than anyone else's, off every other
// face, off the room over anyone's cap, off every marker and exit's arrow that shows, off the band of buttons
// over play, off the painted things she reads and off the thing she stands at.
TEST_P(ChillByHerHead, AtEveryStopItStandsByHerHeadAndHidesNothingRoundHer) {
    const Visit& visit = std::get<0>(GetParam());
    // Chilled before the place's opening list is done, as she comes in from the dawn pier.
    ASSERT_TRUE(EnterChilled(game, visit.scene, visit.timeSlot));
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    auto* chill = her.Owner().FindChild("SickIcon")->GetComponent<Platform::SpriteRenderer>();
    struct Stop {
        std::string name;
        Platform::Vector3 at;
        Tovel::Hotspot* thing;
    };
    std::vector<Stop> stops;
    for (Tovel::PlayerStart* start : game.fixture.runtime().FindComponents<Tovel::PlayerStart>()) {
        stops.push_back({start->Owner().name, start->GetTransform().Position(), nullptr});
    }
    Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        if (hotspot.IsOn() && hotspot.walkToMarker) {
            stops.push_back(
                {"by " + hotspot.Owner().name, hotspot.walkToMarker->GetTransform().Position(), &hotspot});
        }
    });
    // Walking freely across the back of the hall, where every place by her head lies by a gate's arrow or
    // by Gen's face or cap.
    if (std::string(visit.scene) == "Terminal") {
        for (float x : {-2.0f, 4.0f}) {
            stops.push_back({"the hall's back at " + std::to_string(x), {x, -16.5f, 0.0f}, nullptr});
        }
    }
    ASSERT_FALSE(stops.empty());
    Vector2 screen = Testing::Game::ScreenSize();
    int shown = 0;
    for (const Stop& stop : stops) {
        her.Teleport(stop.at);
        game.Run(0.5);
        if (!chill->Enabled()) {
            continue;
        }
        ++shown;
        Rect drawn = chill->WorldBounds();
        SCOPED_TRACE(testing::Message()
                     << stop.name << ", the chill at " << drawn.center().x << ", " << drawn.center().y);
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Platform::Vector3 low = camera->WorldToScreenPoint({drawn.xMin(), drawn.yMin(), 0.0f});
        Platform::Vector3 high = camera->WorldToScreenPoint({drawn.xMax(), drawn.yMax(), 0.0f});
        EXPECT_TRUE(low.x >= 0.0f && low.y >= 0.0f && high.x <= screen.x && high.y <= screen.y)
            << "the chill lies out of view";
        std::optional<Rect> hers = Quorrin::FigureOf(her);
        ASSERT_TRUE(hers);
        Rect herFace = Face(*hers);
        Rect herHead =
            Rect::MinMax(hers->xMin(), hers->yMax() - hers->height * 0.3f, hers->xMax(), hers->yMax());
        EXPECT_LE(Gap(drawn, herHead), drawn.width * 0.5f) << "the chill stands away from her head";
        EXPECT_FALSE(drawn.Overlaps(herFace)) << "the chill covers her face";
        Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& other) {
            std::optional<Rect> theirs = &other == &her ? std::nullopt : Quorrin::FigureOf(other);
            if (!theirs) {
                return;
            }
            Rect face = Face(*theirs);
            EXPECT_FALSE(drawn.Overlaps(face)) << "the chill covers the face of " << other.Owner().name;
            bool overHer = drawn.center().x > hers->xMin() && drawn.center().x < hers->xMax();
            EXPECT_TRUE(overHer ||
                        Distance(drawn.center(), herFace.center()) < Distance(drawn.center(), face.center()))
                << "the chill stands nearer " << other.Owner().name << " than her";
            Rect cap = Rect::MinMax(face.xMin(), face.yMax(), face.xMax(), face.yMax() + drawn.height);
            EXPECT_FALSE(drawn.Overlaps(cap)) << "the chill stands over the head of " << other.Owner().name;
        });
        // The markers and arrows are drawn over it: it may tuck a little under one, no more.
        float tucked = 0.0f;
        Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            if (hotspot.IsOn() && hotspot.MarkerArea()) {
                tucked += Covered(drawn, *hotspot.MarkerArea());
            }
        });
        std::vector<Rect> arrows;
        Quorrin::DoorAreaGraphic::AddShown(0.2f, arrows);
        for (const Rect& arrow : arrows) {
            tucked += Covered(drawn, arrow);
        }
        EXPECT_LE(tucked, drawn.width * drawn.height / 3.0f) << "the chill lies under the markers and arrows";
        if (game.MenuIsOn("InGame")) {
            Testing::ScreenBox bar = Testing::BoxOf(
                *game.FindObject("InGameCanvas/Boundary/Bar")->GetComponent<Platform::RectTransform>());
            EXPECT_FALSE(low.x < bar.right && high.x > bar.left && low.y < bar.top && high.y > bar.bottom)
                << "the chill lies on the band of buttons";
        }
        std::vector<Rect> painted;
        Quorrin::ChillClearArea::AddAll(painted);
        for (const Rect& area : painted) {
            EXPECT_FALSE(drawn.Overlaps(area)) << "the chill covers a painted thing she reads";
        }
        // The picking box of a thing reaches a little past it: a corner of the box is not the thing.
        if (stop.thing) {
            EXPECT_LE(Covered(drawn, stop.thing->AreaBounds()), drawn.width * drawn.height * 0.15f)
                << "the chill covers what she stands at";
        }
    }
    EXPECT_GT(shown, 0) << "the chill never showed";
}

INSTANTIATE_TEST_SUITE_P(Places, ChillByHerHead,
                         ::testing::Combine(::testing::ValuesIn(ChilledVisits),
                                            ::testing::ValuesIn(Testing::WindowSizes)),
                         [](const ::testing::TestParamInfo<ChillCase>& info) {
                             return std::string(std::get<0>(info.param).scene) +
                                    std::to_string(std::get<0>(info.param).timeSlot) + "_" +
                                    Testing::SizeName(std::get<1>(info.param));
                         });

class ChillBesideNoro : public Testing::PlaceVisit,
                        public ::testing::WithParamInterface<Platform::Vector2Int> {
protected:
    ChillBesideNoro() : PlaceVisit(GetParam()) {}
};

// Chilled at dawn with the captain's call on the air, she stands by Noro, in front of the desk and the
// wireless's window: the wireless's marker keeps off Noro, the desk's stays on the desk, over her coat rather
// than high over her head, and the chill finds its own place by her head beside them.
TEST_P(ChillBesideNoro, TheWirelessAndDeskMarkersKeepByTheirThingsAndLeaveTheChillRoom) {
    ASSERT_TRUE(EnterChilled(game, "Lighthouse", 0, 5));
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    auto* noroSpot = Find("NoroSpot")->GetComponent<Tovel::Hotspot>();
    ASSERT_TRUE(noroSpot && noroSpot->walkToMarker);
    her.Teleport(noroSpot->walkToMarker->GetTransform().Position());
    // The place's name shows over the markers as it fades in; they show once it has gone.
    game.Run(3.5);
    Tovel::Char* noro = Tovel::KickStarter::stateHandler()->Characters().Find(
        [](Tovel::Char& character) { return character.Owner().name == "Noro"; });
    ASSERT_NE(noro, nullptr);
    auto marker = [&](const char* hotspot) {
        std::optional<Rect> area = Find(hotspot)->GetComponent<Tovel::Hotspot>()->MarkerArea();
        EXPECT_TRUE(area.has_value()) << "the marker of " << hotspot << " does not show";
        return area.value_or(Rect{});
    };
    Rect wireless = marker("Wireless");
    Rect desk = marker("Desk");
    EXPECT_FALSE(wireless.Overlaps(*Quorrin::FigureOf(*noro))) << "the wireless's marker lies on Noro";
    EXPECT_LE(Gap(desk, Find("Desk")->GetComponent<Tovel::Hotspot>()->AreaBounds()), 0.5f)
        << "the desk's marker stands away from the desk";
    auto* chill = her.Owner().FindChild("SickIcon")->GetComponent<Platform::SpriteRenderer>();
    ASSERT_TRUE(chill->Enabled());
    Rect drawn = chill->WorldBounds();
    EXPECT_FALSE(drawn.Overlaps(wireless) || drawn.Overlaps(desk)) << "the chill covers a marker";
    EXPECT_FALSE(drawn.Overlaps(Face(*Quorrin::FigureOf(her)))) << "the chill covers her face";
}

// Coming in chilled, and again after a talk, the chill shows first where it then stays, not for a frame
// somewhere else while the markers round her have not yet found their places.
TEST_P(ChillBesideNoro, TheChillShowsInItsPlaceFromItsFirstFrame) {
    ASSERT_TRUE(EnterChilled(game, "Lighthouse", 0, 5));
    Tovel::Player& her = *Tovel::KickStarter::player();
    auto* chill = her.Owner().FindChild("SickIcon")->GetComponent<Platform::SpriteRenderer>();
    auto firstShown = [&]() -> std::optional<Vector2> {
        for (int frame = 0; frame < 1200; ++frame) {
            game.Run(1.0 / 60.0);
            if (chill->Enabled()) {
                return chill->WorldBounds().center() - Vector2(her.GetTransform().Position());
            }
        }
        return std::nullopt;
    };
    for (const char* when : {"on coming in", "after the wireless's talk"}) {
        SCOPED_TRACE(when);
        std::optional<Vector2> first = firstShown();
        ASSERT_TRUE(first) << "the chill never showed";
        game.Run(1);
        Vector2 settled = chill->WorldBounds().center() - Vector2(her.GetTransform().Position());
        EXPECT_NEAR(first->x, settled.x, 0.05f) << "the chill moves after its first frame";
        EXPECT_NEAR(first->y, settled.y, 0.05f) << "the chill moves after its first frame";
        if (std::string(when) == "on coming in") {
            ASSERT_TRUE(Testing::Advance(
                game, [&] { return Playing(); }, 30));
            TapObject("Wireless");
            ASSERT_TRUE(Hear(6061));
            ASSERT_TRUE(game.WaitFor([&] { return LineShows(6062); }, 10));
            game.Run(0.5);
            game.Tap();
            game.Run(0.2);
            if (LineShows(6062)) {
                game.Run(0.5);
                game.Tap();
            }
            ASSERT_TRUE(game.WaitFor([&] { return !chill->Enabled(); }, 5) || !chill->Enabled());
        }
    }
}

// The chill is drawn over the picture, so a tap on it is its own: chilled under the third gate, with the
// chill over its doorway, a tap on the chill neither takes her through the gate nor walks her anywhere.
TEST_P(ChillBesideNoro, ATapOnTheChillReachesNothingBehindIt) {
    ASSERT_TRUE(EnterChilled(game, "Terminal", 0));
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    her.Teleport({2.97f, -12.0f, 0.0f});
    game.Run(1);
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 gate = camera->WorldToScreenPoint(Find("ToGreenhouse")->GetTransform().Position());
    if (gate.y > game.screen.y) {
        // In a landscape window the gates stand above the view: a drag down brings them in.
        game.Drag({game.screen.x * 0.02f, game.screen.y * 0.3f},
                  {game.screen.x * 0.02f, game.screen.y * 0.9f});
        game.Run(1);
    }
    auto* chill = her.Owner().FindChild("SickIcon")->GetComponent<Platform::SpriteRenderer>();
    ASSERT_TRUE(chill->Enabled()) << "the chill does not show";
    Platform::Vector3 before = her.GetTransform().Position();
    Vector2 centre = chill->WorldBounds().center();
    Platform::Vector3 at = camera->WorldToScreenPoint({centre.x, centre.y, 0.0f});
    ASSERT_TRUE(at.x > 0.0f && at.x < game.screen.x && at.y > 0.0f && at.y < game.screen.y)
        << "the chill lies out of view";
    game.Tap({at.x, at.y});
    game.Run(3);
    EXPECT_EQ(game.Scene(), "Terminal") << "a tap on the chill went through a gate";
    EXPECT_TRUE(Playing()) << "a tap on the chill started something";
    Platform::Vector3 after = her.GetTransform().Position();
    EXPECT_LT(Distance(Vector2(after), Vector2(before)), 0.05f) << "a tap on the chill walked her";
}

/// Chilled where she comes in from the Terminal's second gate or stands before its transmitter, under that
/// gate's arrow, or at the Alley's way back: a tap on the arrow takes her through.
struct WayOut {
    const char* scene;
    /// Where she stands: a player start or a marker.
    const char* standAt;
    const char* arrow;
    const char* leadsTo;
};

// Chilled under the second gate or at the Alley's way back, a tap on the arrow beside her takes her through:
// the chill stands clear of it.
TEST_P(ChillBesideNoro, ATapOnTheArrowBesideHerTakesHerThrough) {
    const WayOut ways[] = {{"Terminal", "Start_FromAlley", "Gate2Marker", "Alley"},
                           {"Terminal", "TransmitterApproach", "Gate2Marker", "Alley"},
                           {"Alley", "Start", "DoorMarker", "Terminal"}};
    for (const WayOut& way : ways) {
        SCOPED_TRACE(std::string(way.scene) + " at " + way.standAt);
        ASSERT_TRUE(EnterChilled(game, way.scene, 0));
        ASSERT_TRUE(Testing::Advance(
            game, [&] { return Playing(); }, 30));
        Tovel::Player& her = *Tovel::KickStarter::player();
        Platform::SceneObject* stand = Find(way.standAt);
        ASSERT_NE(stand, nullptr);
        her.Teleport(stand->GetTransform().Position());
        game.Run(1);
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Platform::Vector3 arrow = camera->WorldToScreenPoint(Find(way.arrow)->GetTransform().Position());
        if (arrow.y > game.screen.y) {
            // In a landscape window the gates stand above the view: a drag down brings them in.
            game.Drag({game.screen.x * 0.02f, game.screen.y * 0.3f},
                      {game.screen.x * 0.02f, game.screen.y * 0.9f});
            game.Run(1);
            arrow = camera->WorldToScreenPoint(Find(way.arrow)->GetTransform().Position());
        }
        auto* chill = her.Owner().FindChild("SickIcon")->GetComponent<Platform::SpriteRenderer>();
        ASSERT_TRUE(chill->Enabled()) << "the chill does not show";
        game.Tap({arrow.x, arrow.y});
        EXPECT_TRUE(game.WaitForScene(way.leadsTo, 10)) << "a tap on the arrow went nowhere";
    }
}

// The markers and the arrows are drawn over the chill, and what shows on top takes the tap: with the chill
// put under the second gate's arrow, a tap on the arrow still takes her through the gate.
TEST_P(ChillBesideNoro, AnArrowDrawnOverTheChillTakesTheTapOnBoth) {
    ASSERT_TRUE(EnterChilled(game, "Terminal", 0));
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    her.Teleport(Find("TransmitterApproach")->GetTransform().Position());
    game.Run(1);
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::SceneObject* gate = Find("Gate2Marker");
    if (camera->WorldToScreenPoint(gate->GetTransform().Position()).y > game.screen.y) {
        game.Drag({game.screen.x * 0.02f, game.screen.y * 0.3f},
                  {game.screen.x * 0.02f, game.screen.y * 0.9f});
        game.Run(1);
    }
    Platform::SceneObject* icon = her.Owner().FindChild("SickIcon");
    auto* chill = icon->GetComponent<Platform::SpriteRenderer>();
    auto* arrow = gate->GetComponent<Platform::SpriteRenderer>();
    ASSERT_TRUE(chill->Enabled()) << "the chill does not show";
    EXPECT_EQ(chill->sortingLayerName, arrow->sortingLayerName);
    EXPECT_LT(chill->sortingOrder, arrow->sortingOrder) << "the chill is drawn over the arrow";
    icon->GetComponent<Quorrin::SickIconPlacement>()->SetEnabled(false);
    icon->GetTransform().SetPosition(gate->GetTransform().Position());
    game.Run(0.1);
    Platform::Vector3 at = camera->WorldToScreenPoint(gate->GetTransform().Position());
    ASSERT_TRUE(chill->WorldBounds().Overlaps(arrow->WorldBounds()));
    game.Tap({at.x, at.y});
    EXPECT_TRUE(game.WaitForScene("Alley", 10)) << "the chill under the arrow took its tap";
}

// A tap belongs to what it was pressed on: chilled where she comes into the hall from the Alley, a finger
// pressed on the hall above her, with the chill come over it before it lifts, as when the chill glides with
// her as she walks, still reaches what lies there, which walks her or starts something.
TEST_P(ChillBesideNoro, ATapPressedOffTheChillIsNotItsWhereItLifts) {
    ASSERT_TRUE(EnterChilled(game, "Terminal", 0));
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    her.Teleport(Find("Start_FromAlley")->GetTransform().Position());
    game.Run(1);
    Platform::SceneObject* icon = her.Owner().FindChild("SickIcon");
    auto* chill = icon->GetComponent<Platform::SpriteRenderer>();
    ASSERT_TRUE(chill->Enabled()) << "the chill does not show";
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 before = her.GetTransform().Position();
    Platform::Vector3 at{game.screen.x * 0.5f, game.screen.y * 0.35f, 0.0f};
    Platform::Vector3 floor = camera->ScreenToWorldPoint(at);
    ASSERT_GT(Distance(Vector2(floor), Vector2(before)), 1.0f);
    ASSERT_FALSE(chill->WorldBounds().Contains(Vector2(floor))) << "the chill already lies there";
    game.Press({at.x, at.y});
    game.Step(2);
    // The chill comes over the finger.
    icon->GetComponent<Quorrin::SickIconPlacement>()->SetEnabled(false);
    icon->GetTransform().SetPosition({floor.x, floor.y, icon->GetTransform().Position().z});
    game.Step(2);
    ASSERT_TRUE(chill->WorldBounds().Contains(Vector2(floor)));
    game.Release({at.x, at.y});
    game.Run(1);
    Platform::Vector3 after = her.GetTransform().Position();
    EXPECT_TRUE(!Playing() || Distance(Vector2(after), Vector2(before)) > 0.3f)
        << "the chill, come over the finger after it was pressed, took the tap";
}

INSTANTIATE_TEST_SUITE_P(Phones, ChillBesideNoro, ::testing::ValuesIn(Testing::WindowSizes),
                         [](const ::testing::TestParamInfo<Platform::Vector2Int>& info) {
                             return Testing::SizeName(info.param);
                         });

} // namespace
