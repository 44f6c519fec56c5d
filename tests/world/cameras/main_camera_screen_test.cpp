/*
 * Checks how the main camera turns a screen size, a safe area and an aspect ratio rule into a
 * playable rectangle, the bars beside it, and the limits put on menus and the pointer. A test sets
 * the ratio rule in the settings first and then calls Screen, which recalculates the rectangles on
 * the spot. Results come in pixels or as fractions of the screen, measured from the bottom or from
 * the top. The frame-driven test goes without Screen and lets Frame pick up a changed safe area.
 */
#include "camera_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Rect;

namespace {

class PlayableAreaTest : public Testing::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // The settings object belongs to the fixture, so KickStarter holds a plain pointer to it
        // that TearDown must clear before the fixture dies.
        KickStarter::SetSettingsManager(&settings);
    }
    void TearDown() override { KickStarter::SetSettingsManager(nullptr); }

    void Screen(float width, float height, Rect safe) {
        TovelScreen::Set({width, height}, safe);
        main->RecalculateRects();
    }

    SettingsManager settings;
};

TEST_F(PlayableAreaTest, AFixedRatioOnATallSafeAreaPutsBarsTopAndBottom) {
    settings.aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    settings.wantedAspectRatio = 16.0f / 9.0f;
    Screen(900, 1950, {0, 0, 900, 1950});
    // A bar is half of what the wanted ratio leaves over: 900/1950 is 0.4615, divided by 1.7778
    // gives 0.2596, and (1 - 0.2596) / 2 is 0.3702 of the height. In pixels that is two bars of
    // 721.875 round a picture of 506.25.
    float expected = (1.0f - (9.0f / 19.5f) / (16.0f / 9.0f)) / 2.0f;
    EXPECT_NEAR(main->BorderWidth(), expected, 1e-5f);
    EXPECT_NEAR(expected, 0.370f, 1e-3f);
    EXPECT_EQ(main->BorderOrientation(), MenuOrientation::Horizontal);

    Rect pixels = main->GetPlayableScreenArea(false);
    EXPECT_NEAR(pixels.y, expected * 1950.0f, 1e-2f);
    EXPECT_NEAR(pixels.height, 1950.0f * (1.0f - 2.0f * expected), 1e-2f);
    EXPECT_NEAR(pixels.height / pixels.width, 9.0f / 16.0f, 1e-4f)
        << "the playable area has the wanted ratio";
    // The platform camera's rect is in fractions of the screen, so its y is the bar width itself,
    // without the 1950.
    EXPECT_NEAR(rendering->rect.y, expected, 1e-5f);
    EXPECT_NEAR(main->PlayableScreenDiagonalLength(), std::hypot(pixels.width, pixels.height), 1e-2f);
}

TEST_F(PlayableAreaTest, InvertedFormsMeasureFromTheTopAndRelativeFormsDivideByTheScreen) {
    // A notch of 100 pixels on the left and a home bar of 40 at the bottom.
    Screen(2000, 1000, {100, 40, 1900, 960});
    EXPECT_EQ(main->GetPlayableScreenArea(false), (Rect{100, 40, 1900, 960}));
    // Inverted, y is the gap above the area: 1000 - 40 - 960 = 0. The home bar's 40 pixels count
    // only when measuring from the bottom.
    EXPECT_EQ(main->GetPlayableScreenArea(false, true), (Rect{100, 0, 1900, 960}));
    Rect relative = main->GetPlayableScreenArea(true);
    EXPECT_FLOAT_EQ(relative.x, 0.05f);
    EXPECT_FLOAT_EQ(relative.y, 0.04f);
    EXPECT_FLOAT_EQ(main->GetPlayableScreenArea(true, true).y, 0.0f);
    EXPECT_EQ(main->GetMainGameViewOffset(), Platform::Vector2(100, 0));
    // Menu space runs from 0 to 1 over the playable area, from its top left: (1050 - 100) / 1900
    // and (480 - 0) / 960 are both 0.5.
    EXPECT_EQ(main->ConvertToMenuSpace({1050, 480}), Platform::Vector2(0.5f, 0.5f));
}

TEST_F(PlayableAreaTest, RatiosInsideTheRangeCountAsBarsOfNoWidthAndWiderOnesGetSideBars) {
    settings.aspectRatioEnforcement = AspectRatioEnforcement::Range;
    settings.wantedAspectRatio = 1.5f;
    settings.maxAspectRatio = 2.0f;
    // 1800/1000 is 1.8, between 1.5 and 2.0, so nothing is cut off.
    Screen(1800, 1000, {0, 0, 1800, 1000});
    EXPECT_EQ(main->BorderWidth(), 0.0f);
    EXPECT_EQ(main->BorderOrientation(), MenuOrientation::Vertical);
    Screen(3000, 1000, {0, 0, 3000, 1000});
    // A ratio of 3 is brought down to the maximum of 2: each side bar takes a sixth of the width,
    // 500 pixels, so the second one starts at 2500.
    EXPECT_NEAR(main->BorderWidth(), (1.0f - 2.0f / 3.0f) / 2.0f, 1e-5f);
    EXPECT_NEAR(main->GetPlayableScreenArea(false).width, 2000.0f, 1e-2f);
    EXPECT_NEAR(main->BorderRect(1).x, 2500.0f, 1e-2f);
}

TEST_F(PlayableAreaTest, AnEmptySafeAreaOrANonPositiveRatioKeepsTheLastRectanglesWithoutBars) {
    settings.aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    settings.wantedAspectRatio = 0.0f;
    Screen(1280, 720, {0, 0, 1280, 720});
    EXPECT_EQ(main->BorderWidth(), 0.0f);
    Rect before = main->GetPlayableScreenArea(false);
    // With no area to measure, the rectangle from the call before stays in force.
    Screen(1280, 720, {0, 0, 0, 0});
    EXPECT_EQ(main->GetPlayableScreenArea(false), before);
    EXPECT_EQ(rendering->rect, (Rect{0, 0, 1, 1}));
}

TEST_F(PlayableAreaTest, ASafeAreaChangeRelaysOutOnTheNextFrameButNotTheFirstComputation) {
    int updates = 0;
    EventManager::OnUpdatePlayableScreenArea->Subscribe([&] { ++updates; });
    Platform::SceneObject& hub = Platform::SceneObject::Create("Hub");
    hub.AddComponent<EventManager>();
    KickStarter::SetGameEngine(&hub);
    Frame();
    EXPECT_EQ(updates, 1) << "only the first frame's own measurement: the first comparison re-lays nothing";
    TovelScreen::Set({1280, 720}, {50, 0, 1230, 720});
    Frame();
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(main->GetPlayableScreenArea(false).x, 50.0f);
    // The safe area is the same as on the frame before, so no further event is raised.
    Frame();
    EXPECT_EQ(updates, 2);
}

TEST_F(PlayableAreaTest, MenusAreKeptInsideTheBars) {
    settings.aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    settings.wantedAspectRatio = 2.0f;
    Screen(1000, 1000, {0, 0, 1000, 1000});
    // Bars of a quarter of the height each.
    EXPECT_EQ(main->LimitMenuToAspect({10, 100, 200, 100}), (Rect{10, 250, 200, 100}));
    // The playable band runs from 250 to 750. A menu 100 high that starts at 700 would end at 800,
    // so it moves up to 650.
    EXPECT_EQ(main->LimitMenuToAspect({10, 700, 200, 100}), (Rect{10, 650, 200, 100}));
    // A menu taller than the band cannot be fitted by moving it, so it is cut to the band's 500.
    EXPECT_EQ(main->LimitMenuToAspect({10, 0, 200, 900}).height, 500.0f);
}

TEST_F(PlayableAreaTest, ThePointerIsKeptInsideTheBarsOnlyWhenTheCursorSettingsAskIt) {
    settings.aspectRatioEnforcement = AspectRatioEnforcement::Fixed;
    settings.wantedAspectRatio = 2.0f;
    Screen(1000, 1000, {0, 0, 1000, 1000});
    CursorManager cursors;
    cursors.keepCursorWithinScreen = false;
    KickStarter::SetCursorManager(&cursors);
    EXPECT_EQ(main->LimitToAspect({500, 100}), Platform::Vector2(500, 100));
    cursors.keepCursorWithinScreen = true;
    EXPECT_EQ(main->LimitToAspect({500, 100}), Platform::Vector2(500, 251)) << "a pixel inside the bar";
    // The far edges are exclusive: the last pixels inside are 999 across and 749 down.
    EXPECT_EQ(main->LimitToAspect({1000, 900}), Platform::Vector2(999, 749));
    Rect menu{600, 300, 100, 100};
    // The menu spans 600 to 700 and 300 to 400, so (0, 500) lands on its corner (600, 400), which
    // the bars at 250 and 750 leave alone.
    EXPECT_EQ(main->LimitToAspect({0, 500}, &menu), Platform::Vector2(600, 400)) << "a limiting menu first";
    // The cursor manager is a local, so the pointer to it is dropped before it goes out of scope.
    KickStarter::SetCursorManager(nullptr);
}

} // namespace
