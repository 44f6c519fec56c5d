/*
 * Drives the camera actions against a main camera and reads the outcome mostly from that camera.
 * The usual order is to set the fields, resolve them with AssignValues and then call Run. A result
 * below 0 asks for another call after a frame, a positive one is a time to wait, and 0 ends the
 * action. Frame moves time on between the calls, so a wait can be checked both before and after
 * its end.
 */
#include "../../../world/cameras/camera_fixture.h"
#include "actions/library/camera/camera_actions.h"
#include "platform/scene/scene_object.h"
#include "world/background_image.h"
#include "world/cameras/game_camera_25d.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/game_camera_third_person.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

class CameraActionsTest : public Testing::CameraFixture {};

TEST_F(CameraActionsTest, SwitchingToTheCameraInUseDoesNothingAndATimedSwitchWaitsForItsTransition) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    _Camera& b = AddCamera("B", {10, 0, -10});
    main->SetGameCamera(&a);
    ActionCamera action;
    action.linkedCamera = &a;
    action.willWait = true;
    action.transitionTime = 1.0f;
    action.AssignValues(nullptr);
    // Camera A is already attached, so neither willWait nor the transition time of 1 second causes
    // a wait.
    EXPECT_EQ(action.Run(), 0.0f);

    action.linkedCamera = &b;
    action.AssignValues(nullptr);
    EXPECT_LT(action.Run(), 0.0f);
    EXPECT_TRUE(main->IsInTransition());
    // Half a second into the 1 second transition the action still waits; the next 0.6 bring the
    // total to 1.1, and it ends.
    Frame(0.5);
    EXPECT_LT(action.Run(), 0.0f);
    Frame(0.6);
    EXPECT_EQ(action.Run(), 0.0f);
    EXPECT_FALSE(action.isRunning);
}

TEST_F(CameraActionsTest, SkippingWithNoCameraToGoToEndsQuietly) {
    ActionCamera toLast;
    // No camera has been attached in this test, so there is no last one to return to. Skip must
    // cope with that and leave the main camera without one.
    toLast.returnToLast = true;
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not get the last gameplay camera");
    toLast.Skip();
    ActionCameraCrossfade crossfade;
    crossfade.AssignValues(nullptr);
    crossfade.Skip();
    EXPECT_EQ(main->attachedCamera(), nullptr);
}

TEST_F(CameraActionsTest, AnInstantFadeNeverWaitsAndATimedOneWaitsWhileFading) {
    ActionFade instant;
    instant.fadeType = FadeType::fadeOut;
    instant.isInstant = true;
    // The speed would mean a wait if it counted; isInstant overrides it, and the alpha is 1
    // straight after Run.
    instant.fadeSpeed = 3.0f;
    instant.willWait = true;
    instant.AssignValues(nullptr);
    EXPECT_EQ(instant.Run(), 0.0f);
    EXPECT_EQ(main->GetFadeAlpha(), 1.0f);

    ActionFade timed;
    // This fade keeps the default type and starts from the alpha of 1 that the instant fade left.
    // It lasts 0.5 seconds, so it is still going at 0.3 and has reached 0 by 0.6.
    timed.fadeSpeed = 0.5f;
    timed.willWait = true;
    timed.AssignValues(nullptr);
    EXPECT_LT(timed.Run(), 0.0f);
    Frame(0.3);
    EXPECT_LT(timed.Run(), 0.0f);
    Frame(0.3);
    EXPECT_EQ(timed.Run(), 0.0f);
    EXPECT_EQ(main->GetFadeAlpha(), 0.0f);
}

TEST_F(CameraActionsTest, ShakeIntensityIsScaledByTheAttachedCamerasKind) {
    _Camera& flat = AddCamera<GameCamera2D>("Flat", {0, 0, -10});
    _Camera& deep = AddCamera("Deep", {0, 0, -10});
    // The intensity is divided by a number that depends on the kind of camera: 67 / 67 gives 1
    // here, while the 2D camera's 2.03 means a divisor of about 33.
    EXPECT_FLOAT_EQ(ActionCameraShake::ScaledIntensity(67, &deep), 1.0f);
    EXPECT_NEAR(ActionCameraShake::ScaledIntensity(67, &flat), 2.03f, 0.01f);
    EXPECT_FLOAT_EQ(ActionCameraShake::ScaledIntensity(67, nullptr), 1.0f) << "no camera: the common divisor";

    main->SetGameCamera(&deep);
    ActionCameraShake shake;
    shake.shakeIntensity = 67;
    shake.duration = 2.0f;
    shake.willWait = true;
    shake.AssignValues(nullptr);
    // The wait is returned as its whole length instead of being polled for, so the second call
    // ends the action although no frame has passed.
    EXPECT_EQ(shake.Run(), 2.0f);
    EXPECT_TRUE(main->IsShaking());
    EXPECT_EQ(shake.Run(), 0.0f);
}

TEST_F(CameraActionsTest, ASplitWhoseAmountsPassTheWholeKeepsTheRestForTheSecond) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    _Camera& b = AddCamera("B", {5, 0, -10});
    ActionCameraSplit split;
    split.cam1 = &a;
    split.cam2 = &b;
    // The two amounts add up to 1.4. The first is kept, and Run writes 1 - 0.7 = 0.3 back into the
    // second.
    split.splitAmount1 = 0.7f;
    split.splitAmount2 = 0.7f;
    split.mainIsTopLeft = true;
    split.AssignValues(nullptr);
    EXPECT_EQ(split.Run(), 0.0f);
    EXPECT_NEAR(split.splitAmount2, 0.3f, 1e-6f);
    EXPECT_TRUE(main->IsSplitScreen());
    EXPECT_EQ(main->attachedCamera(), &a);

    split.turnOff = true;
    split.Run();
    EXPECT_FALSE(main->IsSplitScreen());
}

TEST_F(CameraActionsTest, ASwitchToAFixedCameraIsInstantAndWarnsAndItsShakeShakesThePictureToo) {
    _Camera& a = AddCamera("A", {0, 0, -10});
    auto& fixed = AddCamera<GameCamera25D>("Hall", {4, 0, -10});
    main->SetGameCamera(&a);
    ActionCamera action;
    action.linkedCamera = &fixed;
    // A 2.5D camera can't be blended to, so this time is dropped with a warning and willWait has
    // nothing left to wait for.
    action.transitionTime = 2.0f;
    action.willWait = true;
    action.AssignValues(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Switching to a 2.5D camera (Hall) must be instantaneous.");
    EXPECT_EQ(action.Run(), 0.0f) << "nothing to wait for";
    EXPECT_EQ(main->attachedCamera(), &fixed);
    EXPECT_FALSE(main->IsInTransition());

    BackgroundImage& image = Platform::SceneObject::Create("Picture").AddComponent<BackgroundImage>();
    // The shake reaches the picture through the attached camera's link to it; 67 / 0.67 gives the
    // 100 expected below.
    fixed.backgroundImage = &image;
    ActionCameraShake shake;
    shake.shakeIntensity = 67;
    shake.AssignValues(nullptr);
    shake.Run();
    EXPECT_FLOAT_EQ(image.ShakeIntensity(), 100.0f) << "the picture shakes at the intensity / 0.67";
    EXPECT_TRUE(main->IsShaking());
}

TEST_F(CameraActionsTest, RotatingAThirdPersonCameraWaitsWhileItTurnsLooksAtObjectsAndNeedsTheCamera) {
    ActionCameraTP nothing;
    nothing.AssignValues(nullptr);
    EXPECT_EQ(nothing.Run(), 0.0f) << "no camera: it ends";

    auto& orbit = AddCamera<GameCameraThirdPerson>("Orbit", {0, 0, -10}, false);
    ActionCameraTP turn;
    turn.thirdPersonCamera = &orbit;
    turn.newRotation = {40.0f, 10.0f, 0.0f};
    turn.transitionTime = 3.0f;
    turn.willWait = true;
    turn.AssignValues(nullptr);
    EXPECT_LT(turn.Run(), 0.0f);
    EXPECT_TRUE(orbit.IsAutoMoving());
    int frames = 0;
    // The cap of 100 frames, 5 seconds in all, keeps the test finite if the turn never ends. More
    // than one frame shows that the camera turned gradually and didn't jump.
    while (turn.Run() < 0.0f && frames < 100) {
        Frame(0.05);
        ++frames;
    }
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(orbit.IsAutoMoving());
    EXPECT_NEAR(orbit.SpinAngle(), 40.0f, 1e-3f) << "x and y go on as the spin and the pitch";
    EXPECT_NEAR(orbit.PitchAngle(), 10.0f, 1e-3f);

    Platform::SceneObject& lamp = Platform::SceneObject::Create("Lamp");
    ActionCameraTP look;
    look.thirdPersonCamera = &orbit;
    look.method = NewTPCamMethod::SetLookAtOverride;
    look.lookAtOverride = &lamp.GetTransform();
    look.AssignValues(nullptr);
    // Setting or clearing the target takes effect within this one call, so there is no wait.
    EXPECT_EQ(look.Run(), 0.0f);
    EXPECT_EQ(orbit.LookAtOverride(), &lamp.GetTransform());
    ActionCameraTP clear;
    clear.thirdPersonCamera = &orbit;
    clear.method = NewTPCamMethod::ClearLookAtOverride;
    clear.AssignValues(nullptr);
    EXPECT_EQ(clear.Run(), 0.0f);
    EXPECT_EQ(orbit.LookAtOverride(), nullptr);

    // Run follows without a Frame in between, so the rotation set here by hand is the one the snap
    // reads. Its -90 degrees about y become the spin.
    main->GetTransform().SetRotation(Platform::Math::Euler(0.0f, -90.0f, 0.0f));
    ActionCameraTP snap;
    snap.thirdPersonCamera = &orbit;
    snap.method = NewTPCamMethod::SnapToMainCamera;
    snap.AssignValues(nullptr);
    EXPECT_EQ(snap.Run(), 0.0f);
    EXPECT_NEAR(orbit.SpinAngle(), -90.0f, 1e-3f);
}

} // namespace
