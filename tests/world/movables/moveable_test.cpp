/*
 * Checks moves over time on a crate that hangs under a displaced and turned parent, so that local
 * and world values cannot be confused. The tests start moves of position, rotation and scale side
 * by side, step a fixed 0.1 seconds per frame, and then look at the transform, at the end values
 * offered for saving, or at a record written and loaded again. Further tests follow a marker and
 * check that a physics body stops when a move begins.
 */
#include "core/vund_game.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/remember/remember_records.h"
#include "support/runtime_fixture.h"
#include "world/movables/moveable.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

class MoveableTest : public ::testing::Test {
protected:
    // The scene is loaded and stepped before the objects are created, so that they are made in a
    // running scene. With the parent at x = 10 and turned 90 degrees about y, the local point (0,
    // 0, 1) is (11, 0, 0) in the world.
    void SetUp() override {
        fixture.AddScene("Main", [](Platform::Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
        Platform::SceneObject& parentObject = Platform::SceneObject::Create("Parent");
        parent = &parentObject.GetTransform();
        parent->SetPosition({10, 0, 0});
        parent->SetEulerAngles({0, 90, 0});
        Platform::SceneObject& object = Platform::SceneObject::Create("Crate");
        object.SetParent(&parentObject, false);
        moveable = &object.AddComponent<Moveable>();
    }
    Platform::Transform& Transform() { return moveable->GetTransform(); }

    Testing::RuntimeFixture fixture;
    Platform::Transform* parent = nullptr;
    Moveable* moveable = nullptr;
};

TEST_F(MoveableTest, AMoveOverTimeReachesItsEndAndAMoveToWhereItIsEndsAtOnce) {
    moveable->Move({0, 2, 0}, MoveMethod::Linear, false, 1.0f, TransformType::Translate, false, nullptr,
                   false);
    // The last argument is false so that this turn runs beside the move already started.
    moveable->Move({0, 90, 0}, MoveMethod::Linear, false, 1.0f, TransformType::Rotate, true, nullptr, false);
    fixture.Step(5, 0.1);
    // Five frames are half of the one second, so y is half of 2. A frame is worth 0.2, and the
    // tolerance covers a little over half of one.
    EXPECT_NEAR(Transform().LocalPosition().y, 1.0f, 0.11f);
    // The target equals the present scale, so there is nothing to do over the half second and the
    // move is over as soon as it is asked for.
    moveable->Move(Transform().LocalScale(), MoveMethod::Linear, false, 0.5f, TransformType::Scale, false,
                   nullptr, false);
    EXPECT_FALSE(moveable->IsMoving(TransformType::Scale));
    EXPECT_TRUE(moveable->IsMoving(TransformType::Translate)) << "the others are left alone";
    // Together with the first five frames this makes 1.2 seconds, past the end of the one second
    // move.
    fixture.Step(7, 0.1);
    EXPECT_FALSE(moveable->IsMoving(TransformType::Translate));
    EXPECT_TRUE(Math::Equal(Transform().LocalPosition(), Vector3(0, 2, 0)));

    moveable->Move({5, 5, 5}, MoveMethod::Linear, false, 1.0f, TransformType::CopyMarker, false, nullptr,
                   true);
    EXPECT_TRUE(Math::Equal(Transform().LocalPosition(), Vector3(0, 2, 0))) << "CopyMarker does nothing here";
}

TEST_F(MoveableTest, EndingAWorldSpaceMoveWritesItsEndInWorldSpace) {
    moveable->Move({20, 3, 4}, MoveMethod::Smooth, true, 2.0f, TransformType::Translate, false, nullptr,
                   true);
    fixture.Step(1, 0.1);
    moveable->EndMovement();
    // Only 0.1 of the 2 seconds has run, so the value comes from EndMovement. Written as a local
    // position, the same numbers would put the crate at (14, 3, -20).
    EXPECT_TRUE(Math::Equal(Transform().Position(), Vector3(20, 3, 4)));
    EXPECT_FALSE(moveable->IsMoving(TransformType::Translate));
}

TEST_F(MoveableTest, ASaveDuringALocalMoveStoresWorldEndValuesAndQuaternionsAsTheyAre) {
    moveable->Move({0, 0, 1}, MoveMethod::Linear, false, 1.0f, TransformType::Translate, false, nullptr,
                   false);
    moveable->Move({0, 90, 0}, MoveMethod::Linear, false, 1.0f, TransformType::Rotate, true, nullptr, false);
    fixture.Step(1, 0.1);
    ASSERT_TRUE(moveable->SavedEndPosition().has_value());
    EXPECT_TRUE(Math::Equal(*moveable->SavedEndPosition(), parent->TransformPoint({0, 0, 1})));
    // The local turn of 90 degrees is added to the parent's 90 to give the world value.
    EXPECT_TRUE(Math::Equal(*moveable->SavedEndEulerAngles(), Vector3(0, 180, 0)));
    // A running turn offers either Euler angles or a quaternion, depending on how it was started.
    EXPECT_FALSE(moveable->SavedEndRotation().has_value());

    moveable->Move({0, 45, 0}, MoveMethod::Linear, false, 1.0f, TransformType::Rotate, false, nullptr, false);
    ASSERT_TRUE(moveable->SavedEndRotation().has_value());
    // The quaternion is stored just as it was given. The parent's turn is not added, which would
    // have made it 135 degrees.
    EXPECT_NEAR(Math::Angle(*moveable->SavedEndRotation(), Math::Euler(0, 45, 0)), 0.0f, 1e-3f);
    moveable->StopMoving();
    EXPECT_FALSE(moveable->SavedEndPosition().has_value());
}

TEST_F(MoveableTest, TheRecordResumesWithEveryMoveFinishedAndAQuaternionBuiltAgain) {
    moveable->Move({0, 45, 0}, MoveMethod::Linear, true, 1.0f, TransformType::Rotate, false, nullptr, false);
    moveable->Move({4, 0, 0}, MoveMethod::Linear, true, 1.0f, TransformType::Translate, false, nullptr,
                   false);
    fixture.Step(1, 0.1);
    MoveableData record;
    // A value no move could have produced, so the check below shows whether SaveData leaves the
    // field alone when no scale move runs.
    record.ScaleX = 7.0f;
    moveable->SaveData(record);
    EXPECT_FALSE(record.doEulerRotation);
    EXPECT_TRUE(record.inWorldSpace);
    EXPECT_FLOAT_EQ(record.LocX, 4.0f) << "the end of the running move";
    EXPECT_FLOAT_EQ(record.ScaleX, 7.0f) << "no scale running: the placement stands";
    Platform::Quaternion end = Math::Euler(0, 45, 0);
    EXPECT_FLOAT_EQ(record.RotW, end.w);
    EXPECT_FLOAT_EQ(record.RotY, end.y);

    // Puts the rotation somewhere else first, so that the right angle afterwards can only come
    // from the record.
    Transform().SetRotation(Math::Euler(0, 0, 0));
    moveable->LoadData(record);
    EXPECT_NEAR(Math::Angle(Transform().Rotation(), end), 0.0f, 1e-3f);
    EXPECT_FALSE(moveable->IsMoving(TransformType::Rotate));
    EXPECT_FALSE(moveable->IsMoving(TransformType::Translate));

    // LoadData has ended the moves, so this record is written with nothing running.
    MoveableData still;
    moveable->SaveData(still);
    EXPECT_TRUE(still.doEulerRotation) << "no rotation running: the placement's Euler angles stand";
}

TEST_F(MoveableTest, AMarkerMoveTurnsMovesAndScalesTogether) {
    Platform::SceneObject& marker = Platform::SceneObject::Create("Marker");
    marker.GetTransform().SetPosition({1, 2, 3});
    marker.GetTransform().SetLocalScale({2, 2, 2});
    moveable->Move(marker.GetTransform(), MoveMethod::EaseOut, true, 1.0f, nullptr);
    EXPECT_TRUE(moveable->IsMoving(TransformType::CopyMarker));
    // Eleven frames make 1.1 seconds, just past the move's length, so the crate should have the
    // marker's values and not be close to them.
    fixture.Step(11, 0.1);
    EXPECT_TRUE(Math::Equal(Transform().Position(), Vector3(1, 2, 3)));
    EXPECT_TRUE(Math::Equal(Transform().LocalScale(), Vector3(2, 2, 2)));
}

TEST_F(MoveableTest, AMoveStopsTheBodyItCarries) {
    auto& body = moveable->Owner().AddComponent<Platform::Rigidbody>();
    body.useGravity = false;
    moveable->Owner().AddComponent<Platform::SphereCollider>();
    EXPECT_EQ(moveable->GetRigidbody(), &body);
    body.SetVelocity({3, 0, 0});
    body.SetAngularVelocity({0, 2, 0});
    moveable->Move({0, 2, 0}, MoveMethod::Linear, false, 1.0f, TransformType::Translate, false, nullptr,
                   false);
    // Checked before any frame is stepped: the body is stopped by the call to Move itself.
    EXPECT_EQ(body.Velocity(), Vector3(0.0f));
    EXPECT_EQ(body.AngularVelocity(), Vector3(0.0f));
    fixture.Step(12, 0.1);
    EXPECT_TRUE(Math::Equal(Transform().LocalPosition(), Vector3(0, 2, 0))) << "the body keeps to the move";

    Platform::SceneObject& marker = Platform::SceneObject::Create("Marker");
    marker.GetTransform().SetPosition({1, 1, 1});
    // The body is set going again because the first move had already stopped it. The next move
    // takes no time, which tests the stop apart from any motion.
    body.SetVelocity({0, 0, 4});
    moveable->Move(marker.GetTransform(), MoveMethod::Linear, true, 0.0f, nullptr);
    EXPECT_EQ(body.Velocity(), Vector3(0.0f)) << "a marker move stops it too";
    fixture.Step(3, 0.1);
    EXPECT_TRUE(Math::Equal(Transform().Position(), Vector3(1, 1, 1)));
}

} // namespace
