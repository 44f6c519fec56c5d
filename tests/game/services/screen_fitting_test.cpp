/*
 * Checks components that fit the view to the screen and move post-processing values over time. The
 * fitting ones read the screen when they are created, so each test sets TovelScreen first and then
 * activates a prepared object. The volume ones are stepped in quarter-second frames and read part
 * way and at the end. Expected sizes and anchors are worked out from ratios of the screen's sides.
 */
#include "game/services/screen_fitting.h"
#include "game/services/services_fixture.h"
#include "game/services/volume_helpers.h"

#include "core/tovel_screen.h"
#include "platform/render/camera.h"
#include "platform/render/volume.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace Quorrin::Testing {
namespace {

class ScreenFittingTest : public ServicesTest {
protected:
    ScreenFittingTest() {
        AddScene("Room");
        Start("Room");
    }

    /// Adds the adjuster to an inactive object so that it is created on the screen given.
    Platform::RectTransform& FittedRect(Platform::Vector2 screen, Platform::Rect area) {
        // Both the engine's screen and the device are given the same area, and both before the
        // panel is activated, since the adjuster takes its measure on creation.
        Tovel::TovelScreen::Set(screen, area);
        device.safeArea.area = area;
        Platform::SceneObject& panel = Object("Panel");
        panel.SetActive(false);
        auto& rect = panel.AddComponent<Platform::RectTransform>();
        panel.AddComponent<UI::SafeAreaAdjuster>();
        panel.SetActive(true);
        return rect;
    }
};

// At 1080x2340 the size stays 5, the authored shape. At 1080x1920 the height ratio is 1920/2340,
// about 0.8205, which would make 4.1026. FixedWidth gives the midpoint of that and 5, 4.5513, and
// Middle the midpoint of 4.5513 and 5, 4.7756. FixedHeight keeps 5. A window of 0x0 keeps the size
// too, with no ratio to divide by.
TEST_F(ScreenFittingTest, TheAspectControllerKeepsOrStretchesTheAuthoredSize) {
    CameraAspectController controller;
    struct Case {
        CameraAspectController::MatchMode mode;
        float width;
        float height;
        float expected;
    };
    using Mode = CameraAspectController::MatchMode;
    for (Case c : {Case{Mode::FixedWidth, 1080, 2340, 5.0f}, Case{Mode::Middle, 1080, 2340, 5.0f},
                   Case{Mode::FixedHeight, 1080, 1920, 5.0f}, Case{Mode::FixedWidth, 1080, 1920, 4.5513f},
                   Case{Mode::Middle, 1080, 1920, 4.7756f}, Case{Mode::FixedWidth, 0, 0, 5.0f}}) {
        controller.matchMode = c.mode;
        EXPECT_NEAR(controller.FittedSize(5.0f, c.width, c.height), c.expected, 1e-3f)
            << static_cast<int>(c.mode) << " " << c.width << "x" << c.height;
    }
}

// No frame is stepped: activating the rig is enough to change the camera, so the camera and mode
// must be set before that.
TEST_F(ScreenFittingTest, TheAspectControllerActsOnItsCameraWhenCreated) {
    Tovel::TovelScreen::Set({1080, 1920}, {0, 0, 1080, 1920});
    Platform::SceneObject& rig = Object("Rig");
    rig.SetActive(false);
    auto& camera = rig.AddComponent<Platform::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    auto& controller = rig.AddComponent<CameraAspectController>();
    controller.camera = &camera;
    controller.matchMode = CameraAspectController::MatchMode::FixedWidth;
    rig.SetActive(true);
    EXPECT_NEAR(camera.orthographicSize, 4.5513f, 1e-3f);
}

// A landscape size applies only in a window wider than it is tall; upright, the fitted size stands.
TEST_F(ScreenFittingTest, ALandscapeSizeReplacesTheFittedOneOnlyInALandscapeWindow) {
    struct Case {
        Platform::Vector2 screen;
        float expected;
    };
    // 1170x540 is wider than tall and takes 11.25. 540x1170 has the authored 720x1560 shape, and
    // 720x1280 does not, but the mode left at its default does not stretch the size, so both keep
    // 24.375.
    for (Case c : {Case{{1170, 540}, 11.25f}, Case{{540, 1170}, 24.375f}, Case{{720, 1280}, 24.375f}}) {
        Tovel::TovelScreen::Set(c.screen, {0, 0, c.screen.x, c.screen.y});
        // A new rig for each case, because the controller fits its camera on creation and would
        // not show a later change of screen here.
        Platform::SceneObject& rig = Object("Rig");
        rig.SetActive(false);
        auto& camera = rig.AddComponent<Platform::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = 24.375f;
        auto& controller = rig.AddComponent<CameraAspectController>();
        controller.camera = &camera;
        controller.baseWidth = 720.0f;
        controller.baseHeight = 1560.0f;
        controller.landscapeSize = 11.25f;
        rig.SetActive(true);
        EXPECT_NEAR(camera.orthographicSize, c.expected, 1e-3f) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(ScreenFittingTest, TheSafeAreaBecomesTheRectanglesAnchors) {
    // The area is x, y, width and height. The bottom anchor is 102/2340, about 0.0436, and the top
    // one (102 + 2136)/2340, about 0.9564.
    Platform::RectTransform& rect = FittedRect({1080, 2340}, {0, 102, 1080, 2136});
    EXPECT_NEAR(rect.anchorMin.x, 0.0f, 1e-4f);
    EXPECT_NEAR(rect.anchorMin.y, 0.0436f, 1e-4f);
    EXPECT_NEAR(rect.anchorMax.x, 1.0f, 1e-4f);
    EXPECT_NEAR(rect.anchorMax.y, 0.9564f, 1e-4f);
}

// Dividing by a zero screen would give meaningless anchors, so the centred defaults have to
// survive.
TEST_F(ScreenFittingTest, AScreenWithoutSizeLeavesTheAnchorsAlone) {
    Platform::RectTransform& rect = FittedRect({0, 0}, {0, 0, 0, 0});
    EXPECT_EQ(rect.anchorMin, Platform::Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.anchorMax, Platform::Vector2(0.5f, 0.5f));
}

TEST_F(ScreenFittingTest, TheFocusFollowsCheckAndAVolumeWithoutDepthOfFieldIsLeftAlone) {
    Platform::VolumeProfile profile;
    profile.settings.depthOfField.active = true;
    Platform::SceneObject& focus = Object("Focus");
    focus.AddComponent<Platform::Volume>().profile = &profile;
    auto& controller = focus.AddComponent<VolumeController>();
    Step();
    // The controller sets its own starting focus of 40 in the first frame; Change then moves it
    // gradually to the new distance.
    EXPECT_FLOAT_EQ(profile.settings.depthOfField.focusDistance, 40.0f);
    controller.Change(10);
    fixture.Step(3, 0.25);
    float partWay = profile.settings.depthOfField.focusDistance;
    EXPECT_LT(partWay, 40.0f);
    EXPECT_GT(partWay, 10.0f);
    fixture.Step(3, 0.25);
    EXPECT_FLOAT_EQ(profile.settings.depthOfField.focusDistance, 10.0f);

    // Depth of field is not switched on in this profile. Its distance is still the default 10,
    // where an active one would have been set to 40.
    Platform::VolumeProfile plain;
    Platform::SceneObject& blur = Object("Plain");
    blur.AddComponent<Platform::Volume>().profile = &plain;
    auto& idle = blur.AddComponent<VolumeController>();
    Step(3);
    EXPECT_FALSE(idle.dof);
    EXPECT_FLOAT_EQ(plain.settings.depthOfField.focusDistance, 10.0f) << "the default is untouched";
}

TEST_F(ScreenFittingTest, TheEndingMovesOneVolumeDownAndAnotherUpToHalf) {
    Platform::SceneObject& end = Object("End");
    auto& changer = end.AddComponent<EndVolumeChanger>();
    Platform::Volume* volumes[3];
    for (int index = 0; index < 3; ++index) {
        volumes[index] = &Object("Volume").AddComponent<Platform::Volume>();
        // Just the first volume starts at full weight, so B staying at 0 and C rising from 0 can
        // be told apart from A's fall.
        volumes[index]->weight = index == 0 ? 1.0f : 0.0f;
    }
    changer.volumeA = volumes[0];
    changer.volumeB = volumes[1];
    changer.volumeC = volumes[2];
    changer.WeightAC();
    // One second of frames is too short to empty A; the five after it bring the total to 2.25
    // seconds, by which both moves are over. C stops at 0.5, not at full weight.
    fixture.Step(4, 0.25);
    EXPECT_GT(volumes[0]->weight, 0.0f);
    fixture.Step(5, 0.25);
    EXPECT_FLOAT_EQ(volumes[0]->weight, 0.0f);
    EXPECT_FLOAT_EQ(volumes[2]->weight, 0.5f);
    EXPECT_FLOAT_EQ(volumes[1]->weight, 0.0f);
}

} // namespace
} // namespace Quorrin::Testing
