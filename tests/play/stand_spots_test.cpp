/// Where she stands to talk to someone or use a thing, in each place, on each phone: both faces, the thing
/// and its marker stay in view and apart.

#include "play/place_visit.h"

#include "game/features/door_area_markers.h"
#include "game/features/marker_geometry.h"
#include "game/features/marker_placement.h"
#include "interface/conversation.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "world/characters/marker.h"
#include "world/characters/player.h"

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::Rect;

/// A place and the hour at which it is visited, and whether the lamp is lit, which shows the way up.
struct Visit {
    const char* scene;
    int timeSlot;
    bool lampLit = false;
};

class StandSpots : public Testing::PlaceInWindow<Visit> {
protected:
    void Enter(const Visit& visit) {
        if (visit.lampLit) {
            PlaceVisit::Enter(visit.scene, visit.timeSlot, 1, {Testing::GameIds::LampLit});
        } else {
            PlaceVisit::Enter(visit.scene, visit.timeSlot);
        }
    }
};

/// How much of `a` lies on `b`.
float Covered(const Rect& a, const Rect& b) {
    float across = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    float up = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return across > 0.0f && up > 0.0f ? across * up : 0.0f;
}

/// The top quarter of a figure, less its sides: where the face is.
Rect Face(const Rect& figure) {
    float middle = figure.center().x;
    return Rect::MinMax(middle - figure.width * 0.3f, figure.yMax() - figure.height * 0.25f,
                        middle + figure.width * 0.3f, figure.yMax());
}

/// A thing she may stand before as she uses another: to reach the disk in the sand at dawn she stands at
/// the deck's edge by it, and the tide table's post stands over it.
bool StandsBeforeByNeed(const Tovel::Hotspot& used, const Tovel::Hotspot& other) {
    return used.Owner().name == "Sand" && other.Owner().name == "TidePost";
}

/// Whether someone other than her fills a good part of `box`: it is their picking box, and their figure
/// is what she keeps clear of.
bool FilledBySomeone(Tovel::Player& her, const Rect& box) {
    bool filled = false;
    Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& other) {
        std::optional<Rect> theirs = &other == &her ? std::nullopt : Quorrin::FigureOf(other);
        filled = filled || (theirs && Covered(*theirs, box) > box.width * box.height * 0.3f);
    });
    return filled;
}

/// Taps a talk through to its end, choosing the way out, the last row, of any list it comes to; whether
/// play goes on after it.
bool TapThroughTheTalk(Testing::Game& game) {
    auto playing = [] {
        return Tovel::KickStarter::stateHandler()->IsInGameplay();
    };
    for (int taps = 0; taps < 40 && !playing(); ++taps) {
        if (Tovel::KickStarter::stateHandler()->gameState() == Tovel::GameState::DialogOptions) {
            game.Run(Tovel::MenuDialogList::TapOnSeconds);
            Tovel::Conversation* talk = Tovel::KickStarter::playerInput()->activeConversation.Get();
            if (!talk || !Testing::TapOption(game, talk->GetNumEnabledOptions() - 1)) {
                return false;
            }
        } else {
            game.Run(0.5);
            game.TapLine();
        }
        game.Run(0.3);
    }
    return playing();
}

/// Nobody's face is hidden by her figure `hers`, nor hers by theirs, whoever is drawn nearer.
void ExpectFacesClear(Tovel::Player& her, const Rect& hers) {
    Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& other) {
        std::optional<Rect> theirs = &other == &her ? std::nullopt : Quorrin::FigureOf(other);
        if (!theirs) {
            return;
        }
        if (Testing::DrawnOver(her, other) > 0) {
            EXPECT_FALSE(Face(*theirs).Overlaps(hers)) << "she stands before " << other.Owner().name;
        } else {
            EXPECT_FALSE(Face(hers).Overlaps(*theirs)) << "she stands behind " << other.Owner().name;
        }
    });
}

// She stops where she comes in and where each thing she uses has her stand. There her figure lies off the
// figure of whoever she talks to and off the thing she uses, and every marker on show lies wholly in view
// and off her.
TEST_P(StandSpots, WhereSheTalksOrUsesAThingBothAndItsMarkerStayInViewAndApart) {
    const Visit& visit = std::get<0>(GetParam());
    Enter(visit);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    struct Stop {
        std::string name;
        Platform::Vector3 at;
        Tovel::Hotspot* thing;
    };
    std::vector<Stop> stops{{"where she comes in", her.GetTransform().Position(), nullptr}};
    Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        if (hotspot.IsOn() && hotspot.walkToMarker) {
            stops.push_back(
                {"by " + hotspot.Owner().name, hotspot.walkToMarker->GetTransform().Position(), &hotspot});
        }
    });
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        her.Teleport(stop.at);
        // She turns as the spot faces, once there, where the thing's use has her.
        if (stop.thing && !stop.thing->useButtons.empty() && stop.thing->useButtons.front().faceAfter) {
            Platform::Vector3 facing = stop.thing->walkToMarker->ForwardDirection();
            facing.y = 0.0f;
            her.SetLookDirection(facing, true);
        }
        game.Run(0.5);
        std::optional<Rect> hers = Quorrin::FigureOf(her);
        ASSERT_TRUE(hers);
        std::optional<Rect> view = Quorrin::MarkerGeometry::CameraView();
        ASSERT_TRUE(view);
        if (stop.thing) {
            Rect area = stop.thing->AreaBounds();
            // Whoever the thing picks: the one whose figure fills most of it.
            Tovel::Char* person = nullptr;
            float most = 0.0f;
            Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& other) {
                std::optional<Rect> theirs = &other == &her ? std::nullopt : Quorrin::FigureOf(other);
                if (theirs && Covered(*theirs, area) > most) {
                    most = Covered(*theirs, area);
                    person = &other;
                }
            });
            // The picking box of a thing reaches a little past it: a corner of the box is not the thing.
            if (person) {
                EXPECT_FALSE(Quorrin::FigureOf(*person)->Overlaps(*hers))
                    << "she stands over " << person->Owner().name;
            } else {
                EXPECT_LE(Covered(*hers, area), area.width * area.height * 0.15f) << "she stands over it";
            }
            // Nor does she stand before another thing of the place, which the talk or the use may turn to:
            // the desk by the keeper, the tide table's post by Pim.
            Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& other) {
                Rect box = other.AreaBounds();
                if (&other == stop.thing || !other.IsOn() || !other.Owner().ActiveInHierarchy() ||
                    FilledBySomeone(her, box) || StandsBeforeByNeed(*stop.thing, other)) {
                    return;
                }
                EXPECT_LE(Covered(*hers, box), box.width * box.height * 0.15f)
                    << "she stands before " << other.Owner().name;
            });
            // Whoever stands beside her as she uses it, up past her waist, stands clear of her side.
            Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& other) {
                std::optional<Rect> theirs = &other == &her ? std::nullopt : Quorrin::FigureOf(other);
                if (theirs && theirs->yMax() > hers->center().y) {
                    EXPECT_FALSE(theirs->Overlaps(*hers)) << other.Owner().name << " stands against her side";
                }
            });
        }
        ExpectFacesClear(her, *hers);
        std::vector<Rect> arrows;
        Quorrin::DoorAreaGraphic::AddShown(0.2f, arrows);
        for (const Rect& arrow : arrows) {
            EXPECT_FALSE(arrow.Overlaps(*hers)) << "an arrow at a way on lies on her";
        }
        // Where she comes in, her shoes stand clear of the buttons at the foot of the screen.
        for (const char* button : {"Status", "Bag"}) {
            Platform::SceneObject* shown =
                game.FindObject(std::string("InGameCanvas/Boundary/Bar/") + button);
            if (stop.thing || !game.MenuIsOn("InGame") || !shown) {
                continue;
            }
            Testing::ScreenBox box = Testing::BoxOf(*shown->GetComponent<Platform::RectTransform>());
            Platform::Camera* camera = Tovel::KickStarter::CameraMain();
            Platform::Vector3 low = camera->WorldToScreenPoint({hers->xMin(), hers->yMin(), 0.0f});
            Platform::Vector3 high = camera->WorldToScreenPoint({hers->xMax(), hers->yMax(), 0.0f});
            EXPECT_FALSE(low.x < box.right && high.x > box.left && low.y < box.top && high.y > box.bottom)
                << "she stands under the " << button << " button";
        }
        Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            const std::optional<Rect>& picture = hotspot.MarkerArea();
            if (!hotspot.IsOn() || !picture) {
                return;
            }
            // The circle the marker draws, within the clear margin of its picture.
            std::optional<Rect> marker = Quorrin::MarkerGeometry::Inset(*picture, picture->width * 0.18f);
            EXPECT_TRUE(marker->xMin() >= view->xMin() && marker->xMax() <= view->xMax() &&
                        marker->yMin() >= view->yMin() && marker->yMax() <= view->yMax())
                << hotspot.Owner().name << "'s marker lies out of view";
            EXPECT_FALSE(marker->Overlaps(*hers)) << hotspot.Owner().name << "'s marker lies on her";
        });
    }
}

// A tap on the floor at someone's feet, from where she comes in, ends her walk beside them: her figure lies
// off their face and mostly off their figure, or, where they are drawn over her, theirs off hers.
TEST_P(StandSpots, ATapOnTheFloorAtSomeonesFeetLeavesHerBesideThem) {
    const Visit& visit = std::get<0>(GetParam());
    Enter(visit);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    Platform::Vector3 entry = her.GetTransform().Position();
    std::vector<Tovel::Char*> people;
    Quorrin::MarkerGeometry::ForEachOtherCharacter([&](Tovel::Char& other) {
        if (Quorrin::FigureOf(other)) {
            people.push_back(&other);
        }
    });
    for (Tovel::Char* person : people) {
        SCOPED_TRACE(person->Owner().name);
        her.Teleport(entry);
        game.Run(0.5);
        // The floor at their feet: just below whatever hotspot's picking area reaches down to them.
        Platform::Vector3 feet = person->GetTransform().Position();
        Platform::Vector2 tap{feet.x, feet.y - 0.2f};
        Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            Rect area = hotspot.AreaBounds();
            if (hotspot.IsOn() && area.Contains(tap) && area.yMin() > feet.y - 2.0f) {
                tap.y = area.yMin() - 0.2f;
            }
        });
        ASSERT_TRUE(Testing::WalkTo(game, tap));
        // A walk by a doorway may take her through it: there she stands where the story puts her.
        if (!Playing()) {
            ASSERT_TRUE(Testing::Advance(
                game, [&] { return Playing(); }, 30));
            continue;
        }
        std::optional<Rect> hers = Quorrin::FigureOf(her);
        std::optional<Rect> theirs = Quorrin::FigureOf(*person);
        ASSERT_TRUE(hers && theirs);
        if (Testing::DrawnOver(her, *person) > 0) {
            EXPECT_FALSE(Face(*theirs).Overlaps(*hers)) << "she stands over their face";
            EXPECT_LE(Covered(*hers, *theirs), theirs->width * theirs->height * 0.25f)
                << "she stands over them";
        } else {
            EXPECT_FALSE(Face(*hers).Overlaps(*theirs)) << "she stands behind them";
            EXPECT_LE(Covered(*theirs, *hers), hers->width * hers->height * 0.25f)
                << "she stands behind them";
        }
    }
}

const Visit Visits[] = {{"Pier", 0},       {"Pier", 1},       {"Alley", 0},      {"Alley", 1},
                        {"Greenhouse", 1}, {"Lighthouse", 0}, {"Lighthouse", 3}, {"Lighthouse", 1, true},
                        {"Terminal", 0},   {"Terminal", 1}};

INSTANTIATE_TEST_SUITE_P(Places, StandSpots,
                         ::testing::Combine(::testing::ValuesIn(Visits),
                                            ::testing::ValuesIn(Testing::WindowSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<Visit, Platform::Vector2Int>>& info) {
                             const Visit& visit = std::get<0>(info.param);
                             return std::string(visit.scene) + std::to_string(visit.timeSlot) +
                                    (visit.lampLit ? "Lit" : "") + "_" +
                                    Testing::SizeName(std::get<1>(info.param));
                         });

/// A tap on the painting above the floor, on a place's bare wall over its things, in world units.
struct WallTap {
    const char* what;
    const char* scene;
    Platform::Vector2 at;
    /// Whether a thing stands under the tap, over the floor below it: she stays.
    bool overAThing = true;
};

class StandSpotWalls : public Testing::PlaceInWindow<WallTap> {};

// A tap on the bare wall answers nothing: no line plays, and she never ends before a thing. Over a thing
// she stays where she stood rather than being walked down onto the floor below, in front of the thing that
// stands there. Just after a talk a spare tap lands there often, and reads nothing the player did not aim
// at.
TEST_P(StandSpotWalls, ATapOnTheWallNeverLeavesHerBeforeAThing) {
    const WallTap& tap = std::get<0>(GetParam());
    Enter(tap.scene, 1);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    Platform::Vector3 before = her.GetTransform().Position();
    // A landscape view shows the place's lower part first: it is dragged up to what is tapped.
    std::optional<Rect> view = Quorrin::MarkerGeometry::CameraView();
    ASSERT_TRUE(view);
    if (!view->Contains(tap.at)) {
        GTEST_SKIP() << "out of the first view";
    }
    Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        EXPECT_FALSE(hotspot.IsOn() && hotspot.ContainsPoint(tap.at))
            << "the wall tapped is " << hotspot.Owner().name;
    });
    game.Run(0.5);
    Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({tap.at.x, tap.at.y, 0.0f});
    game.Tap({at.x, at.y});
    game.Run(2);
    std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLatestSpeech();
    EXPECT_FALSE(line && line->isAlive && !line->isBackground) << "a line answers the wall";
    EXPECT_TRUE(Playing());
    game.WaitFor([&] { return !her.GetPath(); }, 10);
    Platform::Vector3 after = her.GetTransform().Position();
    if (tap.overAThing) {
        EXPECT_NEAR(after.x, before.x, 0.1f);
        EXPECT_NEAR(after.y, before.y, 0.1f);
    }
    std::optional<Rect> hers = Quorrin::FigureOf(her);
    ASSERT_TRUE(hers);
    Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& other) {
        Rect box = other.AreaBounds();
        if (other.IsOn() && other.Owner().ActiveInHierarchy() && !FilledBySomeone(her, box)) {
            EXPECT_LE(Covered(*hers, box), box.width * box.height * 0.15f)
                << "she stands before " << other.Owner().name;
        }
    });
}

// The Terminal's three tall windows, over the transmitter, under the great clock and over the radio, where
// the floor nearest lies far left, clear of the transmitter; the hall's top left corner, and the wall
// between the first gate and the windows over it.
const WallTap WallTaps[] = {{"LeftWindow", "Terminal", {-6.5f, 10.0f}},
                            {"MiddleWindow", "Terminal", {0.0f, 8.0f}},
                            {"RightWindow", "Terminal", {7.0f, 12.0f}, false},
                            {"TopLeftCorner", "Terminal", {-8.5f, 16.0f}},
                            {"OverTheFirstGate", "Terminal", {-7.0f, 4.0f}}};

INSTANTIATE_TEST_SUITE_P(Places, StandSpotWalls,
                         ::testing::Combine(::testing::ValuesIn(WallTaps),
                                            ::testing::ValuesIn(Testing::WindowSizes)),
                         [](const ::testing::TestParamInfo<std::tuple<WallTap, Platform::Vector2Int>>& info) {
                             return std::string(std::get<0>(info.param).scene) + "_" +
                                    std::get<0>(info.param).what + "_" +
                                    Testing::SizeName(std::get<1>(info.param));
                         });

class StandSpotSigns : public Testing::PlaceVisit {};

// A plate painted on the primrose's pot goes behind her, as the pot does, when she stands before it, and
// shows again once she has stepped away.
TEST_F(StandSpotSigns, ThePrimrosesPlateGoesBehindHerWhenSheStandsBeforeThePot) {
    ASSERT_TRUE(game.OpenDisplay());
    Enter("Greenhouse", 1);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    Platform::Vector3 entry = her.GetTransform().Position();
    Platform::SceneObject* plate = Find("PrimroseName");
    ASSERT_NE(plate, nullptr);
    std::array<Platform::Vector3, 4> corners = plate->GetComponent<Platform::RectTransform>()->WorldCorners();
    Platform::Vector2 middle{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    auto* canvas = plate->GetComponent<Platform::Canvas>();
    // The screen's colour at the plate's middle, with the plate drawn or left out.
    auto seen = [&](bool drawn) {
        canvas->SetEnabled(drawn);
        game.Run(0.2);
        Platform::Vector3 at =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint({middle.x, middle.y, 0.0f});
        return Platform::ScreenCapture::Capture().GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    auto apart = [](Platform::Color a, Platform::Color b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // Her coat's middle before the plate's.
    her.Teleport({middle.x, entry.y, entry.z});
    game.Run(0.5);
    std::optional<Rect> hers = Quorrin::FigureOf(her);
    ASSERT_TRUE(hers && hers->Contains(middle)) << "she stands before the plate";
    EXPECT_LT(apart(seen(true), seen(false)), 0.05f) << "the plate is drawn over her";
    her.Teleport(entry);
    game.Run(0.5);
    ASSERT_FALSE(Quorrin::FigureOf(her)->Contains(middle));
    EXPECT_GT(apart(seen(true), seen(false)), 0.2f) << "the plate hides with her away";
    canvas->SetEnabled(true);
}

/// A thing she uses, in a place at an hour, and the line that using it brings.
struct Use {
    const char* scene;
    int timeSlot;
    const char* thing;
    int lineID;
};

class StandSpotWalks : public Testing::PlaceVisit, public ::testing::WithParamInterface<Use> {};

// A tap on a thing takes her to its stand spot first, wherever she stood, and only there is it used.
TEST_P(StandSpotWalks, ATapOnAThingWalksHerToItsStandSpotBeforeItIsUsed) {
    const Use& use = GetParam();
    Enter(use.scene, use.timeSlot);
    ASSERT_TRUE(WaitForPlay());
    Platform::SceneObject* thing = Find(use.thing);
    ASSERT_NE(thing, nullptr);
    auto* hotspot = thing->GetComponent<Tovel::Hotspot>();
    ASSERT_NE(hotspot, nullptr);
    ASSERT_TRUE(hotspot->walkToMarker) << use.thing << " has no stand spot";
    TapObject(use.thing);
    ASSERT_TRUE(game.WaitFor([&] { return LineShows(use.lineID); }, 10));
    Platform::Vector3 at = Tovel::KickStarter::player()->GetTransform().Position();
    Platform::Vector3 spot = hotspot->walkToMarker->GetTransform().Position();
    EXPECT_NEAR(at.x, spot.x, 0.3f);
    EXPECT_NEAR(at.y, spot.y, 0.3f);
}

const Use Uses[] = {
    {"Pier", 1, "Foghorn", 3401}, {"Pier", 3, "Boathouse", 3301}, {"Greenhouse", 1, "Pane", 5301}};

INSTANTIATE_TEST_SUITE_P(Things, StandSpotWalks, ::testing::ValuesIn(Uses),
                         [](const ::testing::TestParamInfo<Use>& info) {
                             return std::string(info.param.scene) + "_" + info.param.thing;
                         });

/// Someone or something she walks up to, in a place at an hour, from spots across that place's floor, and
/// the most of its picking box that her figure may cover there: where the box is the thing's picture, only
/// its edge.
struct Approach {
    const char* scene;
    int timeSlot;
    const char* thing;
    std::vector<Platform::Vector2> from;
    float mostHidden = 0.15f;
};

class StandSpotApproaches : public Testing::PlaceVisit, public ::testing::WithParamInterface<Approach> {};

// From wherever on the floor she walked, a tap on them ends her walk at their stand spot, where nobody's
// face is hidden, hers or theirs, whoever is drawn nearer, and the thing stays in view.
TEST_P(StandSpotApproaches, FromAnywhereOnTheFloorSheEndsAtTheStandSpotWithBothFacesInView) {
    const Approach& approach = GetParam();
    Enter(approach.scene, approach.timeSlot);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    Tovel::Player& her = *Tovel::KickStarter::player();
    std::vector<Platform::Vector2> starts{{her.GetTransform().Position().x, her.GetTransform().Position().y}};
    starts.insert(starts.end(), approach.from.begin(), approach.from.end());
    auto* hotspot = Find(approach.thing)->GetComponent<Tovel::Hotspot>();
    ASSERT_TRUE(hotspot && hotspot->walkToMarker);
    Platform::Vector3 spot = hotspot->walkToMarker->GetTransform().Position();
    auto talking = [] {
        std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLatestSpeech();
        return line && line->isAlive && !line->isBackground;
    };
    for (Platform::Vector2 start : starts) {
        SCOPED_TRACE(testing::Message() << "from " << start.x << ", " << start.y);
        ASSERT_TRUE(Testing::WalkTo(game, start));
        TapObject(approach.thing);
        ASSERT_TRUE(game.WaitFor(talking, 15));
        Platform::Vector3 at = her.GetTransform().Position();
        EXPECT_NEAR(at.x, spot.x, 0.3f);
        EXPECT_NEAR(at.y, spot.y, 0.3f);
        std::optional<Rect> hers = Quorrin::FigureOf(her);
        ASSERT_TRUE(hers);
        Rect area = hotspot->AreaBounds();
        EXPECT_LE(Covered(*hers, area), area.width * area.height * approach.mostHidden)
            << "she stands over it";
        ExpectFacesClear(her, *hers);
        // The talk is tapped through, and any list it ends in closed, before the next walk.
        ASSERT_TRUE(TapThroughTheTalk(game));
    }
}

const Approach Approaches[] = {
    // From the cape's corners, before and behind him, and from the lighthouse's door.
    {"Lighthouse",
     0,
     "NoroSpot",
     {{-4.0f, -12.0f}, {-4.0f, -18.0f}, {8.5f, -11.5f}, {7.0f, -17.0f}, {4.9f, -11.2f}}},
    // From the floor's far corner, before the first bench and between the benches. The machine fills its
    // box: her bag may only graze its side, clear of its count and its plate.
    {"Terminal", 1, "Transmitter", {{-8.8f, -15.3f}, {-3.0f, -15.3f}, {-4.0f, -19.0f}}, 0.07f}};

INSTANTIATE_TEST_SUITE_P(Places, StandSpotApproaches, ::testing::ValuesIn(Approaches),
                         [](const ::testing::TestParamInfo<Approach>& info) {
                             return std::string(info.param.scene) + "_" + info.param.thing;
                         });

} // namespace
