/*
 * Feeds chosen drag vectors to a 2D drag camera and checks panning, gliding, axis limits and a
 * stopped clock. FedDragCamera replaces the input query, so a test sets its input field and then
 * runs frames, and the camera handles the value like a pointer drag.
 */
#include "camera_fixture.h"
#include "world/cameras/game_camera_2d_drag.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector2;

namespace {

/// A drag camera fed by the test rather than by the pointer.
class FedDragCamera : public GameCamera2DDrag {
    DESCRIBED(FedDragCamera, GameCamera2DDrag)

public:
    // Stays in force for every frame until changed, so a test ends a drag by setting it back to
    // zero.
    Vector2 input{0.0f};
    Vector2 GetInputVector() override { return input; }
};
void FedDragCamera::Describe(Platform::Type<FedDragCamera>&) {}
DEFINE_TYPE(FedDragCamera)

class DragCameraTest : public Testing::CameraFixture {};

TEST_F(DragCameraTest, ADragPansAgainstTheFingerAndGlidesToAStop) {
    auto& camera = AddCamera<FedDragCamera>("Drag", {0, 0, -10});
    camera.input = {200, 0};
    for (int i = 0; i < 10; ++i) {
        Frame(0.05);
    }
    float panned = camera.GetPosition().x;
    EXPECT_LT(panned, 0.0f) << "without invertX the view moves against the finger";
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, panned);
    camera.input = {};
    Frame(0.05);
    // Velocity has the sign of the finger while the position runs the other way, so a positive
    // glide goes with the negative pan above.
    float glide = camera.Velocity().x;
    EXPECT_GT(glide, 0.0f);
    // 200 frames of 0.05 seconds give the glide ten seconds to die out.
    for (int i = 0; i < 200; ++i) {
        Frame(0.05);
    }
    EXPECT_NEAR(camera.Velocity().x, 0.0f, 1e-3f);
}

TEST_F(DragCameraTest, LockedAxesStayAndLimitedOnesNeverLeaveTheirRange) {
    auto& camera = AddCamera<FedDragCamera>("Drag", {0, 0, -10});
    camera.yLock = RotationLock::Locked;
    camera.xLock = RotationLock::Limited;
    camera.minX = -1.0f;
    camera.maxX = 1.0f;
    // A strong push on both axes: y must not react at all, and the negative x drives the view up
    // against its upper limit of 1.
    camera.input = {-3000, 3000};
    for (int i = 0; i < 100; ++i) {
        Frame(0.05);
        EXPECT_LE(camera.GetPosition().x, 1.0f);
        EXPECT_EQ(camera.GetPosition().y, 0.0f);
    }
    EXPECT_NEAR(camera.GetPosition().x, 1.0f, 0.05f);
}

TEST_F(DragCameraTest, AFrozenClockHoldsTheCameraWhereItIs) {
    auto& camera = AddCamera<FedDragCamera>("Drag", {0, 0, -10});
    camera.input = {500, 0};
    Frame(0.05);
    camera.input = {};
    Vector2 before = camera.GetPosition();
    // The drag has left some speed behind, but with a time scale of zero no time passes for it to
    // act in.
    fixture.runtime().time.timeScale = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frame(0.05);
    }
    EXPECT_EQ(camera.GetPosition(), before);
}

TEST_F(DragCameraTest, WithoutGameplayThePointerDoesNotPan) {
    // The plain class is used here, so the real input query answers instead of the test's.
    auto& camera = AddCamera<GameCamera2DDrag>("Drag", {0, 0, -10});
    main->SetGameCamera(&camera);
    EXPECT_EQ(camera.GetInputVector(), Vector2(0.0f));
}

} // namespace
