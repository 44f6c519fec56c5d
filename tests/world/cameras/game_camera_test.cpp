/*
 * Checks how a follow camera turns its target's movement into position, rotation, zoom and focal
 * distance. Follower builds the camera and a target at the origin, attaches the camera to the main
 * camera and runs one frame, so that later movement is measured from there. The tests then unlock
 * an axis or set a mode, move the target and run a frame. Locked axes keep their reference value,
 * so the expected numbers follow from start, gradient and offset.
 */
#include "camera_fixture.h"
#include "world/cameras/game_camera.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

class GameCameraTest : public Testing::CameraFixture {
protected:
    /// A follower whose reference pose is `start` and `euler`, with a target at the origin.
    GameCamera& Follower(Vector3 start = {0, 5, -10}, Vector3 euler = {0, 0, 0}, bool orthographic = false) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Follow");
        // The pose is set before the GameCamera is added, so the component finds it in place as
        // its reference.
        object.GetTransform().SetPosition(start);
        object.GetTransform().SetEulerAngles(euler);
        Platform::Camera& lens = object.AddComponent<Platform::Camera>();
        lens.orthographic = orthographic;
        GameCamera& camera = object.AddComponent<GameCamera>();
        camera.targetIsPlayer = false;
        cameras.push_back(&camera);
        target = &Platform::SceneObject::Create("Target").GetTransform();
        camera.SwitchTarget(target);
        // Without damping the camera reaches the desired value in a single frame, which the exact
        // expectations rely on.
        camera.dampSpeed = 0.0f;
        main->SetGameCamera(&camera);
        // Its first frame takes the target's reference position, where the target stands now.
        fixture.Step();
        return camera;
    }
    Platform::Transform* target = nullptr;
};

TEST_F(GameCameraTest, WithEveryAxisLockedItNeverMovesNorTurns) {
    GameCamera& camera = Follower({1, 2, 3}, {10, 20, 0});
    EXPECT_TRUE(camera.AllLocked());
    target->SetPosition({9, 9, 9});
    Frame();
    EXPECT_TRUE(Math::Equal(camera.GetTransform().Position(), Vector3(1, 2, 3)));
    EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 20.0f, 1e-3f);
}

TEST_F(GameCameraTest, UnlockedAxesFollowTheTargetByGradientAndOffsetWithDamping) {
    GameCamera& camera = Follower();
    camera.lockXLocAxis = false;
    camera.lockZLocAxis = false;
    camera.zLocConstrainType = CameraLocConstrainType::TargetZ;
    camera.xGradient = 2.0f;
    camera.zOffset = 1.0f;
    target->SetPosition({2, 0, 3});
    // x is 0 + 2 * 2 = 4 and z is -10 + 3 + 1 = -6, while y stays locked at 5.
    Frame();
    EXPECT_TRUE(Math::Equal(camera.GetTransform().Position(), Vector3(4, 5, -6)));
    EXPECT_TRUE(Math::Equal(MainPosition(), Vector3(4, 5, -6))) << "the main camera copies it";

    camera.dampSpeed = 2.0f;
    target->SetPosition({7, 0, 3});
    // Damping covers speed times frame time of the gap, 2 * 0.1 = 0.2. The desired x is now 2 * 7
    // = 14, so the camera goes from 4 to 6.
    Frame(0.1);
    EXPECT_NEAR(camera.GetTransform().Position().x, 4.0f + 0.2f * 10.0f, 1e-4f) << "a fifth of the way";
}

TEST_F(GameCameraTest, ASideScrollingAxisTrailsByItsFreedomAndAddsItsOffsetOnce) {
    GameCamera& camera = Follower({0, 5, -10});
    camera.lockXLocAxis = false;
    camera.xLocConstrainType = CameraLocConstrainType::SideScrolling;
    target->SetPosition({1.5f, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 0.0f) << "inside the dead zone";
    // The freedom is 2 on either side, so a target at 5 drags the camera to 5 - 2 = 3.
    target->SetPosition({5, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 3.0f) << "trailing by exactly the freedom";
    camera.xOffset = 0.5f;
    target->SetPosition({4, 0, 0});
    // The target at 4 is within the freedom of 3, so only the offset shows. Added anew in each of
    // the four frames, it would have carried the camera to 5.
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 3.5f) << "the offset is added once, not every frame";
}

TEST_F(GameCameraTest, PitchIsClampedAndASideScrollingPitchKeepsItsLastValue) {
    GameCamera& camera = Follower();
    camera.lockXRotAxis = false;
    target->SetPosition({0, 60, 0});
    Frame();
    EXPECT_NEAR(camera.GetTransform().EulerAngles().x, 85.0f, 1e-3f) << "a pitch of 120 is clamped to 85";
    camera.xRotConstrainType = CameraLocConstrainType::SideScrolling;
    // Following the target would bring the pitch back to 0. In side-scrolling mode it stays at 85.
    target->SetPosition({0, 0, 0});
    Frame();
    EXPECT_NEAR(camera.GetTransform().EulerAngles().x, 85.0f, 1e-3f);
}

TEST_F(GameCameraTest, ADesiredSpinOf350FromTenTurnsThroughZero) {
    GameCamera& camera = Follower({0, 0, 0}, {0, 10, 0});
    camera.lockYRotAxis = false;
    camera.dampSpeed = 2.0f;
    // The reference spin of 10 plus twice 170.
    target->SetPosition({170, 0, 0});
    // 350 is the same heading as -10, which is 20 degrees from 10 the short way, and a fifth of
    // that is 4. Without wrapping, the spin would go up to 10 + 0.2 * 340 = 78.
    Frame(0.1);
    EXPECT_NEAR(camera.GetTransform().EulerAngles().y, 6.0f, 1e-3f) << "a fifth of the way from 10 to -10";
}

TEST_F(GameCameraTest, LookingAtTheTargetWithALimitKeepsTheLookPitchAndATargetOnTheCameraKeepsTheRotation) {
    GameCamera& camera = Follower({0, 10, 0}, {0, 0, 0});
    camera.lockYRotAxis = false;
    camera.yRotConstrainType = CameraRotConstrainType::LookAtTarget;
    camera.limitY = true;
    camera.constrainY = {-30, 30};
    // Ten units away on both ground axes gives a spin of 45 and a ground distance of sqrt(200).
    // With a drop of 10 the pitch is about 35.3, which the limit on the spin must leave alone.
    target->SetPosition({10, 0, 10});
    Frame();
    Vector3 angles = camera.GetTransform().EulerAngles();
    EXPECT_NEAR(angles.y, 30.0f, 1e-3f) << "the spin of 45 is limited";
    EXPECT_NEAR(angles.x, std::atan2(10.0f, std::sqrt(200.0f)) * Math::Rad2Deg, 1e-2f)
        << "the look's own pitch";

    // With no distance between the two there is no direction to look in, so the last rotation has
    // to stand.
    target->SetPosition(camera.GetTransform().Position());
    Frame();
    Vector3 still = camera.GetTransform().EulerAngles();
    EXPECT_NEAR(still.x, angles.x, 1e-3f);
    EXPECT_NEAR(still.y, angles.y, 1e-3f);
}

TEST_F(GameCameraTest, AnOrthographicCameraZoomsByItsSizeThroughout) {
    GameCamera& camera = Follower({0, 0, -10}, {0, 0, 0}, true);
    camera.lockFOV = false;
    target->SetPosition({0, 0, -1});
    Frame();
    EXPECT_FLOAT_EQ(camera.Camera()->orthographicSize, 7.0f)
        << "a unit towards the camera, at a gradient of 2, from 5";
    EXPECT_FLOAT_EQ(camera.Camera()->fieldOfView, 60.0f);
    target->SetPosition({0, 0, -2});
    // This updates the follow camera outside a frame. The main camera copies the lens in its own
    // step, so it still shows 7.
    camera.MoveCameraInstant();
    EXPECT_FLOAT_EQ(camera.Camera()->orthographicSize, 9.0f);
    EXPECT_FLOAT_EQ(rendering->orthographicSize, 7.0f) << "until the main camera's next step";
}

TEST_F(GameCameraTest, TheFocalDistanceFollowsTheTargetAlongTheView) {
    GameCamera& camera = Follower({0, 0, -10});
    camera.focalPointIsTarget = true;
    // The distance is measured along the view, here +z: 4 - (-10) = 14, and the 3 units sideways
    // do not count.
    target->SetPosition({3, 0, 4});
    Frame();
    EXPECT_FLOAT_EQ(camera.focalDistance, 14.0f);
    target->SetPosition({0, 0, -20});
    Frame();
    EXPECT_FLOAT_EQ(camera.focalDistance, 0.0f) << "never behind the camera";
}

} // namespace
