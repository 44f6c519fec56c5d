/*
 * Steps a first person camera by hand and checks its pitch limits, its wheel zoom and the height
 * its head bob rests on. The camera's own update is called after the fixture's step, since setters
 * alone do not apply the limits to the transform.
 */
#include "camera_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/first_person_camera.h"

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

class FirstPersonTest : public Testing::CameraFixture {};

TEST_F(FirstPersonTest, PitchIsClampedEveryFrameAndTheWheelZoomsWithinItsLimits) {
    auto& head = AddCamera<FirstPersonCamera>("Head", {0, 1.6f, 0}, false);
    head.SetPitch(80.0f, true);
    fixture.Step();
    head._UpdateFPCamera();
    EXPECT_FLOAT_EQ(head.GetTilt(), 60.0f);
    EXPECT_NEAR(head.GetTransform().LocalEulerAngles().x, 60.0f, 1e-3f);
    // From the clamped 60 degrees, an input of -1 takes off 15, giving 45.
    head.IncreasePitch(-1.0f);
    EXPECT_FLOAT_EQ(head.GetTargetTilt(), 45.0f) << "sensitivity scales the pitch, without smoothing";

    head.allowMouseWheelZooming = true;
    head.Camera()->fieldOfView = 20.0f;
    // The view narrows by 3 a turn: 20, 17, 14, then it stops at the limit of 13.
    for (int i = 0; i < 5; ++i) {
        head.Zoom(1.0f);
    }
    EXPECT_FLOAT_EQ(head.Camera()->fieldOfView, 13.0f);
    head.Zoom(-1.0f);
    EXPECT_FLOAT_EQ(head.Camera()->fieldOfView, 16.0f);
}

TEST_F(FirstPersonTest, WhileItKnowsNoPlayerEachSceneStartTakesItsRestingHeightAgain) {
    auto& head = AddCamera<FirstPersonCamera>("Head", {0, 0, 0}, false);
    head.headBob = true;
    Platform::SceneObject& hub = Platform::SceneObject::Create("Hub");
    KickStarter::SetGameEngine(&hub);
    EventManager& events = hub.AddComponent<EventManager>();
    fixture.Step();
    // The camera is raised after its first frame, so a height remembered from then would pull it
    // back to 0.
    head.GetTransform().SetLocalPosition({0, 1.6f, 0});
    events.Call_OnInitialiseScene();
    head._UpdateFPCamera();
    EXPECT_FLOAT_EQ(head.GetTransform().LocalPosition().y, 1.6f) << "the bob rests on the height found last";
}

} // namespace
