#include "play/game_ids.h"
#include "play/place_visit.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "game/features/disk_data_view.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/features/door_area_markers.h"
#include "game/features/hotspot_markers.h"
#include "game/features/hotspot_sprite_changer.h"
#include "game/features/look_around.h"
#include "game/features/marker_placement.h"
#include "game/features/speaker_tab.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_assets.h"
#include "platform/render/screen_capture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using Testing::Game;

using namespace Testing::GameIds;

/// A visit to the Pier, which at dawn opens on two lines of Pim's before play is hers.
class PierVisit : public Testing::PlaceVisit {
protected:
    using PlaceVisit::PlaceVisit;

    /// Enters the Pier at dawn and waits through Pim's opening lines until play is hers.
    bool EnterAtDawn() {
        Enter("Pier", 0);
        return Hear(3001) && Hear(3002) && WaitForPlay();
    }
};

class PierScene : public PierVisit {
protected:
    /// Enters the Pier and taps Pim, who greets her as a new face.
    void MeetPim() {
        Enter("Pier", 1);
        ASSERT_TRUE(WaitForPlay());
        TapObject("PimSpot");
        EXPECT_TRUE(Hear(3603));
    }

    /// Meets Pim and takes her leave at once, until his goodbye shows.
    void LeavePimAtOnce() {
        MeetPim();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(Choose(3));
        ASSERT_TRUE(game.WaitFor([&] { return LineShows(3642); }, 3));
    }

    /// Whether the marker of the thing at `name` is up in play.
    bool MarkerShows(const std::string& name) {
        Platform::SceneObject* icon = Find("Icons/" + name);
        return icon && icon->ActiveInHierarchy();
    }
};

TEST_F(PierScene, ByDayTheTideTableGivesItsMemoAndTheSandIsUnderWater) {
    Enter("Pier", 1);
    ASSERT_TRUE(WaitForPlay()) << "the opening list hands over to play";
    EXPECT_TRUE(Shown("Sky/Day"));
    EXPECT_FALSE(Shown("Sky/Dawn"));
    EXPECT_FALSE(Shown("LowTide"));
    EXPECT_FALSE(Shown("Glint"));
    EXPECT_NEAR(game.fixture.runtime().Find("Koma")->GetTransform().Position().x, -2.9f, 0.01f)
        << "Koma comes down to the pier by day";

    // The post stands right of the deck: walk over until it is in view.
    WalkTo({5.2f, -17.5f});
    EXPECT_TRUE(MarkerShows("TidePost"));
    TapObject("TidePost");
    EXPECT_TRUE(Hear(3201));
    EXPECT_TRUE(Hear(613));
    EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(TideTable));
    EXPECT_EQ(Global(GotTideTable), 1);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_FALSE(MarkerShows("TidePost")) << "a marker on a post with nothing more to give";
    TapObject("TidePost");
    EXPECT_TRUE(Hear(3202)) << "the memo is given once";

    ASSERT_TRUE(WaitForPlay());
    TapObject("Sand");
    EXPECT_TRUE(Hear(3104));
    ASSERT_TRUE(WaitForPlay());

    // A walk to the far end of the deck sounds the foghorn; she reads the tide table from there, so she
    // steps off it first.
    WalkTo({-6.0f, -17.5f});
    WalkTo({-4.4f, -10.8f});
    auto* sound = Find("DefaultSound")->GetComponent<Platform::AudioSource>();
    ASSERT_NE(sound->clip.Get(), nullptr);
    EXPECT_NE(sound->clip->name.find("sfx_foghorn"), std::string::npos);
    EXPECT_EQ(Global(DiskFoghorn), 0);
    EXPECT_EQ(Global(Sickness), 0) << "only the dawn fog chills";
}

// Once Noro has lit the lamp, the far lighthouse behind the deck shines at dusk and night, as the lamp
// shines over the cape itself; before that, and by day, its tower stands dark against the sky.
TEST_F(PierScene, TheFarLighthouseShinesAtDuskAndNightOnceItsLampIsLit) {
    ASSERT_TRUE(game.OpenDisplay(game.screen));
    // The sky just left of the lamp room, in the painting's units about its centre.
    auto skyBesideTheLamp = [&](int hour, bool lit) {
        Tovel::GlobalVariables::SetBooleanValue(LampLit, lit);
        Enter("Pier", hour);
        EXPECT_TRUE(WaitForPlay());
        game.Run(0.5);
        EXPECT_EQ(Shown("FarLight"), lit && hour >= 2);
        Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({7.5f, 5.3f, 0.0f});
        Platform::Color sky =
            Platform::ScreenCapture::Capture().GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return (sky.r + sky.g + sky.b) / 3.0f;
    };
    for (int hour : {1, 2, 3}) {
        SCOPED_TRACE(fmt::format("hour {}", hour));
        float dark = skyBesideTheLamp(hour, false);
        float lit = skyBesideTheLamp(hour, true);
        if (hour >= 2) {
            EXPECT_GT(lit, dark + 0.15f) << "the lamp's glow on the sky";
        } else {
            EXPECT_NEAR(lit, dark, 0.01f) << "no lamp shows by day";
        }
    }
}

// The dawn fog washes out the painting, and the markers over it read as they do by day: none looks greyed
// out, as if it could not be tapped.
TEST_F(PierScene, TheDawnFogLiesUnderTheMarkers) {
    ASSERT_TRUE(game.OpenDisplay(game.screen));
    auto markerMiddle = [&](int hour) {
        Enter("Pier", hour);
        if (hour == 0) {
            EXPECT_TRUE(Hear(3001));
            EXPECT_TRUE(Hear(3002));
        }
        EXPECT_TRUE(WaitForPlay());
        game.Run(1.0);
        // Pim's "!", near her and so wholly drawn, on its red left of the white stroke.
        auto* marker = Find("Icons/Pim")->GetComponent<Platform::SpriteRenderer>();
        Platform::Rect bounds = marker->WorldBounds();
        Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint(
            {bounds.center().x - bounds.width * 0.25f, bounds.center().y, 0.0f});
        return Platform::ScreenCapture::Capture().GetPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    Platform::Color day = markerMiddle(1);
    Platform::Color dawn = markerMiddle(0);
    EXPECT_GT(Find("Moods/Fuon")->GetComponent<Platform::Volume>()->weight, 0.0f) << "the fog is on";
    // A few levels either way are the marker's bob and the smoothing of its edge.
    EXPECT_NEAR(dawn.r, day.r, 0.05f);
    EXPECT_NEAR(dawn.g, day.g, 0.05f);
    EXPECT_NEAR(dawn.b, day.b, 0.05f);
}

TEST_F(PierScene, AtDawnTheFogChillsAndTheDiskLiesInTheSand) {
    ASSERT_TRUE(EnterAtDawn());
    EXPECT_EQ(Global(Sickness), 2);
    EXPECT_TRUE(Shown("Sky/Dawn"));
    EXPECT_TRUE(Shown("LowTide"));
    EXPECT_TRUE(Shown("Glint"));
    EXPECT_LT(game.fixture.runtime().Find("Koma")->GetTransform().Position().x, -20.0f) << "no cat at dawn";

    WalkTo({5.2f, -17.5f});
    // A drag that begins on the disk, as to look along the picture, leaves it where it lies.
    game.Run(0.5);
    Platform::Vector3 sand =
        Tovel::KickStarter::CameraMain()->WorldToScreenPoint(Find("Sand")->GetTransform().Position());
    game.Drag({sand.x, sand.y}, {sand.x - 150.0f, sand.y}, 10);
    game.Run(1.5);
    EXPECT_EQ(Global(DiskFoghorn), 0) << "a drag from the disk does not take it";
    EXPECT_TRUE(Tovel::KickStarter::stateHandler()->IsInGameplay());
    // From across the deck she walks to its edge over the disk before she finds it.
    WalkTo({-6.0f, -16.5f});
    TapObject("Sand");
    ASSERT_TRUE(game.WaitFor([&] { return LineShows(3101); }, 10));
    Platform::Vector3 feet = Tovel::KickStarter::player()->GetTransform().Position();
    Platform::Vector3 edge = Find("SandApproach")->GetTransform().Position();
    EXPECT_LT(Platform::Math::Distance(Platform::Vector2(feet.x, feet.y), Platform::Vector2(edge.x, edge.y)),
              0.5f)
        << "she takes the disk from across the deck";
    // The disk is the middle of its picture, whose edges are the sparkle's.
    Platform::Rect glint = Find("Glint")->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    Platform::Rect disk =
        Platform::Rect::MinMax(glint.xMin() + glint.width * 0.25f, glint.yMin() + glint.height * 0.25f,
                               glint.xMax() - glint.width * 0.25f, glint.yMax() - glint.height * 0.25f);
    Platform::Rect hers = *Quorrin::FigureOf(*Tovel::KickStarter::player());
    EXPECT_FALSE(disk.Overlaps(hers)) << "she stands before the disk";
    // She reaches it: her shoes no higher up the deck than the disk lies in the sand, and her side by it.
    EXPECT_LE(hers.yMin(), disk.yMax()) << "she stops up the deck from the disk";
    EXPECT_LE(disk.xMin() - hers.xMax(), 1.0f) << "she stops short of the disk";
    EXPECT_TRUE(Hear(3101));
    // The disk-obtained screen, closed by its continue control.
    ASSERT_TRUE(game.WaitFor([&] { return Global(DiskFoghorn) == 1; }, 5));
    EXPECT_TRUE(Tovel::KickStarter::runtimeInventory()->IsCarryingItem(FoghornWaltz));
    game.Run(3);
    game.TapObject("GetDisk/Continue");
    EXPECT_TRUE(Hear(3102));
    ASSERT_TRUE(WaitForPlay());
    EXPECT_FALSE(Shown("Glint")) << "the disk is gone from the sand";
    EXPECT_EQ(Tovel::KickStarter::runtimeInventory()->SelectedInstance(), nullptr);

    EXPECT_FALSE(MarkerShows("Sand")) << "a marker on the sand with the disk gone";
    EXPECT_TRUE(MarkerShows("TidePost")) << "the tide table still waits";
    TapObject("Sand");
    EXPECT_TRUE(Hear(3103)) << "only sand and crab holes once the disk is found";
    ASSERT_TRUE(WaitForPlay());

    // Pim's word on the find and a goodbye, then the bag at once: one tap of its arrow down from the top
    // row brings the disk just found to the mark, found, with its title.
    TapObject("PimSpot");
    EXPECT_TRUE(Hear(3603));
    ASSERT_TRUE(Choose(0));
    EXPECT_TRUE(Hear(3613)) << "you found it, right?";
    ASSERT_TRUE(Choose(3));
    EXPECT_TRUE(Hear(3642));
    ASSERT_TRUE(WaitForPlay());
    ASSERT_TRUE(game.TapMenu("InGame", "BagButton"));
    ASSERT_TRUE(game.WaitFor([&] { return game.MenuIsOn("DiskBag"); }, 3));
    game.Run(2);
    auto* list = game.fixture.runtime().FindComponent<Quorrin::DiskList>();
    ASSERT_NE(list, nullptr);
    game.Tap(Game::RectOnScreen(*list->downArrowImage->GetRectTransform()));
    game.Run(2);
    ASSERT_EQ(list->SelectedIndex(), 1);
    const Quorrin::DiskNode& row = *list->Nodes()[1];
    EXPECT_EQ(row.DiskPossessionStatus(), Quorrin::DiskNode::DiskStatus::InPossession);
    EXPECT_FALSE(row.isNoDisk) << "the row of a disk found";
    EXPECT_EQ(list->dataView->musicTitleText->text, "霧笛のワルツ") << "Foghorn Waltz";
    ASSERT_TRUE(game.TapObject("DiskBag/Panel/Close"));
    ASSERT_TRUE(WaitForPlay());
    TapObject("ToTerminal");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 5));
    // Back at dawn, the sand still has no marker.
    Enter("Pier", 0);
    ASSERT_TRUE(WaitForPlay());
    EXPECT_FALSE(MarkerShows("Sand")) << "the sand's marker is back on a later visit";
    EXPECT_TRUE(MarkerShows("TidePost"));
}

// The foghorn sounds as she steps onto the far end without taking play from her: her walk up the deck to
// the tide table goes on, and the markers stay up and take their taps all the while.
TEST_F(PierScene, TheFoghornSoundsAsSheStepsOntoTheFarEndAndPlayGoesOn) {
    ASSERT_TRUE(EnterAtDawn());
    game.Run(1.5);
    ASSERT_TRUE(MarkerShows("TidePost"));
    auto* sound = Find("DefaultSound")->GetComponent<Platform::AudioSource>();
    TapObject("Icons/TidePost");
    int framesOutOfPlay = 0;
    int framesWithoutMarkers = 0;
    bool sounded = false;
    // Until she reaches her place before the post, on the far end, where reading it begins.
    Platform::Vector3 spot = Find("TideApproach")->GetTransform().Position();
    auto underWay = [&] {
        Platform::Vector3 feet = Tovel::KickStarter::player()->GetTransform().Position();
        return Platform::Math::Distance(Platform::Vector2(feet.x, feet.y),
                                        Platform::Vector2(spot.x, spot.y)) > 0.3f;
    };
    for (int frame = 0; frame < 600 && underWay(); ++frame) {
        game.Step();
        sounded = sounded || (sound->clip && sound->clip->name.find("sfx_foghorn") != std::string::npos);
        if (underWay()) {
            framesOutOfPlay += Playing() ? 0 : 1;
            framesWithoutMarkers += MarkerShows("Sand") ? 0 : 1;
        }
    }
    game.WaitFor([&] { return LineShows(3201); }, 3);
    EXPECT_TRUE(sounded) << "her way to the tide table crosses onto the far end";
    EXPECT_TRUE(LineShows(3201)) << "the one tap reads the table";
    EXPECT_EQ(framesOutOfPlay, 0) << "the foghorn took play from her as she walked";
    EXPECT_EQ(framesWithoutMarkers, 0) << "the markers went as the foghorn sounded";
}

TEST_F(PierScene, PimHintsAtTheTideAndGivesHisDrawingOnce) {
    ASSERT_NO_FATAL_FAILURE(MeetPim());
    ASSERT_TRUE(Choose(1));
    EXPECT_TRUE(Hear(3622)) << "the tide goes out at dawn";
    EXPECT_TRUE(Hear(3623));
    // The drawing is given as its words say: named as a memo, then shown whole over play, and only once she
    // has seen it does she say what she makes of it.
    ASSERT_TRUE(Choose(2));
    EXPECT_TRUE(Hear(3632));
    EXPECT_TRUE(Hear(653)) << "the memo is named";
    EXPECT_TRUE(Tovel::KickStarter::runtimeDocuments()->DocumentIsInCollection(PimsDrawing));
    EXPECT_EQ(Global(GotPimDrawing), 1);
    game.Run(1);
    EXPECT_FALSE(LineShows(3633)) << "her word on the drawing came before it was shown";
    EXPECT_TRUE(Testing::ClosePicture(game)) << "the drawing shows over play until closed";
    EXPECT_TRUE(Hear(3633)) << "her word on the drawing, once seen";
    ASSERT_TRUE(WaitForPlay());

    // Met, he greets her by the hour, no longer as a new face, and the praise is gone: the goodbye moves
    // up into its place.
    TapObject("PimSpot");
    EXPECT_TRUE(Hear(3604));
    ASSERT_TRUE(Choose(2));
    EXPECT_TRUE(Hear(3642));
    ASSERT_TRUE(WaitForPlay());
    // His "!" stands for news: the disk he saw fall is still to be told, and once it is he has none.
    auto* marker = Find("Icons/Pim")->GetComponent<Quorrin::HotSpotSpriteChanger>();
    EXPECT_TRUE(marker->GetIsAttention()) << "the disk's news is not marked";
    TapObject("PimSpot");
    EXPECT_TRUE(Hear(3604));
    ASSERT_TRUE(Choose(0));
    EXPECT_TRUE(Hear(3612)) << "the disk fell under the pier";
    ASSERT_TRUE(Choose(2));
    EXPECT_TRUE(Hear(3642));
    EXPECT_TRUE(WaitForPlay());
    game.Run(0.5);
    EXPECT_FALSE(marker->GetIsAttention()) << "his topics done, he still shows a \"!\"";
}

TEST_F(PierScene, PimsGoodbyeWaitsToBeReadAndTheTapOnTheWayHomeOnlyReadsItAway) {
    ASSERT_NO_FATAL_FAILURE(LeavePimAtOnce());
    EXPECT_FALSE(Playing()) << "play goes on under the goodbye";
    game.Run(1.8);
    ASSERT_TRUE(LineShows(3642));
    TapObject("ToTerminal");
    game.Run(0.3);
    EXPECT_FALSE(LineShows(3642)) << "the tap on the way back leaves the goodbye up";
    EXPECT_FALSE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 2))
        << "the tap that read the goodbye led home";
    TapObject("ToTerminal");
    EXPECT_TRUE(game.WaitFor([&] { return game.Scene() == "Terminal"; }, 5)) << "the next tap leads home";
}

TEST_F(PierScene, ATapOnAGoodbyeStillComingShowsItWholeAndTheNextTapEndsIt) {
    ASSERT_NO_FATAL_FAILURE(LeavePimAtOnce());
    std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLiveSpeechWithID(3642);
    ASSERT_TRUE(game.WaitFor([&] { return game.FindObject("Subtitles/Boundary/Box") != nullptr; }, 1));
    ASSERT_TRUE(line->IsScrolling());
    game.TapLine();
    game.Run(0.1);
    ASSERT_TRUE(LineShows(3642)) << "the tap ended the goodbye before it was all there";
    EXPECT_FALSE(line->IsScrolling()) << "the goodbye shows whole";
    // As the player reads it: a second tap as quick as a double tap's is not taken for a new one.
    game.Run(0.5);
    game.TapLine();
    game.Run(0.3);
    EXPECT_FALSE(LineShows(3642)) << "the next tap ends it";
}

// The Pier's markers on three phones: the tide table and the sand lie at the view's right edge where the
// camera rests, and the player can stand in front of what they mark.
class PierMarkers : public PierVisit, public ::testing::WithParamInterface<Platform::Vector2Int> {
protected:
    PierMarkers() : PierVisit(GetParam()) {}

    static Platform::Rect View() {
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Platform::Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
        Platform::Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
        return Platform::Rect::MinMax(low.x, low.y, high.x, high.y);
    }

    Platform::SpriteRenderer* Icon(const std::string& name) {
        Platform::SceneObject* icon = Find("Icons/" + name);
        return icon ? icon->GetComponent<Platform::SpriteRenderer>() : nullptr;
    }

    /// Taps a marker where it shows now.
    void TapIcon(const std::string& name) {
        game.Run(0.5);
        Platform::Vector2 centre = Icon(name)->WorldBounds().center();
        Platform::Vector3 at =
            Tovel::KickStarter::CameraMain()->WorldToScreenPoint({centre.x, centre.y, 0.0f});
        game.Tap({at.x, at.y});
    }
};

TEST_P(PierMarkers, EveryMarkerIsWhollyInViewAndATapOnItIsATapOnItsThing) {
    ASSERT_TRUE(EnterAtDawn());
    // The place's name shows over the markers as it fades in; they show once it has gone.
    game.Run(3.5);
    Platform::Rect view = View();
    int shown = 0;
    for (const char* name : {"Sand", "TidePost", "Boathouse", "Foghorn", "Pim", "Koma"}) {
        Platform::SpriteRenderer* icon = Icon(name);
        ASSERT_NE(icon, nullptr) << name;
        if (!icon->Owner().ActiveInHierarchy()) {
            continue;
        }
        // A marker shows while as much of its thing as the marker is in view, as the boathouse half above a
        // landscape view's top, and stands on that part; it hides while less is.
        Platform::Rect drawn = icon->WorldBounds();
        Platform::Rect area =
            icon->Owner().GetComponent<Quorrin::HotSpotIconPlacement>()->hotSpot->AreaBounds();
        Platform::Rect inView =
            Platform::Rect::MinMax(std::max(view.xMin(), area.xMin()), std::max(view.yMin(), area.yMin()),
                                   std::min(view.xMax(), area.xMax()), std::min(view.yMax(), area.yMax()));
        bool holdsIt = inView.width >= drawn.width && inView.height >= drawn.height;
        EXPECT_TRUE(!holdsIt || icon->Enabled()) << name << " hides while enough of it is in view";
        if (!icon->Enabled()) {
            continue;
        }
        ++shown;
        EXPECT_TRUE(drawn.Overlaps(inView)) << name << " stands off the part of it in view";
        EXPECT_GE(drawn.xMin(), view.xMin()) << name;
        EXPECT_LE(drawn.xMax(), view.xMax()) << name;
        EXPECT_GE(drawn.yMin(), view.yMin()) << name;
        EXPECT_LE(drawn.yMax(), view.yMax()) << name;
    }
    EXPECT_GE(shown, 3);

    // Standing in front of the tide post, she leaves its marker clear, and a tap on it reads the table.
    Platform::Vector2 mark = Icon("TidePost")->WorldBounds().center();
    Tovel::KickStarter::player()->Teleport({mark.x, mark.y - 7.0f, 0.0f});
    game.Run(2);
    auto* figure = Tovel::KickStarter::player()->Owner().FindChild("CharacterSprite");
    ASSERT_NE(figure, nullptr);
    Platform::Rect body = figure->GetComponentInChildren<Platform::SpriteRenderer>()->WorldBounds();
    Platform::Rect drawn = Icon("TidePost")->WorldBounds();
    Platform::Vector2 bodyCentre = body.center();
    bool onHer = drawn.Overlaps(Platform::Rect::MinMax(bodyCentre.x - body.width * 0.25f, body.yMin(),
                                                       bodyCentre.x + body.width * 0.25f,
                                                       body.yMax() - body.height * 0.15f));
    EXPECT_FALSE(onHer) << "the marker sits on her figure";
    // The markers pulled in at the view's edge and stepped off her stand on none of the others.
    std::vector<std::string> names;
    for (const char* name : {"Sand", "TidePost", "Boathouse", "Foghorn", "Pim", "Koma"}) {
        if (Icon(name)->Owner().ActiveInHierarchy() && Icon(name)->Enabled()) {
            names.push_back(name);
        }
    }
    for (size_t a = 0; a < names.size(); ++a) {
        for (size_t b = a + 1; b < names.size(); ++b) {
            EXPECT_FALSE(Icon(names[a])->WorldBounds().Overlaps(Icon(names[b])->WorldBounds()))
                << "the marker of " << names[a] << " stands on that of " << names[b];
        }
    }
    TapIcon("TidePost");
    EXPECT_TRUE(Hear(3201));
}

/// Where a canvas rectangle of the screen's overlay lies, in pixels.
Platform::Rect OnScreen(const Platform::RectTransform& rect) {
    std::array<Platform::Vector3, 4> corners = rect.WorldCorners();
    return Platform::Rect::MinMax(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                                  std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}

/// Where a world rectangle shows on the screen, in pixels.
Platform::Rect OnScreen(const Platform::Rect& world) {
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Platform::Vector3 low = camera->WorldToScreenPoint({world.xMin(), world.yMin(), 0.0f});
    Platform::Vector3 high = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0.0f});
    return Platform::Rect::MinMax(low.x, low.y, high.x, high.y);
}

/// The top quarter of a character's figure, less its sides: where the face is, in world units.
Platform::Rect Face(Tovel::Char& character) {
    std::optional<Platform::Rect> figure = Quorrin::FigureOf(character);
    if (!figure) {
        ADD_FAILURE() << character.Owner().name << " has no figure";
        return {};
    }
    float middle = figure->center().x;
    return Platform::Rect::MinMax(middle - figure->width * 0.3f, figure->yMax() - figure->height * 0.25f,
                                  middle + figure->width * 0.3f, figure->yMax());
}

Tovel::Char& Pim() {
    return *Tovel::KickStarter::stateHandler()->Characters().Find(
        [](Tovel::Char& character) { return character.Owner().name == "Pim"; });
}

// As the place fades in, the banner with its name lies over the markers: none under it shows through it
// as it fades, and they show once it has gone.
TEST_P(PierMarkers, ThePlacesBannerLiesOverTheMarkersUntilItHasGone) {
    Enter("Pier", 1);
    ASSERT_TRUE(WaitForPlay());
    auto* group = game.fixture.runtime().Find("AreaTitle")->GetComponent<Platform::CanvasGroup>();
    Platform::RectTransform* band = Find("AreaTitle/Band")->GetComponent<Platform::RectTransform>();
    const char* names[] = {"TidePost", "Boathouse", "Foghorn", "Pim", "Koma"};
    int framesShown = 0;
    for (int frame = 0; frame < 150 && (framesShown == 0 || group->alpha > 0.0f); ++frame) {
        game.Run(1.0 / 30.0);
        if (group->alpha <= 0.0f || !group->Owner().ActiveInHierarchy()) {
            continue;
        }
        ++framesShown;
        for (const char* name : names) {
            Platform::SpriteRenderer* icon = Icon(name);
            if (icon->Owner().ActiveInHierarchy() && icon->Enabled() && icon->color.a > 0.0f) {
                EXPECT_FALSE(OnScreen(icon->WorldBounds()).Overlaps(OnScreen(*band)))
                    << "the marker of " << name << " shows through the banner at frame " << frame;
            }
        }
    }
    ASSERT_GT(framesShown, 0) << "no banner shows";
    game.Run(1);
    for (const char* name : names) {
        Platform::SpriteRenderer* icon = Icon(name);
        EXPECT_TRUE(!icon->Owner().ActiveInHierarchy() || icon->Enabled())
            << "the marker of " << name << " stays hidden after the banner";
    }
}

// She comes to Pim's nearer side, from the near end of the deck at his left as from the deck at his right,
// without going round him; she is the taller, and whoever is drawn in front hides no face at any step.
TEST_F(PierScene, SheComesToPimsNearerSideAndNeitherHidesTheOthersFace) {
    for (Platform::Vector2 from : {Platform::Vector2{-6.2f, -17.6f}, Platform::Vector2{8.0f, -20.0f}}) {
        SCOPED_TRACE(testing::Message() << "from " << from.x << ", " << from.y);
        Enter("Pier", 1);
        Tovel::GlobalVariables::SetBooleanValue(MetPim, false);
        ASSERT_TRUE(WaitForPlay());
        Tovel::Player& her = *Tovel::KickStarter::player();
        her.Teleport({from.x, from.y, 0.0f});
        game.Run(0.5);
        TapObject("PimSpot");
        Platform::Vector3 last = her.GetTransform().Position();
        float walked = 0.0f;
        for (int steps = 0; steps < 400 && !LineShows(3603); ++steps) {
            game.Run(1.0 / 30.0);
            std::optional<Platform::Rect> hers = Quorrin::FigureOf(her);
            std::optional<Platform::Rect> his = Quorrin::FigureOf(Pim());
            ASSERT_TRUE(hers && his);
            Platform::Vector3 at = her.GetTransform().Position();
            walked += Platform::Math::Distance(at, last);
            last = at;
            if (Testing::DrawnOver(her, Pim()) > 0) {
                ASSERT_FALSE(Face(Pim()).Overlaps(*hers))
                    << "she walks before his face at " << at.x << ", " << at.y;
            } else {
                ASSERT_FALSE(Face(her).Overlaps(*his))
                    << "he stands before her face at " << at.x << ", " << at.y;
            }
        }
        EXPECT_TRUE(LineShows(3603)) << "he greets her";
        // Through the talk her hand and sleeve keep off his cap and shoulder.
        Platform::Rect hers = *Quorrin::FigureOf(her);
        Platform::Rect his = *Quorrin::FigureOf(Pim());
        EXPECT_FALSE(hers.Overlaps(his)) << "she stands over him: she from " << hers.xMin() << " to "
                                         << hers.xMax() << ", he from " << his.xMin() << " to " << his.xMax();
        float pim = Pim().GetTransform().Position().x;
        EXPECT_EQ(last.x < pim, from.x < pim) << "she went round him, to " << last.x << ", " << last.y;
        EXPECT_LT(walked, 1.3f * Platform::Math::Distance(last, {from.x, from.y, 0.0f}))
            << "she took the long way";
    }
}

Platform::Rect Drawn(Tovel::Char& character);
std::string HeadsTheTailCrosses(Testing::Game& game, const Tovel::Char* speaker);

TEST_P(PierMarkers, ATapOnPimsMarkerTalksToHimFromBesideHimWithBothFacesInViewAndTheTailPointingAtHim) {
    ASSERT_TRUE(EnterAtDawn());
    game.Run(2);
    Tovel::Player& her = *Tovel::KickStarter::player();
    auto* chill = her.Owner().FindChild("SickIcon")->GetComponent<Platform::SpriteRenderer>();
    ASSERT_TRUE(chill->Enabled()) << "the dawn fog chills her";

    // His news, the "!" over his head, where it stays though her hair touches it as she stands beside him.
    Platform::Vector3 feet = Pim().GetTransform().Position();
    her.Teleport({feet.x + 3.0f, feet.y - 1.75f, 0.0f});
    game.Run(1);
    Platform::Rect news = Icon("Pim")->WorldBounds();
    EXPECT_NEAR(news.center().x, Quorrin::FigureOf(Pim())->center().x, 0.3f)
        << "his marker stands aside from his head";
    EXPECT_FALSE(news.Overlaps(Face(her))) << "his marker covers her face";
    // A tap on it walks her over and he greets her; met before, by the hour.
    Tovel::GlobalVariables::SetBooleanValue(MetPim, true);
    TapIcon("Pim");
    ASSERT_TRUE(game.WaitFor([&] { return LineShows(3601); }, 10)) << "the tap on his marker talks to Pim";
    EXPECT_FALSE(Face(Pim()).Overlaps(*Quorrin::FigureOf(her))) << "she stands before his face";
    EXPECT_FALSE(Face(her).Overlaps(*Quorrin::FigureOf(Pim()))) << "he stands before her face";

    // The speech box leaves both faces in view, and its tail points at him.
    game.Run(0.5);
    Platform::Rect box =
        OnScreen(*game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>());
    EXPECT_FALSE(box.Overlaps(OnScreen(Face(her)))) << "the speech box covers her face";
    EXPECT_FALSE(box.Overlaps(OnScreen(Face(Pim())))) << "the speech box covers his face";
    Platform::SceneObject* tail = game.FindObject("Subtitles/Boundary/Box/Tail");
    ASSERT_NE(tail, nullptr);
    Platform::Rect drawnTail = OnScreen(*tail->GetComponent<Platform::RectTransform>());
    auto* pointer = game.FindObject("Subtitles/Boundary/Box")->GetComponent<Quorrin::SpeechTail>();
    Platform::Rect his = OnScreen(Face(Pim()));
    float scale = tail->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
    if (!tail->GetComponent<Platform::UiImage>()->Enabled()) {
        // Held upright the box waits at the top of the screen, far over his head: no tail, and the name
        // plate says who speaks.
        EXPECT_GT(box.yMin() - his.yMax(), pointer->farthest * scale) << "no tail under a box just over him";
    } else if (his.xMax() < box.xMin() || his.xMin() > box.xMax()) {
        // He stands beside the box, as in a landscape window: the tail reaches from its side to his face,
        // and ends nearer his face than hers.
        std::array<Platform::Vector3, 4> corners =
            tail->GetComponent<Platform::RectTransform>()->WorldCorners();
        Platform::Vector2 tip{(corners[0].x + corners[1].x) / 2.0f, (corners[0].y + corners[1].y) / 2.0f};
        float toHim = glm::length(tip - his.center());
        EXPECT_LE(toHim, his.height * 2.0f) << "the tail stops short of him";
        EXPECT_LT(toHim, glm::length(tip - OnScreen(Face(her)).center())) << "the tail points at her";
        EXPECT_EQ(HeadsTheTailCrosses(game, &Pim()), "") << "the tail crosses a head";
    } else {
        bool towardsLeft =
            tail->GetComponent<Platform::UiImage>()->sprite.Get() == pointer->towardsLeft.Get();
        float tip = towardsLeft ? drawnTail.xMin() : drawnTail.xMax();
        float him = his.center().x;
        // Over his head, or at the box's end nearest him where he stands beside the box.
        float within = std::clamp(him, box.xMin() + box.width * 0.15f, box.xMax() - box.width * 0.15f);
        EXPECT_NEAR(tip, within, box.width * 0.1f) << "the tail points away from him";
        EXPECT_EQ(towardsLeft, him < drawnTail.center().x) << "the tail turns away from him";
    }
    ASSERT_TRUE(Hear(3601));

    // The options leave her face in view.
    ASSERT_TRUE(game.WaitFor(
        [&] { return Tovel::KickStarter::stateHandler()->gameState() == Tovel::GameState::DialogOptions; },
        5));
    game.Run(0.5);
    Platform::Vector2 face = Face(her).center();
    Platform::Vector3 faceOnScreen =
        Tovel::KickStarter::CameraMain()->WorldToScreenPoint({face.x, face.y, 0.0f});
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName("Conversation");
    Tovel::MenuElement* options = menu->GetElementWithName("Options");
    for (int slot = 0; slot < 4; ++slot) {
        Platform::RectTransform* option = Testing::Game::ControlOf(*menu, *options, slot);
        ASSERT_NE(option, nullptr) << slot;
        EXPECT_FALSE(option->Owner().ActiveInHierarchy() &&
                     option->ContainsScreenPoint({faceOnScreen.x, faceOnScreen.y}))
            << "option " << slot << " covers her face";
    }
    ASSERT_TRUE(Choose(3));
    ASSERT_TRUE(Hear(3642));
    ASSERT_TRUE(WaitForPlay());
    game.Run(1);

    // Back in play beside him, the chill keeps off his face, her own and every marker that shows, though
    // his "!" and the tide post's and the sand's markers crowd round her head: with the disk's "!" right of
    // her head it may touch the tide post's marker by less than a pixel, but lie on none.
    ASSERT_TRUE(chill->Enabled());
    Platform::Rect drawnChill = chill->WorldBounds();
    EXPECT_FALSE(drawnChill.Overlaps(Face(Pim()))) << "the chill covers his face";
    EXPECT_FALSE(drawnChill.Overlaps(Face(her))) << "the chill covers her face";
    Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        if (hotspot.IsOn() && hotspot.MarkerArea()) {
            Platform::Rect marker = *hotspot.MarkerArea();
            constexpr float sliver = 0.1f;
            Platform::Rect inner = Platform::Rect::MinMax(marker.xMin() + sliver, marker.yMin() + sliver,
                                                          marker.xMax() - sliver, marker.yMax() - sliver);
            EXPECT_FALSE(drawnChill.Overlaps(inner))
                << "the chill covers the marker of " << hotspot.Owner().name;
        }
    });
}

/// How far apart two boxes lie, in world units along the nearer axis; 0 where they touch or overlap.
float Gap(const Platform::Rect& a, const Platform::Rect& b) {
    float across = std::max({0.0f, a.xMin() - b.xMax(), b.xMin() - a.xMax()});
    float up = std::max({0.0f, a.yMin() - b.yMax(), b.yMin() - a.yMax()});
    return std::max(across, up);
}

// At dawn, as she walks up the deck and back and the view follows her, each marker of a thing in view stays
// over it or just beside it as it steps off her and off the others, comes back to it once nothing is in
// its way, shows while enough of the thing is in view to hold it, as the boathouse half above a landscape
// view's top, and hides while too little is, rather than crowding the others at the edge.
TEST_P(PierMarkers, EachMarkerStaysByWhatItMarksAsSheWalksAboutTheDeck) {
    ASSERT_TRUE(EnterAtDawn());
    const struct {
        const char* icon;
        const char* hotspot;
    } marks[] = {{"Sand", "Sand"},
                 {"TidePost", "TidePost"},
                 {"Boathouse", "Boathouse"},
                 {"Foghorn", "Foghorn"},
                 {"Pim", "PimSpot"}};
    for (Platform::Vector2 stop : {Platform::Vector2{-6.2f, -17.6f}, Platform::Vector2{-3.5f, -10.5f},
                                   Platform::Vector2{5.9f, -19.0f}, Platform::Vector2{-6.0f, -20.5f}}) {
        WalkTo(stop);
        game.Run(3);
        SCOPED_TRACE(testing::Message() << "she stands at " << stop.x << ", " << stop.y);
        Platform::Rect view = View();
        std::optional<Platform::Rect> hers = Quorrin::FigureOf(*Tovel::KickStarter::player());
        ASSERT_TRUE(hers);
        for (const auto& mark : marks) {
            Platform::SpriteRenderer* icon = Icon(mark.icon);
            if (!icon->Owner().ActiveInHierarchy()) {
                continue;
            }
            Platform::Rect drawn = icon->WorldBounds();
            Platform::Rect area = Find(mark.hotspot)->GetComponent<Tovel::Hotspot>()->AreaBounds();
            // A marker shows while enough of its thing is in view to hold it, and stands on that part.
            Platform::Vector2 inView(std::min(view.xMax(), area.xMax()) - std::max(view.xMin(), area.xMin()),
                                     std::min(view.yMax(), area.yMax()) - std::max(view.yMin(), area.yMin()));
            if (inView.x < drawn.width * 0.5f || inView.y < drawn.height * 0.5f) {
                EXPECT_FALSE(icon->Enabled()) << mark.icon << " shows while what it marks is out of view";
                continue;
            }
            if (inView.x < drawn.width || inView.y < drawn.height) {
                continue;
            }
            ASSERT_TRUE(icon->Enabled()) << mark.icon << " hides while enough of what it marks is in view";
            // Stepped off her or a neighbour, it may stand just beside the thing, no farther.
            EXPECT_LE(Gap(drawn, area), 0.5f) << "the marker of " << mark.icon << " stands away from it";
            // Where nothing stands in its way, it is where it was put, over its thing.
            Platform::Vector3 own = icon->Owner().GetComponent<Quorrin::UIWave>()->startGlobalPos;
            Platform::Rect home =
                Platform::Rect::MinMax(own.x - drawn.width * 0.5f, own.y - drawn.height * 0.5f,
                                       own.x + drawn.width * 0.5f, own.y + drawn.height * 0.5f);
            Platform::Rect room = Platform::Rect::MinMax(view.xMin() + 0.2f, view.yMin() + 0.2f,
                                                         view.xMax() - 0.2f, view.yMax() - 0.2f);
            bool clear = !home.Overlaps(*hers) && room.Contains(home.min()) && room.Contains(home.max());
            if (std::string(mark.icon) != "Pim" && home.Overlaps(*Quorrin::FigureOf(Pim()))) {
                clear = false;
            }
            for (const auto& other : marks) {
                Platform::SpriteRenderer* neighbour = Icon(other.icon);
                if (other.icon != mark.icon && neighbour->Owner().ActiveInHierarchy() &&
                    neighbour->Enabled() && neighbour->WorldBounds().Overlaps(home)) {
                    clear = false;
                }
            }
            if (clear) {
                EXPECT_NEAR(drawn.center().x, own.x, 0.3f) << mark.icon << " with nothing in its way";
                EXPECT_NEAR(drawn.center().y, own.y, 0.3f) << mark.icon << " with nothing in its way";
            }
        }
    }
}

// Once she has read the tide table she stands up the deck just behind Pim: his news still touches him and
// lies on neither her coat nor her face, where it would read as hers.
TEST_P(PierMarkers, BehindPimAfterTheTideTableHisNewsTouchesHimAndLiesOffHer) {
    Enter("Pier", 1);
    ASSERT_TRUE(WaitForPlay());
    game.Run(3.5);
    TapIcon("TidePost");
    ASSERT_TRUE(Hear(3201)) << "she reads the tide table";
    ASSERT_TRUE(Hear(613)) << "the memo is given";
    ASSERT_TRUE(WaitForPlay());
    game.Run(1);
    Platform::SpriteRenderer* news = Icon("Pim");
    ASSERT_TRUE(news->Owner().ActiveInHierarchy() && news->Enabled()) << "his news hides";
    Platform::Rect drawn = news->FilledWorldBounds();
    Platform::Rect his = *Quorrin::FigureOf(Pim());
    Platform::Rect hers = *Quorrin::FigureOf(*Tovel::KickStarter::player());
    ASSERT_TRUE(hers.Overlaps(Platform::Rect::MinMax(his.xMin(), his.yMax(), his.xMax(), his.yMax() + 3.0f)))
        << "she does not stand behind him";
    float gap = std::max({0.0f, drawn.xMin() - his.xMax(), his.xMin() - drawn.xMax(),
                          drawn.yMin() - his.yMax(), his.yMin() - drawn.yMax()});
    EXPECT_LT(gap, 0.2f) << "his news stands away from him";
    EXPECT_FALSE(drawn.Overlaps(hers)) << "his news lies on her";
}

TEST_P(PierMarkers, KomasMarkerStepsOffHerFigureWithoutLandingOnPim) {
    Enter("Pier", 1);
    ASSERT_TRUE(WaitForPlay());
    game.Run(2);
    // She stands over Koma's seat, a little to its left: the shortest step off her would put the cat's
    // marker on Pim.
    Platform::Vector3 seat = Find("KomaSeat")->GetTransform().Position();
    Tovel::KickStarter::player()->Teleport({seat.x - 1.0f, seat.y + 1.0f, 0.0f});
    game.Run(2);
    Platform::Rect drawn = Icon("Koma")->WorldBounds();
    EXPECT_FALSE(drawn.Overlaps(*Quorrin::FigureOf(*Tovel::KickStarter::player()))) << "on her figure";
    EXPECT_FALSE(drawn.Overlaps(*Quorrin::FigureOf(Pim()))) << "on Pim";
    TapIcon("Koma");
    EXPECT_TRUE(Hear(3501)) << "a tap on the marker is a tap on the cat";
}

// Wherever she stands on the deck, by day with the cat on her seat and at dawn, a marker stepped aside off
// her or someone else lands on no other thing's picking area, where a tap would read as that thing's.
// Behind Pim, with her coat over his head, his news stands beside his head, touching him and off her, and a
// tap on it talks to him.
TEST_P(PierMarkers, AMarkerSteppedAsideLandsOnNoOtherThing) {
    for (int hour : {1, 0}) {
        Enter("Pier", hour);
        if (hour == 0) {
            ASSERT_TRUE(Hear(3001));
            ASSERT_TRUE(Hear(3002));
        }
        ASSERT_TRUE(WaitForPlay());
        const Platform::Vector2 stops[] = {{-6.2f, -17.6f}, {-4.6f, -15.5f}, {-3.0f, -13.0f}, {-2.0f, -11.0f},
                                           {1.0f, -11.0f},  {4.0f, -11.5f},  {6.8f, -15.0f},  {5.8f, -19.0f}};
        for (Platform::Vector2 stop : stops) {
            SCOPED_TRACE(testing::Message()
                         << "at hour " << hour << " she stands at " << stop.x << ", " << stop.y);
            Tovel::KickStarter::player()->Teleport({stop.x, stop.y, 0.0f});
            game.Run(2);
            for (const char* name : {"Sand", "TidePost", "Boathouse", "Foghorn", "Pim", "Koma"}) {
                Platform::SpriteRenderer* icon = Icon(name);
                if (!icon->Owner().ActiveInHierarchy() || !icon->Enabled()) {
                    continue;
                }
                Platform::Rect drawn = icon->WorldBounds();
                Platform::Vector3 own = icon->Owner().GetComponent<Quorrin::UIWave>()->startGlobalPos;
                Platform::Rect home =
                    Platform::Rect::MinMax(own.x - drawn.width * 0.5f, own.y - drawn.height * 0.5f,
                                           own.x + drawn.width * 0.5f, own.y + drawn.height * 0.5f);
                Tovel::Hotspot* marked =
                    icon->Owner().GetComponent<Quorrin::HotSpotIconPlacement>()->hotSpot.Get();
                Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& other) {
                    if (&other == marked || !other.IsOn() || !other.Owner().ActiveInHierarchy()) {
                        return;
                    }
                    Platform::Rect area = other.AreaBounds();
                    EXPECT_TRUE(home.Overlaps(area) || !drawn.Overlaps(area))
                        << "the marker of " << name << " lands on " << other.Owner().name;
                });
            }
        }
    }
    // Straight behind him or a step to his right, no marker covers his face.
    for (Platform::Vector2 stop : {Platform::Vector2{1.875f, -11.0f}, Platform::Vector2{1.875f, -12.0f},
                                   Platform::Vector2{1.0f, -11.5f}}) {
        Tovel::KickStarter::player()->Teleport({stop.x, stop.y, 0.0f});
        game.Run(2);
        EXPECT_FALSE(Icon("Pim")->WorldBounds().Overlaps(Face(Pim())))
            << "his news covers his face with her at " << stop.x << ", " << stop.y;
    }
    // Behind him a little to his left, and where she reads the tide table with her face over his cap, where
    // every place over his head is on her: his news stands beside his head, touching him, off her and off
    // both faces.
    for (Platform::Vector2 stop : {Platform::Vector2{1.8f, -10.3f}, Platform::Vector2{1.0f, -11.0f}}) {
        SCOPED_TRACE(testing::Message() << "she stands at " << stop.x << ", " << stop.y);
        Tovel::KickStarter::player()->Teleport({stop.x, stop.y, 0.0f});
        game.Run(2);
        Platform::Rect news = Icon("Pim")->FilledWorldBounds();
        Platform::Rect his = *Quorrin::FigureOf(Pim());
        float gap = std::max({0.0f, news.xMin() - his.xMax(), his.xMin() - news.xMax(),
                              news.yMin() - his.yMax(), his.yMin() - news.yMax()});
        EXPECT_LT(gap, 0.2f) << "his news stands away from him";
        EXPECT_FALSE(news.Overlaps(Face(Pim()))) << "his news covers his face";
        EXPECT_FALSE(news.Overlaps(*Quorrin::FigureOf(*Tovel::KickStarter::player())))
            << "his news lies on her";
    }
    // Met before, he greets her by the hour.
    Tovel::GlobalVariables::SetBooleanValue(MetPim, true);
    TapIcon("Pim");
    EXPECT_TRUE(game.WaitFor([&] { return LineShows(3601); }, 10)) << "a tap on his news talks to Pim";
}

// At dawn the disk in the sand has a marker of its own, its "!" on the disk rather than the sand's eye by the
// tide table's post, and one tap on it takes the disk.
TEST_P(PierMarkers, AtDawnTheDiskInTheSandHasItsOwnMarkerOnItAndOneTapTakesIt) {
    ASSERT_TRUE(EnterAtDawn());
    game.Run(3.5);
    Platform::SpriteRenderer* mark = Icon("Sand");
    ASSERT_TRUE(mark->Owner().ActiveInHierarchy() && mark->Enabled()) << "the disk's marker hides";
    EXPECT_TRUE(mark->Owner().GetComponent<Quorrin::HotSpotSpriteChanger>()->GetIsAttention())
        << "the disk's marker is the sand's eye";
    // The disk is the middle of its picture, whose edges are the sparkle's.
    Platform::Rect glint = Find("Glint")->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    Platform::Rect disk =
        Platform::Rect::MinMax(glint.xMin() + glint.width * 0.25f, glint.yMin() + glint.height * 0.25f,
                               glint.xMax() - glint.width * 0.25f, glint.yMax() - glint.height * 0.25f);
    EXPECT_TRUE(mark->FilledWorldBounds().Overlaps(disk)) << "the disk's marker stands off the disk";
    EXPECT_FALSE(Icon("TidePost")->WorldBounds().Overlaps(disk)) << "the tide table's marker is on the disk";
    TapIcon("Sand");
    EXPECT_TRUE(game.WaitFor([&] { return LineShows(3101); }, 10)) << "one tap on its marker leaves the disk";
}

// One tap on the disk's marker at dawn walks her to the disk the way it lies: each step brings her nearer
// the place she takes it from, and the way is not much longer than the straight line.
TEST_P(PierMarkers, AtDawnHerWalkToTheDiskGoesTowardsIt) {
    ASSERT_TRUE(EnterAtDawn());
    game.Run(3.5);
    Tovel::Player& her = *Tovel::KickStarter::player();
    Platform::Vector3 edge = Find("SandApproach")->GetTransform().Position();
    Platform::Vector2 goal{edge.x, edge.y};
    auto feet = [&] {
        Platform::Vector3 at = her.GetTransform().Position();
        return Platform::Vector2(at.x, at.y);
    };
    Platform::Vector2 start = feet();
    TapIcon("Sand");
    float walked = 0.0f;
    float farthest = 0.0f;
    Platform::Vector2 last = start;
    for (int frame = 0; frame < 200 && !LineShows(3101); frame++) {
        game.Run(0.05);
        Platform::Vector2 now = feet();
        walked += Platform::Math::Distance(now, last);
        farthest =
            std::max(farthest, Platform::Math::Distance(now, goal) - Platform::Math::Distance(last, goal));
        last = now;
    }
    EXPECT_TRUE(LineShows(3101)) << "one tap on its marker leaves the disk";
    EXPECT_LE(farthest, 0.01f) << "she steps away from the disk on her way to it";
    EXPECT_LE(walked, Platform::Math::Distance(start, goal) * 1.2f + 0.5f) << "she goes the long way round";
}

TEST_P(PierMarkers, ATapOnTheDeckBesideTheWayBackWalksThereAndStaysOnThePier) {
    ASSERT_TRUE(EnterAtDawn());
    game.Run(1);
    auto* arrow = Find("DoorMarker")->GetComponent<Platform::SpriteRenderer>();
    Platform::Vector2 centre = arrow->WorldBounds().center();
    Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({centre.x, centre.y, 0.0f});
    float before = Tovel::KickStarter::player()->GetTransform().Position().x;
    game.Tap({at.x + 145.0f, at.y});
    game.Run(4);
    EXPECT_EQ(game.Scene(), "Pier") << "a tap beside the arrow left the place";
    EXPECT_GT(Tovel::KickStarter::player()->GetTransform().Position().x, before + 1.0f)
        << "she did not walk to where the deck was tapped";
}

// A tap on the sky at dawn, over either side of the deck, walks her to the deck's far end with both shoes
// on its planks, not half over the rail. The painted deck's edges run from 5 units either side of the
// middle at its far end to 9.375 at the painting's foot, and her shoes reach a unit either side of her.
TEST_P(PierMarkers, ATapOnTheSkyLeavesHerShoesOnTheDeck) {
    ASSERT_TRUE(EnterAtDawn());
    game.Run(1);
    Tovel::Player& her = *Tovel::KickStarter::player();
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0.0f ? "over the right of the deck" : "over the left of the deck");
        float top = camera->ViewportToWorldPoint({0.5f, 1.0f, 0.0f}).y;
        Platform::Vector2 sky(side * 6.0f, top - 1.0f);
        Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& other) {
            EXPECT_FALSE(other.IsOn() && other.Owner().ActiveInHierarchy() &&
                         other.AreaBounds().Contains(sky))
                << "the sky tapped is " << other.Owner().name;
        });
        Platform::Vector3 at = camera->WorldToScreenPoint({sky.x, sky.y, 0.0f});
        game.Tap({at.x, at.y});
        game.Run(0.5);
        ASSERT_TRUE(game.WaitFor([&] { return !her.GetPath(); }, 10)) << "she never stops";
        Platform::Vector3 feet = her.GetTransform().Position();
        float edge = 5.0f + (-10.0f - feet.y) * (9.375f - 5.0f) / 11.875f;
        EXPECT_LE(std::fabs(feet.x) + 1.0f, edge)
            << "her shoes leave the deck at " << feet.x << ", " << feet.y;
        EXPECT_LT(feet.y, -9.0f) << "she stands off the deck's far end";
    }
}

// A drag across the deck, sideways or up and down, never walks her: held upright the whole painting is in
// view and the drag does nothing else, and in a landscape window an upward or downward drag moves the view.
TEST_P(PierMarkers, ADragAcrossTheDeckMovesOnlyTheView) {
    Enter("Pier", 1);
    ASSERT_TRUE(WaitForPlay());
    game.Run(2);
    Tovel::Player& her = *Tovel::KickStarter::player();
    Platform::Vector3 before = her.GetTransform().Position();
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    // Pixels from the bottom left: a finger going down brings what is above into view.
    const Platform::Vector2 strokes[] = {{150.0f, 0.0f}, {-150.0f, 0.0f}, {0.0f, -150.0f}, {40.0f, 60.0f}};
    for (Platform::Vector2 stroke : strokes) {
        SCOPED_TRACE(testing::Message() << "a drag by " << stroke.x << ", " << stroke.y);
        Platform::Vector3 from = camera->WorldToScreenPoint({-5.5f, -14.5f, 0.0f});
        Platform::Vector3 boathouse =
            camera->WorldToScreenPoint(Find("Boathouse")->GetTransform().Position());
        game.Drag({from.x, from.y}, {from.x + stroke.x, from.y + stroke.y}, 10);
        game.Run(1.5);
        EXPECT_EQ(her.GetPath(), nullptr) << "the drag walks her";
        Platform::Vector3 after = her.GetTransform().Position();
        EXPECT_NEAR(after.x, before.x, 0.01f) << "the drag walks her";
        EXPECT_NEAR(after.y, before.y, 0.01f) << "the drag walks her";
        float moved =
            camera->WorldToScreenPoint(Find("Boathouse")->GetTransform().Position()).y - boathouse.y;
        bool landscape = game.screen.x > game.screen.y;
        if (landscape && stroke.y < 0.0f) {
            EXPECT_NEAR(moved, stroke.y, 20.0f) << "the picture moves with the finger";
        } else if (!landscape) {
            EXPECT_NEAR(moved, 0.0f, 0.5f) << "held upright the whole painting stays in view";
        }
    }
    // A tap still walks her.
    Platform::Vector3 spot = camera->WorldToScreenPoint({-5.2f, -15.5f, 0.0f});
    game.Tap({spot.x, spot.y});
    game.Run(4);
    Platform::Vector3 walked = her.GetTransform().Position();
    EXPECT_LT(
        Platform::Math::Distance(Platform::Vector2(walked.x, walked.y), Platform::Vector2(-5.2f, -15.5f)),
        0.5f)
        << "a tap walks her";
}

// Pim's options come back where his answer's lines stood, in a landscape window as upright: a finger
// tapping on through them at its beat, on a spot of the box that an option comes up under, chooses nothing
// unread, while a tap on another option chooses at once.
TEST_P(PierMarkers, TheFingerTappingThroughPimsAnswerChoosesNothingUnread) {
    constexpr int Tide = 1;
    constexpr int LastOfTheTide = 3623;
    Enter("Pier", 1);
    ASSERT_TRUE(WaitForPlay());
    TapObject("PimSpot");
    ASSERT_TRUE(Hear(3603));
    ASSERT_TRUE(game.WaitFor(
        [&] { return Tovel::KickStarter::stateHandler()->gameState() == Tovel::GameState::DialogOptions; },
        5));
    game.Run(0.5);
    std::vector<Testing::ScreenBox> rows;
    for (int slot = 0; slot < 4; ++slot) {
        std::string row = "Conversation/Boundary/Option" + std::to_string(slot);
        rows.push_back(Testing::BoxOf(*Find(row)->GetComponent<Platform::RectTransform>()));
    }
    ASSERT_TRUE(Choose(Tide));
    ASSERT_TRUE(Hear(3622));
    ASSERT_TRUE(game.WaitFor([&] { return LineShows(LastOfTheTide); }, 10));
    game.Run(2);
    Testing::ScreenBox box =
        Testing::BoxOf(*Find("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>());
    std::optional<Platform::Vector2> spot;
    int under = 0;
    for (int slot = 0; slot < static_cast<int>(rows.size()) && !spot; ++slot) {
        const Testing::ScreenBox& row = rows[static_cast<size_t>(slot)];
        float left = std::max(box.left, row.left);
        float right = std::min(box.right, row.right);
        float bottom = std::max(box.bottom, row.bottom);
        float top = std::min(box.top, row.top);
        if (right - left > 8.0f && top - bottom > 8.0f) {
            spot = Platform::Vector2{(left + right) / 2.0f, (bottom + top) / 2.0f};
            under = slot;
        }
    }
    ASSERT_TRUE(spot.has_value()) << "no option comes up under the line's box";
    // A beat of a little over a second, as a player tapping on through a talk.
    game.Tap(*spot);
    ASSERT_TRUE(game.WaitFor([&] { return !LineShows(LastOfTheTide); }, 1));
    game.Run(1.1);
    game.Tap(*spot);
    game.Run(0.5);
    EXPECT_EQ(Tovel::KickStarter::stateHandler()->gameState(), Tovel::GameState::DialogOptions)
        << "the finger tapping on chose option " << under << " unread";
    EXPECT_FALSE(LineShows(3612) || LineShows(3622) || LineShows(3632) || LineShows(3642));
    ASSERT_TRUE(Testing::TapOption(game, under == 0 ? 1 : 0));
    game.Run(0.3);
    EXPECT_NE(Tovel::KickStarter::stateHandler()->gameState(), Tovel::GameState::DialogOptions)
        << "a tap on another option chooses at once";
}

INSTANTIATE_TEST_SUITE_P(Phones, PierMarkers, ::testing::ValuesIn(Testing::WindowSizes));

/// A visit to each of several places by day, one place a case.
template <class Case>
class PlacesByDay : public Testing::PlaceVisit, public ::testing::WithParamInterface<Case> {
protected:
    /// Enters the place by day and taps on until play: the Terminal's first visit opens with a word from Gen.
    bool EnterAndPlay(const char* scene) {
        Enter(scene, 1);
        return Testing::Advance(
            game, [&] { return Playing(); }, 30);
    }
};

// Tsugumi walks past someone in each place where she can, from in front of them to behind them: whoever
// stands lower on the screen is drawn over the other all the way.
struct PassBy {
    const char* scene;
    const char* person;
    Platform::Vector2 from;
    Platform::Vector2 to;
};

class PeopleByTheirFeet : public PlacesByDay<PassBy> {};

TEST_P(PeopleByTheirFeet, WhoeverStandsLowerIsDrawnOverTheOtherAsSheWalksPast) {
    const PassBy& pass = GetParam();
    ASSERT_TRUE(EnterAndPlay(pass.scene));
    Tovel::Char* other = Tovel::KickStarter::stateHandler()->Characters().Find(
        [&](Tovel::Char& character) { return character.Owner().name == pass.person; });
    ASSERT_NE(other, nullptr) << pass.person;
    Testing::ExpectTheNearerDrawnOverAsSheWalks(game, *other, pass.from, pass.to);
}

INSTANTIATE_TEST_SUITE_P(Places, PeopleByTheirFeet,
                         ::testing::Values(PassBy{"Pier", "Pim", {0.0f, -19.5f}, {4.6f, -12.0f}},
                                           PassBy{"Pier", "Koma", {-1.0f, -19.5f}, {-5.2f, -15.0f}},
                                           PassBy{"Terminal", "Gen", {2.0f, -18.5f}, {-1.0f, -15.3f}},
                                           PassBy{"Lighthouse", "Noro", {-6.0f, -17.5f}, {-5.0f, -11.5f}},
                                           PassBy{"Greenhouse", "Shion", {5.5f, -19.0f}, {4.6f, -14.4f}}),
                         [](const ::testing::TestParamInfo<PassBy>& info) {
                             return std::string(info.param.scene) + info.param.person;
                         });

// People stand before what they are painted in front of: at night neither the hut's lit window is drawn
// over Noro, nor the stall's curtain over Auntie Sawa's kerchief and face. Each case looks at the figure
// from its top down to a share of its height: Noro whole but for his feet, Sawa down to her chin, under
// which her counter stands before her.
struct FaceBefore {
    const char* scene;
    const char* person;
    const char* layer;
    float share;
};

class FacesBeforeThePainting : public Testing::PlaceVisit,
                               public ::testing::WithParamInterface<FaceBefore> {};

TEST_P(FacesBeforeThePainting, NothingOfTheLayerBehindThemIsDrawnOverThem) {
    const FaceBefore& before = GetParam();
    ASSERT_TRUE(game.OpenDisplay(game.screen));
    Enter(before.scene, 3);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    game.Run(1);
    Tovel::Char* person = Tovel::KickStarter::stateHandler()->Characters().Find(
        [&](Tovel::Char& character) { return character.Owner().name == before.person; });
    ASSERT_NE(person, nullptr) << before.person;
    std::optional<Platform::Rect> figure = Quorrin::FigureOf(*person);
    ASSERT_TRUE(figure.has_value());
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    float middle = figure->center().x;
    Platform::Vector3 low = camera->WorldToScreenPoint(
        {middle - figure->width * 0.3f, figure->yMax() - figure->height * before.share, 0});
    Platform::Vector3 high = camera->WorldToScreenPoint({middle + figure->width * 0.3f, figure->yMax(), 0});
    Testing::ScreenBox face{low.x, high.x, low.y, high.y};
    // Whatever moves by itself stands still, so that only the layer makes a difference.
    game.fixture.runtime().time.timeScale = 0.0f;
    auto pixels = [&] {
        game.Run(0.1);
        Platform::Image screen = Platform::ScreenCapture::Capture();
        std::vector<Platform::Color> found;
        for (float u = 0.1f; u < 1.0f; u += 0.2f) {
            for (float v = 0.1f; v < 1.0f; v += 0.2f) {
                found.push_back(
                    screen.GetPixel(static_cast<int>(face.left + (face.right - face.left) * u),
                                    static_cast<int>(face.bottom + (face.top - face.bottom) * v)));
            }
        }
        return found;
    };
    std::vector<Platform::Color> shown = pixels();
    Platform::SceneObject* layer = Find(before.layer);
    ASSERT_NE(layer, nullptr) << before.layer;
    layer->SetActive(false);
    std::vector<Platform::Color> bare = pixels();
    layer->SetActive(true);
    int covered = 0;
    for (size_t at = 0; at < shown.size(); ++at) {
        Platform::Color a = shown[at];
        Platform::Color b = bare[at];
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.03f) {
            ++covered;
        }
    }
    EXPECT_EQ(covered, 0) << before.layer << " is drawn over " << before.person;
}

INSTANTIATE_TEST_SUITE_P(Places, FacesBeforeThePainting,
                         ::testing::Values(FaceBefore{"Lighthouse", "Noro", "Glow", 0.85f},
                                           FaceBefore{"Alley", "Sawa", "Mid", 0.25f}),
                         [](const ::testing::TestParamInfo<FaceBefore>& info) {
                             return std::string(info.param.scene) + info.param.person;
                         });

/// What a character's standing frame shows, read from its picture's pixels, in world units: where the
/// figure really is, whatever room the frame leaves round it.
Platform::Rect Drawn(Tovel::Char& character) {
    Platform::SceneObject* frames = character.spriteChild ? character.spriteChild.Get() : &character.Owner();
    auto* frame = frames->GetComponentInChildren<Platform::SpriteRenderer>(Platform::IncludeInactive::No);
    const Platform::Image& picture = frame->sprite->texture->GetImage();
    int left = picture.Width();
    int right = -1;
    int bottom = picture.Height();
    int top = -1;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.GetPixel(x, y).a > 0.5f) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
        }
    }
    Platform::Rect quad = frame->WorldBounds();
    float across = quad.width / static_cast<float>(picture.Width());
    float up = quad.height / static_cast<float>(picture.Height());
    return Platform::Rect::MinMax(
        quad.xMin() + static_cast<float>(left) * across, quad.yMin() + static_cast<float>(bottom) * up,
        quad.xMin() + static_cast<float>(right + 1) * across, quad.yMin() + static_cast<float>(top + 1) * up);
}

/// The top quarter of a figure, less its sides: the face.
Platform::Rect FaceIn(const Platform::Rect& figure) {
    float middle = figure.center().x;
    return Platform::Rect::MinMax(middle - figure.width * 0.3f, figure.yMax() - figure.height * 0.25f,
                                  middle + figure.width * 0.3f, figure.yMax());
}

// Everyone's marker, in every place, on each phone, with her beside them, in front of them and behind them,
// and for Pim up the deck with her feet by his head, as where she reads the tide table:
// it stands by them as their picture draws them, inside the window, on no one's face, theirs included, and
// a tap on it talks to them. Over their head where she stands beside them, and still over it, on her legs,
// where she stands up the deck with her feet by his head, never on his chest; but for Gen's, which
// stands on his coat: over his cap it would take the taps meant for the third gate's doorway. Each
// character's frames leave room of their own round the figure, Pim's a third of their height over his cap.
// Sawa's cap stands behind the stall's curtain, where her marker stands over what shows of her.
struct Person {
    const char* scene;
    const char* name;
    const char* icon;
    bool overHead;
    bool headShows = true;
    /// Where else she stands near them in play, as to use a thing beside them: a marker's name.
    const char* alsoAt = nullptr;
};

using PersonCase = std::tuple<Person, Platform::Vector2Int>;

class PeoplesMarkers : public Testing::PlaceInWindow<Person> {};

/// How much of `a` lies on `b`, as a share of `b`.
float ShareCovered(const Platform::Rect& a, const Platform::Rect& b) {
    float across = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    float up = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return across > 0.0f && up > 0.0f ? across * up / (b.width * b.height) : 0.0f;
}

TEST_P(PeoplesMarkers, StandByThemOnNoFaceAndATapTalksToThem) {
    const Person& person = std::get<0>(GetParam());
    Enter(person.scene, 1);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    // The place's name shows over the markers as it fades in; they show once it has gone.
    game.Run(3.5);
    Tovel::Char* marked = Tovel::KickStarter::stateHandler()->Characters().Find(
        [&](Tovel::Char& character) { return character.Owner().name == person.name; });
    ASSERT_NE(marked, nullptr) << person.name;
    auto* icon = Find(person.icon)->GetComponent<Platform::SpriteRenderer>();
    Tovel::Player& her = *Tovel::KickStarter::player();
    Platform::Vector3 feet = marked->GetTransform().Position();
    Platform::Rect theirs = Drawn(*marked);
    const struct {
        const char* where;
        Platform::Vector2 offset;
        bool clearOverHead;
        /// Only for the one named, whom she stands so far behind in play: Pim as she walks up the deck.
        const char* onlyFor = nullptr;
    } stances[] = {{"beside them on the right", {theirs.width * 1.2f, 0.0f}, true},
                   {"beside them on the left", {-theirs.width * 1.2f, 0.0f}, true},
                   {"in front of them", {0.3f, -1.2f}, false},
                   {"behind them", {0.3f, 1.2f}, false},
                   {"up the deck behind them", {-theirs.width * 0.4f, theirs.height * 0.95f}, true, "Pim"}};
    std::vector<Platform::Vector3> spots;
    for (const auto& stance : stances) {
        spots.push_back({feet.x + stance.offset.x, feet.y + stance.offset.y, 0.0f});
    }
    if (person.alsoAt) {
        spots.push_back(Find(person.alsoAt)->GetTransform().Position());
    }
    for (size_t index = 0; index < spots.size(); ++index) {
        const auto& stance = stances[std::min(index, std::size(stances) - 1)];
        SCOPED_TRACE(index < std::size(stances) ? stance.where : person.alsoAt);
        if (index < std::size(stances) && stance.onlyFor && std::string(stance.onlyFor) != person.name) {
            continue;
        }
        her.Teleport(spots[index]);
        game.Run(2);
        ASSERT_TRUE(icon->Owner().ActiveInHierarchy() && icon->Enabled()) << "no marker shows";
        Platform::Rect drawn = icon->WorldBounds();
        SCOPED_TRACE(testing::Message()
                     << "the marker from " << drawn.xMin() << ", " << drawn.yMin() << " to " << drawn.xMax()
                     << ", " << drawn.yMax() << "; they from " << theirs.xMin() << ", " << theirs.yMin()
                     << " to " << theirs.xMax() << ", " << theirs.yMax());
        Platform::Camera* camera = Tovel::KickStarter::CameraMain();
        Platform::Vector3 low = camera->WorldToScreenPoint({drawn.xMin(), drawn.yMin(), 0.0f});
        Platform::Vector3 high = camera->WorldToScreenPoint({drawn.xMax(), drawn.yMax(), 0.0f});
        EXPECT_TRUE(low.x >= 0.0f && low.y >= 0.0f && high.x <= game.screen.x && high.y <= game.screen.y)
            << "the marker lies out of the window";
        // A marker that grazes the top of a cap or of the hair leaves the face in view.
        Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& character) {
            bool hidden = &character == marked && !person.headShows;
            if (character.Owner().ActiveInHierarchy() && character.spriteChild && !hidden) {
                EXPECT_LE(ShareCovered(drawn, FaceIn(Drawn(character))), 0.15f)
                    << "the marker covers the face of " << character.Owner().name;
            }
        });
        // By them: over them, or just beside them where she stands in the way.
        float gap = std::max({0.0f, theirs.xMin() - drawn.xMax(), drawn.xMin() - theirs.xMax(),
                              drawn.yMin() - theirs.yMax() - drawn.height});
        EXPECT_LE(gap, 0.5f) << "the marker stands away from them";
        // Where she stands by a thing of theirs, as by Pim's tide table, her figure may take the place over
        // their head, and the marker goes beside it, as the gap above holds.
        bool clearOverHead = index < std::size(stances) && stance.clearOverHead;
        if (person.overHead && person.headShows && clearOverHead) {
            EXPECT_TRUE(drawn.center().x > theirs.xMin() && drawn.center().x < theirs.xMax())
                << "the marker stands aside from their head";
            EXPECT_GT(drawn.yMin(), FaceIn(theirs).center().y) << "the marker stands below their head";
        }
    }
    // Pixels from the bottom left, where the marker shows now. The talk takes play over: a line, or Gen's
    // choices at once.
    game.Run(0.5);
    Platform::Vector2 centre = icon->WorldBounds().center();
    Platform::Vector3 at = Tovel::KickStarter::CameraMain()->WorldToScreenPoint({centre.x, centre.y, 0.0f});
    game.Tap({at.x, at.y});
    EXPECT_TRUE(game.WaitFor([&] { return !Playing() && !her.GetPath(); }, 10))
        << "a tap on the marker does not talk to them";
}

INSTANTIATE_TEST_SUITE_P(
    Places, PeoplesMarkers,
    ::testing::Combine(::testing::Values(Person{"Terminal", "Gen", "Gen/Icon", false},
                                         Person{"Alley", "Sawa", "Icons/Sawa", true, false},
                                         Person{"Pier", "Pim", "Icons/Pim", true, true, "TideApproach"},
                                         Person{"Pier", "Koma", "Icons/Koma", true},
                                         Person{"Lighthouse", "Noro", "NoroIcon", true},
                                         Person{"Greenhouse", "Shion", "ShionIcon", true}),
                       ::testing::ValuesIn(Testing::WindowSizes)),
    [](const ::testing::TestParamInfo<PersonCase>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + Testing::SizeName(std::get<1>(info.param));
    });

// A radio speaks from where it stands: on each phone, the Alley's stall radio with the night request and the
// Terminal's set with the weather, the speech box leaves the radio in view, and its tail points at it,
// nearer it than anyone's face; before it speaks its marker stands on it. In a landscape window the box
// beside the picture reaches over its edge, where the Terminal's set stands: it gives way to the set as it
// does to a head.
struct RadioLine {
    const char* scene;
    int timeSlot;
    int channel;
    const char* radio;
    const char* icon;
};

using RadioCase = std::tuple<RadioLine, Platform::Vector2Int>;

class RadioTails : public Testing::PlaceInWindow<RadioLine> {};

/// How far a point lies from a box, 0 inside it.
float Apart(Platform::Vector2 point, const Platform::Rect& box) {
    float across = std::max({box.xMin() - point.x, 0.0f, point.x - box.xMax()});
    float up = std::max({box.yMin() - point.y, 0.0f, point.y - box.yMax()});
    return std::hypot(across, up);
}

/// Whom the line of a tail reaching from the speech box's side crosses on its way: everyone but `speaker`
/// whose head, the top 30% of their drawn figure, it runs over or grazes on the screen. None for a tail under
/// the box.
std::string HeadsTheTailCrosses(Testing::Game& game, const Tovel::Char* speaker) {
    std::string crossed;
    Platform::SceneObject* tail = game.FindObject("Subtitles/Boundary/Box/Tail");
    auto* pointer = game.FindObject("Subtitles/Boundary/Box")->GetComponent<Quorrin::SpeechTail>();
    auto* image = tail->GetComponent<Platform::UiImage>();
    if (!image->Enabled() || image->sprite.Get() != pointer->reaching.Get()) {
        return crossed;
    }
    // The reaching picture's root is its right end's middle, its tip its left end's.
    std::array<Platform::Vector3, 4> corners = tail->GetComponent<Platform::RectTransform>()->WorldCorners();
    Platform::Vector2 tip{(corners[0].x + corners[1].x) / 2.0f, (corners[0].y + corners[1].y) / 2.0f};
    Platform::Vector2 root{(corners[2].x + corners[3].x) / 2.0f, (corners[2].y + corners[3].y) / 2.0f};
    Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& character) {
        if (&character == speaker || !character.Owner().ActiveInHierarchy() || !character.spriteChild) {
            return;
        }
        Platform::Rect figure = Drawn(character);
        // The head with a few pixels round it, the tail's own width near its tip.
        Platform::Rect top = OnScreen(Platform::Rect::MinMax(
            figure.xMin(), figure.yMax() - figure.height * 0.3f, figure.xMax(), figure.yMax()));
        Platform::Rect head = Platform::Rect::MinMax(top.xMin() - 3.0f, top.yMin() - 3.0f, top.xMax() + 3.0f,
                                                     top.yMax() + 3.0f);
        for (int step = 0; step <= 64; ++step) {
            if (head.Contains(root + (tip - root) * (static_cast<float>(step) / 64.0f))) {
                crossed += crossed.empty() ? character.Owner().name : ", " + character.Owner().name;
                return;
            }
        }
    });
    return crossed;
}

TEST_P(RadioTails, TheTailPointsAtTheRadio) {
    const RadioLine& radio = std::get<0>(GetParam());
    Enter(radio.scene, radio.timeSlot, radio.channel);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    // Its marker stands on it, where the voice is, not on the boards or the awning over it.
    game.Run(1);
    Platform::Vector3 set = Find("RadioVoice")->GetTransform().Position();
    Platform::Rect mark = Find(radio.icon)->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    EXPECT_LE(mark.yMin() - set.y, 1.0f) << "the radio's marker stands over it";
    EXPECT_LE(std::fabs(mark.center().x - set.x), mark.width * 0.5f) << "the radio's marker stands aside";
    TapObject(radio.radio);
    // The Terminal's set asks which station first; the stall radio plays the request at once.
    if (std::string(radio.scene) == "Terminal") {
        ASSERT_TRUE(Hear(2901));
        ASSERT_TRUE(Choose(0));
    }
    ASSERT_TRUE(game.WaitFor(
        [&] {
            std::shared_ptr<Tovel::Speech> line = Tovel::KickStarter::dialog()->GetLatestSpeech();
            return line && line->isAlive && line->speaker() && line->speaker()->Owner().name == "RadioVoice";
        },
        10))
        << "the radio does not speak";
    game.Run(1);
    Platform::SceneObject* tail = game.FindObject("Subtitles/Boundary/Box/Tail");
    ASSERT_NE(tail, nullptr);
    auto* image = tail->GetComponent<Platform::UiImage>();
    auto* pointer = game.FindObject("Subtitles/Boundary/Box")->GetComponent<Quorrin::SpeechTail>();
    // The voice stands on the set: the box leaves it in view.
    Platform::Vector3 voice =
        Tovel::KickStarter::CameraMain()->WorldToScreenPoint(Find("RadioVoice")->GetTransform().Position());
    Platform::Rect box =
        OnScreen(*game.FindObject("Subtitles/Boundary/Box")->GetComponent<Platform::RectTransform>());
    EXPECT_FALSE(box.Contains({voice.x, voice.y})) << "the speech box covers the radio";
    if (!image->Enabled()) {
        // Held upright the box waits at the top of the screen, far over the radio: no tail, and the name
        // plate says who speaks.
        float scale = tail->GetComponent<Platform::RectTransform>()->GetCanvas()->ScaleFactor();
        EXPECT_GT(box.yMin() - voice.y, pointer->farthest * scale) << "the radio's line shows no tail";
        return;
    }
    Platform::Vector2 tip;
    if (image->sprite.Get() == pointer->reaching.Get()) {
        // The reaching picture points from its right end, its root on the box, to its left end's middle.
        std::array<Platform::Vector3, 4> corners =
            tail->GetComponent<Platform::RectTransform>()->WorldCorners();
        tip = {(corners[0].x + corners[1].x) / 2.0f, (corners[0].y + corners[1].y) / 2.0f};
    } else {
        Platform::Rect drawn = OnScreen(*tail->GetComponent<Platform::RectTransform>());
        bool towardsLeft = image->sprite.Get() == pointer->towardsLeft.Get();
        tip = {towardsLeft ? drawn.xMin() : drawn.xMax(), drawn.yMin()};
    }
    EXPECT_EQ(HeadsTheTailCrosses(game, nullptr), "") << "the tail crosses a head";
    float toRadio = Apart(tip, OnScreen(Find(radio.radio)->GetComponent<Tovel::Hotspot>()->AreaBounds()));
    Tovel::KickStarter::stateHandler()->Characters().ForEach([&](Tovel::Char& character) {
        if (character.Owner().ActiveInHierarchy() && character.spriteChild) {
            EXPECT_LT(toRadio, Apart(tip, OnScreen(FaceIn(Drawn(character)))))
                << "the tail points at " << character.Owner().name << " rather than the radio";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Places, RadioTails,
    ::testing::Combine(::testing::Values(RadioLine{"Alley", 3, 3, "StallRadio", "Icons/StallRadio"},
                                         RadioLine{"Terminal", 1, 2, "Radio", "Radio/Icon"}),
                       ::testing::ValuesIn(Testing::WindowSizes)),
    [](const ::testing::TestParamInfo<RadioCase>& info) {
        return std::string(std::get<0>(info.param).scene) + "_" + Testing::SizeName(std::get<1>(info.param));
    });

// Each place's way back to the Terminal picks only around its arrow and its door icon: a tap on the floor
// beside them walks there instead of leaving.
struct WayBack {
    const char* scene;
    const char* arrow;
    const char* icon;
};

class WaysBack : public PlacesByDay<WayBack> {};

TEST_P(WaysBack, TheAreaOfTheWayBackIsNoWiderThanItsArrowAndIcon) {
    const WayBack& way = GetParam();
    ASSERT_TRUE(EnterAndPlay(way.scene));
    auto* hotspot = Find("ToTerminal")->GetComponent<Tovel::Hotspot>();
    ASSERT_NE(hotspot, nullptr);
    // A fingertip's margin round each picture.
    constexpr float Margin = 1.0f;
    auto grown = [&](const char* name) {
        Platform::Rect drawn = Find(name)->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
        return Platform::Rect::MinMax(drawn.xMin() - Margin, drawn.yMin() - Margin, drawn.xMax() + Margin,
                                      drawn.yMax() + Margin);
    };
    Platform::Rect arrow = grown(way.arrow);
    std::optional<Platform::Rect> icon;
    if (way.icon) {
        icon = grown(way.icon);
    }
    EXPECT_TRUE(hotspot->ContainsPoint(arrow.center())) << "a tap on the arrow misses the way back";
    int beyond = 0;
    for (float x = -20.0f; x <= 20.0f; x += 0.25f) {
        for (float y = -24.0f; y <= 24.0f; y += 0.25f) {
            Platform::Vector2 point{x, y};
            if (hotspot->ContainsPoint(point) && !arrow.Contains(point) && !(icon && icon->Contains(point))) {
                ++beyond;
            }
        }
    }
    EXPECT_EQ(beyond, 0) << "points of the way back's area lie away from its arrow and icon";
}

INSTANTIATE_TEST_SUITE_P(Places, WaysBack,
                         ::testing::Values(WayBack{"Pier", "DoorMarker", nullptr},
                                           WayBack{"Alley", "DoorMarker", nullptr},
                                           WayBack{"Greenhouse", "ExitMarker", nullptr},
                                           WayBack{"Lighthouse", "ExitMarker", nullptr}),
                         [](const ::testing::TestParamInfo<WayBack>& info) { return info.param.scene; });

// Held upright, a tap at either edge of a place, on its floor, its walls or its sky, walks her no further
// than keeps her whole figure inside the painting, so that no part of her leaves the window. Taps that land
// on a thing are left out: they walk her to it.
struct Upright {
    const char* scene;
    Platform::Vector2Int screen;
};

class EdgeTaps : public Testing::PlaceVisit, public ::testing::WithParamInterface<Upright> {
protected:
    EdgeTaps() : PlaceVisit(GetParam().screen) {}
};

TEST_P(EdgeTaps, ATapAtTheEdgeKeepsHerWholeInsideThePicture) {
    Enter(GetParam().scene, 1);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    game.Run(1);
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    Tovel::Player& her = *Tovel::KickStarter::player();
    Platform::Rect painted = Find("Back")->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    Platform::Vector3 low = camera->WorldToScreenPoint({painted.xMin(), painted.yMin(), 0.0f});
    Platform::Vector3 high = camera->WorldToScreenPoint({painted.xMax(), painted.yMax(), 0.0f});
    float left = std::max(low.x, 0.0f) + 3.0f;
    float right = std::min(high.x, static_cast<float>(game.screen.x)) - 3.0f;
    int walked = 0;
    for (float height : {0.2f, 0.5f, 0.7f, 0.8f, 0.9f}) {
        for (float x : {left, right}) {
            Platform::Vector2 tapped{x, game.screen.y * (1.0f - height)};
            Platform::Vector3 world = camera->ScreenToWorldPoint({tapped.x, tapped.y, 0.0f});
            bool onAThing = false;
            Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
                onAThing = onAThing || (hotspot.IsOn() && hotspot.ContainsPoint({world.x, world.y}));
            });
            if (onAThing || !Playing()) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "a tap at " << tapped.x << ", " << tapped.y);
            game.Tap(tapped);
            game.Run(0.2);
            game.WaitFor([&] { return !her.GetPath(); }, 10);
            game.Run(0.5);
            ++walked;
            std::optional<Platform::Rect> figure = Quorrin::FigureOf(her);
            ASSERT_TRUE(figure);
            EXPECT_GE(figure->xMin(), painted.xMin()) << "she stands half out of the picture's left edge";
            EXPECT_LE(figure->xMax(), painted.xMax()) << "she stands half out of the picture's right edge";
            Platform::Vector3 from = camera->WorldToScreenPoint({figure->xMin(), figure->yMin(), 0.0f});
            Platform::Vector3 to = camera->WorldToScreenPoint({figure->xMax(), figure->yMax(), 0.0f});
            EXPECT_TRUE(from.x >= 0.0f && to.x <= game.screen.x && from.y >= 0.0f && to.y <= game.screen.y)
                << "she leaves the window";
        }
    }
    EXPECT_GE(walked, 4) << "too few taps landed off the things";
}

INSTANTIATE_TEST_SUITE_P(Places, EdgeTaps,
                         ::testing::Values(Upright{"Terminal", {540, 1170}}, Upright{"Alley", {540, 1170}},
                                           Upright{"Pier", {540, 1170}}, Upright{"Lighthouse", {540, 1170}},
                                           Upright{"Greenhouse", {540, 1170}},
                                           Upright{"Terminal", {720, 1280}}, Upright{"Alley", {720, 1280}},
                                           Upright{"Pier", {720, 1280}}, Upright{"Lighthouse", {720, 1280}},
                                           Upright{"Greenhouse", {720, 1280}}),
                         [](const ::testing::TestParamInfo<Upright>& info) {
                             return std::string(info.param.scene) + std::to_string(info.param.screen.x) +
                                    "x" + std::to_string(info.param.screen.y);
                         });

// A tall place opens in a landscape window with what stands high above her out of view: a hint at the top
// of the view says so, and the first drag puts it away for the visit. The hint stands on the painting, off
// the markers on show, her figure and what the painting shows up there, as the Terminal's departures board.
// Held upright the whole place is in view and no hint shows.
struct TallPlace {
    const char* scene;
    Platform::Vector2Int screen;
    /// What the painting shows at the view's top that the hint is not about, in world units; none is empty.
    Platform::Rect pictured{};
    /// Where she stands, if not where she came in, in world units: by Gen, the view shows the Terminal's
    /// departures board at its top.
    std::optional<Platform::Vector2> standing{};
};

class LookUpHints : public Testing::PlaceVisit, public ::testing::WithParamInterface<TallPlace> {
protected:
    LookUpHints() : PlaceVisit(GetParam().screen) {}
};

TEST_P(LookUpHints, AHintAtTheTopShowsThereIsMoreAboveUntilTheFirstDrag) {
    Enter(GetParam().scene, 1);
    ASSERT_TRUE(Testing::Advance(
        game, [&] { return Playing(); }, 30));
    if (GetParam().standing) {
        Tovel::KickStarter::player()->Teleport({GetParam().standing->x, GetParam().standing->y, 0.0f});
        game.Run(2);
    }
    game.Run(1);
    auto* looking = Platform::Runtime::Current().FindComponent<Quorrin::LookAround>();
    ASSERT_NE(looking, nullptr);
    ASSERT_TRUE(looking->hintAbove);
    Platform::SceneObject& hint = *looking->hintAbove;
    bool landscape = game.screen.x > game.screen.y;
    ASSERT_EQ(hint.ActiveInHierarchy(), landscape) << "the hint shows only where there is more above";
    if (!landscape) {
        return;
    }
    Platform::Camera* camera = Tovel::KickStarter::CameraMain();
    std::optional<Platform::Rect> drawn;
    for (Platform::SpriteRenderer* part : hint.GetComponentsInChildren<Platform::SpriteRenderer>()) {
        Platform::Rect at = part->WorldBounds();
        drawn = drawn ? Platform::Rect::MinMax(
                            std::min(drawn->xMin(), at.xMin()), std::min(drawn->yMin(), at.yMin()),
                            std::max(drawn->xMax(), at.xMax()), std::max(drawn->yMax(), at.yMax()))
                      : at;
    }
    ASSERT_TRUE(drawn);
    Platform::Vector3 low = camera->WorldToScreenPoint({drawn->xMin(), drawn->yMin(), 0.0f});
    Platform::Vector3 high = camera->WorldToScreenPoint({drawn->xMax(), drawn->yMax(), 0.0f});
    EXPECT_LE(high.y, static_cast<float>(game.screen.y)) << "the hint is cut off at the top";
    EXPECT_GE(low.y, game.screen.y * 0.6f) << "the hint stands away from the top";
    Platform::Rect painting = Find("Back")->GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    EXPECT_GE(drawn->xMin(), painting.xMin()) << "the hint stands off the painting";
    EXPECT_LE(drawn->xMax(), painting.xMax()) << "the hint stands off the painting";
    const Platform::Rect& pictured = GetParam().pictured;
    EXPECT_FALSE(pictured.width > 0.0f && drawn->Overlaps(pictured)) << "the hint lies on a pictured thing";
    // A unit's gap, about a marker's half width, round the hint: just beside a marker it reads as one with
    // it.
    Platform::Rect clear = Platform::Rect::MinMax(drawn->xMin() - 1.0f, drawn->yMin() - 1.0f,
                                                  drawn->xMax() + 1.0f, drawn->yMax() + 1.0f);
    std::vector<Platform::Rect> markers;
    Tovel::KickStarter::stateHandler()->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        if (hotspot.IsOn() && hotspot.MarkerArea()) {
            EXPECT_FALSE(clear.Overlaps(*hotspot.MarkerArea()))
                << "the hint lies on or beside the marker of " << hotspot.Owner().name;
        }
    });
    Quorrin::DoorAreaGraphic::AddShown(0.2f, markers);
    Quorrin::HotSpotNameText::AddShown(markers);
    for (const Platform::Rect& shown : markers) {
        EXPECT_FALSE(drawn->Overlaps(shown)) << "the hint lies on a way out's arrow or a marker's name";
    }
    EXPECT_FALSE(drawn->Overlaps(*Quorrin::FigureOf(*Tovel::KickStarter::player())))
        << "the hint lies on her";
    // A short drag down the screen, beside the picture, brings some of what is above into view.
    game.Drag({game.screen.x * 0.02f, game.screen.y * 0.4f}, {game.screen.x * 0.02f, game.screen.y * 0.3f});
    game.Run(1);
    EXPECT_FALSE(hint.ActiveInHierarchy()) << "the hint stays after the view was dragged";
}

// The Terminal's departures board, across the painting's middle above the gates.
constexpr Platform::Rect DeparturesBoard{-7.5f, 1.375f, 15.0f, 2.07f};

INSTANTIATE_TEST_SUITE_P(Places, LookUpHints,
                         ::testing::Values(TallPlace{"Terminal", {1170, 540}, DeparturesBoard},
                                           TallPlace{"Lighthouse", {1170, 540}},
                                           TallPlace{"Greenhouse", {1170, 540}},
                                           TallPlace{"Terminal", {540, 1170}},
                                           TallPlace{"Terminal", {720, 1280}},
                                           TallPlace{"Lighthouse", {720, 1280}}),
                         [](const ::testing::TestParamInfo<TallPlace>& info) {
                             return std::string(info.param.scene) + std::to_string(info.param.screen.x) +
                                    "x" + std::to_string(info.param.screen.y) +
                                    (info.param.standing ? "ByGen" : "");
                         });

} // namespace

namespace {

/// How far apart two boxes lie along the farther axis; 0 where they touch or overlap.
float Apart(const Platform::Rect& a, const Platform::Rect& b) {
    return std::max(
        {0.0f, a.xMin() - b.xMax(), b.xMin() - a.xMax(), a.yMin() - b.yMax(), b.yMin() - a.yMax()});
}

// Wherever she stands close by Gen at the transmitter, and by Noro before the lit hut, each marker stays on
// or touching what it marks, a person's by the upper half of them rather than at her feet, wholly in view,
// off her face and off every other marker, and lies on no more of her than its edge.
TEST_P(PierMarkers, BesideGenAndNoroEachMarkerTouchesWhatItMarks) {
    struct Mark {
        const char* icon;
        const char* hotspot;
        const char* person;
    };
    auto check = [&](const std::vector<Mark>& marks) {
        Platform::Rect view = View();
        Platform::Rect hers = *Quorrin::FigureOf(*Tovel::KickStarter::player());
        std::vector<Platform::Rect> shown;
        for (const Mark& mark : marks) {
            Platform::SceneObject* object = game.fixture.runtime().Find(mark.icon);
            if (!object) {
                object = Find(mark.icon);
            }
            ASSERT_NE(object, nullptr) << mark.icon;
            auto* icon = object->GetComponent<Platform::SpriteRenderer>();
            if (!object->ActiveInHierarchy() || !icon->Enabled()) {
                continue;
            }
            Platform::Rect drawn = icon->WorldBounds();
            Platform::Rect circle = icon->FilledWorldBounds();
            EXPECT_TRUE(view.Contains(drawn.min()) && view.Contains(drawn.max()))
                << mark.icon << " leaves the view";
            EXPECT_FALSE(circle.Overlaps(Quorrin::HotSpotIconPlacement::FaceOf(hers)))
                << mark.icon << " on her face";
            EXPECT_LE(Platform::Rect::MinMax(std::max(circle.xMin(), hers.xMin()), 0.0f,
                                             std::min(circle.xMax(), hers.xMax()), 1.0f)
                              .width *
                          std::max(0.0f, std::min(circle.yMax(), hers.yMax()) -
                                             std::max(circle.yMin(), hers.yMin())),
                      circle.width * circle.height * 0.3f)
                << mark.icon << " lies on her";
            Platform::SceneObject* spot = game.fixture.runtime().Find(mark.hotspot);
            Platform::Rect owner = spot->GetComponent<Tovel::Hotspot>()->AreaBounds();
            if (mark.person) {
                owner = *Quorrin::FigureOf(*Tovel::KickStarter::stateHandler()->Characters().Find(
                    [&](Tovel::Char& character) { return character.Owner().name == mark.person; }));
                EXPECT_FALSE(circle.Overlaps(Quorrin::HotSpotIconPlacement::FaceOf(owner)))
                    << mark.icon << " covers the face of " << mark.person;
                EXPECT_GE(circle.center().y, owner.center().y)
                    << mark.icon << " stands below the middle of " << mark.person << ", at "
                    << circle.center().x << ", " << circle.center().y;
            }
            EXPECT_LE(Apart(drawn, owner), 0.3f) << mark.icon << " stands off what it marks, at "
                                                 << circle.center().x << ", " << circle.center().y;
            for (const Platform::Rect& other : shown) {
                EXPECT_FALSE(drawn.Overlaps(other)) << mark.icon << " on another marker";
            }
            shown.push_back(drawn);
        }
    };
    Testing::Place place(game);
    ASSERT_TRUE(place.Start());
    // At the transmitter, beside Gen, between him and it, and just in front of him.
    for (Platform::Vector2 at : {Platform::Vector2{-2.1f, -17.0f}, Platform::Vector2{-1.0f, -16.5f},
                                 Platform::Vector2{0.0f, -16.2f}, Platform::Vector2{-0.5f, -15.0f},
                                 Platform::Vector2{2.5f, -16.0f}, Platform::Vector2{0.8f, -19.0f}}) {
        SCOPED_TRACE(testing::Message() << "in the Terminal she stands at " << at.x << ", " << at.y);
        Tovel::KickStarter::player()->Teleport({at.x, at.y, 0.0f});
        game.Run(1.5);
        check({{"Gen/Icon", "GenSpot", "Gen"}, {"Transmitter/Icon", "Transmitter", nullptr}});
    }
    place.SetBoolean(LampLit, true);
    place.SetInteger(DiskShanty, 1);
    ASSERT_TRUE(place.Enter("Lighthouse"));
    game.Run(3);
    // Where a tap on Noro leaves her, and close on his right before the hut.
    for (Platform::Vector2 at : {Platform::Vector2{-3.0f, -18.3f}, Platform::Vector2{-4.2f, -14.5f},
                                 Platform::Vector2{-5.0f, -14.0f}, Platform::Vector2{-4.5f, -13.0f},
                                 Platform::Vector2{-3.5f, -14.0f}}) {
        SCOPED_TRACE(testing::Message() << "at the Lighthouse she stands at " << at.x << ", " << at.y);
        Tovel::KickStarter::player()->Teleport({at.x, at.y, 0.0f});
        game.Run(1.5);
        check({{"NoroIcon", "NoroSpot", "Noro"},
               {"DeskIcon", "Desk", nullptr},
               {"WirelessIcon", "Wireless", nullptr}});
    }
}

} // namespace
