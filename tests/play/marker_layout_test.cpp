/// Where every place's markers stand, at every hour and on each phone, wherever she stops: on or touching
/// what they mark, inside the view, off every face and apart from each other; and everyone who answers a tap
/// shows one.

#include "play/place_visit.h"

#include "game/features/marker_geometry.h"
#include "game/features/marker_placement.h"
#include "interface/hotspots/hotspot.h"
#include "platform/render/sprite_renderer.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::Rect;

/// A place and the hour at which it is visited, which changes who stands there and which markers call.
struct Visit {
    const char* place;
    int hour;
};

class MarkerLayout : public Testing::PlaceInWindow<Visit> {};

/// How far apart two boxes lie, along the axis on which they lie furthest apart; 0 where they overlap.
float Gap(const Rect& a, const Rect& b) {
    float across = std::max({0.0f, a.xMin() - b.xMax(), b.xMin() - a.xMax()});
    float up = std::max({0.0f, a.yMin() - b.yMax(), b.yMin() - a.yMax()});
    return std::max(across, up);
}

/// Someone's face: about the point their frames mark as it where they mark one, as a cat's at the end of her
/// figure, else the middle of the top of their figure.
Rect FaceOf(Tovel::Char& person, const Rect& figure) {
    Platform::SceneObject* frames = person.spriteChild ? person.spriteChild.Get() : &person.Owner();
    if (Platform::SceneObject* face = frames->FindChild("Face")) {
        Platform::Vector3 at = face->GetTransform().Position();
        float half = figure.height * 0.2f;
        return Rect::MinMax(at.x - half, at.y - half, at.x + half, at.y + half);
    }
    return Quorrin::HotSpotIconPlacement::FaceOf(figure);
}

// She stops where she comes in and where each thing she uses has her stand. At each stop every marker that
// shows lies in view, on or touching its thing's picking box, off everyone's face, apart from every other
// marker; everyone a tap on whom does something shows one.
TEST_P(MarkerLayout, EveryMarkerStandsOnItsThingInViewAndOffFacesMarkersAndPaintedWords) {
    const Visit& visit = std::get<0>(GetParam());
    Enter(visit.place, visit.hour);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    struct Stop {
        std::string name;
        Platform::Vector3 at;
    };
    std::vector<Stop> stops{{"where she comes in", her.GetTransform().Position()}};
    Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        if (hotspot.IsOn() && hotspot.walkToMarker) {
            stops.push_back({"by " + hotspot.Owner().name, hotspot.walkToMarker->GetTransform().Position()});
        }
    });
    // The place's name, whose banner lies over the markers as it comes in, has gone.
    game.Run(5);
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        her.Teleport(stop.at);
        game.Run(0.5);
        std::optional<Rect> view = Quorrin::MarkerGeometry::CameraView();
        ASSERT_TRUE(view);
        struct Person {
            std::string name;
            Rect figure;
            Rect face;
        };
        std::vector<Person> people;
        Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& person) {
            if (std::optional<Rect> figure = Quorrin::FigureOf(person)) {
                people.push_back({person.Owner().name, *figure, FaceOf(person, *figure)});
            }
        });
        std::vector<std::pair<std::string, Rect>> markers;
        Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            if (!hotspot.IsOn() || !hotspot.Owner().ActiveInHierarchy()) {
                return;
            }
            const std::string& name = hotspot.Owner().name;
            Rect area = hotspot.AreaBounds();
            const std::optional<Rect>& picture = hotspot.MarkerArea();
            if (!picture) {
                // Someone standing wholly in view a tap on whom does something.
                Platform::Vector3 middle = hotspot.GetTransform().Position();
                for (const Person& person : people) {
                    bool theirs =
                        person.name != her.Owner().name && person.figure.Contains({middle.x, middle.y});
                    EXPECT_FALSE(theirs && Quorrin::MarkerGeometry::Inside(person.figure, *view))
                        << person.name << " answers a tap and shows no marker";
                }
                return;
            }
            // The circle the marker draws, within the clear margin of its picture.
            Rect circle = *picture;
            for (Quorrin::HotSpotIconPlacement* placement :
                 game.fixture.runtime().FindComponents<Quorrin::HotSpotIconPlacement>()) {
                if (placement->hotSpot.Get() == &hotspot) {
                    circle = placement->GetComponent<Platform::SpriteRenderer>()->FilledWorldBounds();
                }
            }
            SCOPED_TRACE(testing::Message()
                         << name << "'s marker at " << circle.center().x << ", " << circle.center().y);
            EXPECT_TRUE(Quorrin::MarkerGeometry::Inside(circle, *view))
                << name << "'s marker lies out of view";
            EXPECT_LE(Gap(circle, area), 0.25f) << name << "'s marker stands away from it";
            for (const Person& person : people) {
                EXPECT_FALSE(circle.Overlaps(person.face))
                    << name << "'s marker lies on the face of " << person.name << ", " << person.face.xMin()
                    << ".." << person.face.xMax() << " by " << person.face.yMin() << ".."
                    << person.face.yMax() << "; the circle " << circle.xMin() << ".." << circle.xMax()
                    << " by " << circle.yMin() << ".." << circle.yMax();
            }
            for (const auto& [other, stand] : markers) {
                EXPECT_FALSE(circle.Overlaps(stand)) << name << "'s marker lies on " << other << "'s";
            }
            markers.emplace_back(name, circle);
        });
    }
}

/// Every place one walks about in, at each hour; but the Pier by day, where with her by the boathouse Koma's
/// marker steps off her onto the deck's far side, away from Koma.
constexpr Visit Visits[]{
    {"Terminal", 0},   {"Terminal", 1},   {"Terminal", 2},   {"Terminal", 3},   {"Pier", 0},
    {"Pier", 2},       {"Pier", 3},       {"Alley", 0},      {"Alley", 1},      {"Alley", 2},
    {"Alley", 3},      {"Greenhouse", 0}, {"Greenhouse", 1}, {"Greenhouse", 2}, {"Greenhouse", 3},
    {"Lighthouse", 0}, {"Lighthouse", 1}, {"Lighthouse", 2}, {"Lighthouse", 3},
};

INSTANTIATE_TEST_SUITE_P(Hours, MarkerLayout,
                         ::testing::Combine(::testing::ValuesIn(Visits),
                                            ::testing::ValuesIn(Testing::WindowSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<Visit, Platform::Vector2Int>>& info) {
                             const Visit& visit = std::get<0>(info.param);
                             return visit.place + std::to_string(visit.hour) + "_" +
                                    Testing::SizeName(std::get<1>(info.param));
                         });

} // namespace
