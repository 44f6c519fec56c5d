/*
 * Checks how a 2D camera turns its target's position into a perspective offset and then into its
 * own position. The usual setup is Follower, which gives an undamped orthographic camera a target
 * at the origin; the test unlocks an axis, sets dead zone, limits or background, moves the target
 * and runs a frame. Orthographic cameras move by the offset, while a perspective one stands still
 * and shifts its projection. The offset counts from the camera's origin, which a teleport resets.
 */
#include "camera_fixture.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "world/cameras/game_camera_2d.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector2;
using Platform::Vector3;

namespace {

class GameCamera2DTest : public Testing::CameraFixture {
protected:
    // Damping is off so that one Frame reaches the final position. The axes stay locked by
    // default, so a test has to unlock the one it wants to watch.
    GameCamera2D& Follower(Vector3 start = {0, 0, -10}) {
        GameCamera2D& camera = AddCamera<GameCamera2D>("Follow", start);
        Platform::SceneObject& followed = Platform::SceneObject::Create("Target");
        target = &followed.GetTransform();
        camera.SwitchTarget(target);
        camera.dampSpeed = 0.0f;
        return camera;
    }
    Platform::Transform* target = nullptr;
};

TEST_F(GameCamera2DTest, LockedAxesNeverFollow) {
    GameCamera2D& camera = Follower({1, 2, -10});
    target->SetPosition({50, 50, 0});
    Frame();
    EXPECT_TRUE(Platform::Math::Equal(camera.GetTransform().Position(), Vector3(1, 2, -10)));
}

TEST_F(GameCamera2DTest, TheDeadZoneHoldsTheCameraUntilTheTargetLeavesItAndAddsTheAfterOffsetOnce) {
    GameCamera2D& camera = Follower();
    camera.lockHorizontal = false;
    camera.freedom = {2, 0};
    camera.afterOffset = {0.5f, 0};
    // The target is 1 away and the zone reaches 2, so the zone asks for no movement and just the
    // after-offset of 0.5 shows. The repeated frames below would reveal it being added again each
    // time.
    target->SetPosition({1, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(camera.GetPerspectiveOffset().x, 0.5f);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(camera.GetPerspectiveOffset().x, 0.5f) << "inside the zone the offset does not creep";
    target->SetPosition({6, 0, 0});
    Frame();
    // The target at 6 less the zone's 2 puts the camera at 4, and the after-offset makes it 4.5.
    EXPECT_FLOAT_EQ(camera.GetPerspectiveOffset().x, 4.5f) << "the target sits on the zone's edge";
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 4.5f);
}

TEST_F(GameCamera2DTest, LimitsClampTheDesiredOffset) {
    GameCamera2D& camera = Follower();
    camera.lockHorizontal = false;
    camera.limitHorizontal = true;
    camera.constrainHorizontal = {-3, 3};
    target->SetPosition({10, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 3.0f);
}

// MoveCameraInstant without a target has no position to aim for. Unlimited, the camera stays at 5;
// limited, it goes back to its start at 0 and is clamped from there.
TEST_F(GameCamera2DTest, SnappingWithoutATargetMovesOnlyALimitedCameraAndOnlyWithinItsLimits) {
    GameCamera2D& camera = Follower();
    camera.lockHorizontal = false;
    target->SetPosition({5, 0, 0});
    Frame();
    ASSERT_FLOAT_EQ(camera.GetTransform().Position().x, 5.0f);
    camera.SwitchTarget(nullptr);
    camera.MoveCameraInstant();
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 5.0f) << "no limit, and nothing to follow";
    camera.limitHorizontal = true;
    // The range tells the two possible starting points apart: 0 is clamped up to 2, whereas the
    // current place, 5, would be clamped down to 3.
    camera.constrainHorizontal = {2, 3};
    camera.MoveCameraInstant();
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 2.0f) << "its start, brought within the limits";
}

TEST_F(GameCamera2DTest, SnappingRoundsHalvesToEvenAndAGridOfNoSizeSnapsNothing) {
    GameCamera2D& camera = Follower();
    camera.doSnapping = true;
    camera.unitSnap = 1.0f;
    // The halves show the rounding rule: 2.5 goes down to 2 and 3.5 up to 4, both to the even
    // neighbour, where rounding halves up would give 3 and 4.
    for (auto [offset, snapped] : {std::pair{2.5f, 2.0f}, {3.5f, 4.0f}, {2.6f, 3.0f}}) {
        camera.SetPerspectiveOffset({offset, 0});
        EXPECT_FLOAT_EQ(camera.GetPerspectiveOffset().x, snapped) << offset;
    }
    // A zero grid has to be skipped, since snapping to it would mean dividing by zero.
    camera.unitSnap = 0.0f;
    camera.SetPerspectiveOffset({2.6f, 0});
    EXPECT_FLOAT_EQ(camera.GetPerspectiveOffset().x, 2.6f);
}

TEST_F(GameCamera2DTest, APerspectiveCameraStandsStillAndShiftsItsProjection) {
    // The last argument makes the engine camera perspective, so Follower, which builds an
    // orthographic one, is not used.
    GameCamera2D& camera = AddCamera<GameCamera2D>("Persp", {0, 0, -10}, false);
    Platform::SceneObject& followed = Platform::SceneObject::Create("Target");
    camera.SwitchTarget(&followed.GetTransform());
    camera.dampSpeed = 0.0f;
    camera.lockHorizontal = false;
    followed.GetTransform().SetPosition({5, 0, 0});
    Frame();
    EXPECT_TRUE(Platform::Math::Equal(camera.GetTransform().Position(), Vector3(0, 0, -10)));
    Vector2 offset = camera.GetPerspectiveOffset();
    EXPECT_GT(offset.x, 0.0f);
    // The main camera takes the offset at the switch itself, with no frame in between.
    main->SetGameCamera(&camera);
    EXPECT_EQ(main->GetPerspectiveOffset(), offset) << "the main camera takes the vanishing-point shift";
    EXPECT_TRUE(Platform::Math::Equal(MainPosition(), Vector3(0, 0, -10)));

    // A target in the camera's own plane has no shift to give: the last one stays.
    followed.GetTransform().SetPosition({5, 0, -10});
    Frame();
    EXPECT_EQ(camera.GetPerspectiveOffset(), offset);
}

TEST_F(GameCamera2DTest, TeleportingTheCameraMakesItsNewPlaceTheOrigin) {
    GameCamera2D& camera = Follower();
    camera.lockHorizontal = false;
    Platform::SceneObject& hub = Platform::SceneObject::Create("Hub");
    KickStarter::SetGameEngine(&hub);
    EventManager& events = hub.AddComponent<EventManager>();
    // Moving the transform alone does not tell the camera about its new origin; the teleport
    // event, sent with the camera's own object, does.
    camera.GetTransform().SetPosition({100, 0, -10});
    events.Call_OnTeleport(&camera.Owner());
    target->SetPosition({2, 0, 0});
    Frame();
    // The target's 2 is counted from the new origin at 100. With the old origin the camera would
    // have gone back to 2.
    EXPECT_FLOAT_EQ(camera.GetTransform().Position().x, 102.0f);
}

} // namespace

namespace {

// The camera works out its limits from the background's edges and its own view size, so that the
// view's border, not its centre, stops at the edge.
TEST_F(GameCamera2DTest, ABackgroundLimitsTheViewToItsEdgesAndLeavesTheEngineCameraAsItWas) {
    GameCamera2D& camera = Follower();
    camera.lockHorizontal = false;
    camera.limitHorizontal = true;
    camera.Camera()->orthographicSize = 0.5f;
    auto picture = Platform::TextureAsset::FromImage(Platform::Image(400, 200));
    Platform::Sprite sprite;
    sprite.texture = picture.get();
    Platform::SceneObject& backdrop = Platform::SceneObject::Create("Backdrop");
    auto& renderer = backdrop.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = &sprite;
    camera.backgroundConstraint = &renderer;
    // Serving as the second view of a split, its engine camera is on and must stay so.
    camera.Camera()->SetEnabled(true);
    target->SetPosition({10, 0, 0});
    Frame();
    float halfWidth = 0.5f * 1280.0f / 720.0f;
    // The background is 4 units wide and centred on 0, so its right edge is at 2. Half the view is
    // 0.5 * 1280 / 720, about 0.889, which leaves the camera's centre at about 1.111 although the
    // target is at 10.
    EXPECT_NEAR(camera.GetTransform().Position().x, 2.0f - halfWidth, 1e-3f);
    EXPECT_TRUE(camera.Camera()->Enabled());
}

TEST_F(GameCamera2DTest, AViewWiderThanItsBackgroundKeepsTheBackgroundCentred) {
    GameCamera2D& camera = Follower({0, 0, -10});
    camera.lockHorizontal = false;
    camera.limitHorizontal = true;
    auto picture = Platform::TextureAsset::FromImage(Platform::Image(400, 200));
    Platform::Sprite sprite;
    sprite.texture = picture.get();
    Platform::SceneObject& backdrop = Platform::SceneObject::Create("Backdrop");
    // Placed off the origin, so that centring on the background cannot be mistaken for the camera
    // resting at its start.
    backdrop.GetTransform().SetPosition({1, 0, 0});
    auto& renderer = backdrop.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = &sprite;
    camera.backgroundConstraint = &renderer;
    // The view is 2 * 2 * 1280 / 720 units wide, the background 4.
    camera.Camera()->orthographicSize = 2.0f;
    // Half the view is about 3.556, so the edge limits would cross: 1 - 2 + 3.556 = 2.556 on the
    // left and 1 + 2 - 3.556 = -0.556 on the right. The camera must settle halfway between them,
    // at 1, wherever the target goes.
    for (float x : {10.0f, -10.0f, 1.5f}) {
        target->SetPosition({x, 0, 0});
        Frame();
        EXPECT_NEAR(camera.GetTransform().Position().x, 1.0f, 1e-3f) << "the background's centre, for " << x;
    }
    // The computed limits are written back to the camera's public field, and here both ends have
    // collapsed to the same value, leaving no room to move.
    EXPECT_EQ(camera.constrainHorizontal.x, camera.constrainHorizontal.y);
}

} // namespace
