/*
 * Checks how a character moves in a 3D scene, with and without a rigidbody. SetUp lays a walkable
 * square over a solid slab; GiveBody then adds a capsule and a body to the player, and Wall puts
 * an obstacle across the path. The tests start walks with MoveAlongPoints and jumps with Jump, run
 * the world with Step or WalkToEnd, and read the player's position. Walks, wall slowing and jumps
 * go through the body, while the last test walks without one.
 */
#include "world/world_fixture.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "interface/input/player_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/navigation/paths.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

/// A 3D scene: the player stands on a slab whose top is at height 0.
class CharBodyTest : public Tovel::Testing::WorldTest {
protected:
    // The perspective is chosen in the constructor because it runs before SetUp, where
    // StartWalkable sets up the scene under these settings.
    CharBodyTest() {
        settings->cameraPerspective = CameraPerspective::ThreeD;
        settings->movingTurning = MovingTurning::WorldSpace;
    }

    void SetUp() override {
        StartWalkable({Box(-10, -10, 10, 10)}, {0, 0, 0});
        Platform::SceneObject& ground = Platform::SceneObject::Create("Ground");
        // The slab is 1 thick and centred at -0.5, which puts its top at 0. Its 20 by 20 covers
        // the walkable square exactly.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Platform::BoxCollider>().size = {20, 1, 20};
    }

    /// A capsule two metres tall with its feet at the player's origin, and a body that does not tip over.
    Platform::Rigidbody& GiveBody() {
        auto& capsule = player->Owner().AddComponent<Platform::CapsuleCollider>();
        capsule.center = {0, 1, 0};
        auto& body = player->Owner().AddComponent<Platform::Rigidbody>();
        body.constraints = Platform::RigidbodyConstraints::FreezeRotation;
        // A few steps let the body settle on the slab, so a test starts with a grounded character.
        Step(10);
        return body;
    }

    void Wall(float x) {
        Platform::SceneObject& wall = Platform::SceneObject::Create("Wall");
        // Centred at 1.5 and 3 high, the wall stands on the slab, and its length of 20 leaves no
        // way round. With a thickness of 0.2 its near face is at x - 0.1.
        wall.GetTransform().SetPosition({x, 1.5f, 0});
        wall.AddComponent<Platform::BoxCollider>().size = {0.2f, 3, 20};
    }

    Vector3 Position() { return player->GetTransform().Position(); }
};

} // namespace

TEST_F(CharBodyTest, ACharacterWithABodyWalksThroughItAndIsStoppedByWalls) {
    Platform::Rigidbody& body = GiveBody();
    EXPECT_NEAR(Position().y, 0.0f, 0.05f) << "standing on the slab";
    player->MoveAlongPoints({{4, 0, 0}}, false, false);
    EXPECT_LT(WalkToEnd(), 2000);
    EXPECT_NEAR(Position().x, 4.0f, 0.3f);
    EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    EXPECT_EQ(body.Position(), Position()) << "the transform follows the body";

    Wall(6);
    player->MoveAlongPoints({{8, 0, 0}}, false, false);
    // The node at 8 lies behind the wall and cannot be reached, so the test runs a fixed number of
    // steps instead of waiting for the walk to end.
    Step(400);
    EXPECT_LT(Position().x, 5.6f) << "the walk pushes the body, and the wall holds it";
    // The near face is at 5.9 and the position is the capsule's middle, so the character stops
    // short of the face by about the capsule's radius.
    EXPECT_GT(Position().x, 5.3f);
}

TEST_F(CharBodyTest, AWallAheadSlowsTheWalkWhenAsked) {
    GiveBody();
    Wall(3);
    player->doWallReduction = true;
    player->wallDistance = 2.0f;
    player->MoveAlongPoints({{8, 0, 0}}, false, false);
    Step(30);
    EXPECT_FLOAT_EQ(player->WallReductionFactor(), 1.0f) << "the wall is still out of reach";
    float freeSpeed = player->GetMoveSpeed();

    // The frame limit ends the loop if the character never gets to 1.8. There the wall's face at
    // 2.9 is 1.1 away, well within the wallDistance of 2.
    for (int frame = 0; frame < 400 && Position().x < 1.8f; ++frame) {
        Step();
    }
    float factor = player->WallReductionFactor();
    EXPECT_GT(factor, 0.3f);
    EXPECT_LT(factor, 0.8f);
    EXPECT_NEAR(player->GetMoveSpeed(), player->moveSpeed * factor, 1e-4f) << "the animation is told";
    EXPECT_LT(player->GetMoveSpeed(), freeSpeed);

    // By default only the speed the animation is given slows; otherwise the walk does too.
    float x = Position().x;
    Step(6);
    float fullStride = Position().x - x;
    // Both strides start from the same x, so they are measured at the same distance from the wall
    // and differ only by the setting.
    player->Teleport({x, 0, 0});
    player->wallReductionOnlyParameter = false;
    Step(6);
    EXPECT_LT(Position().x - x, fullStride * 0.9f);
}

TEST_F(CharBodyTest, OnlyAGroundedBodyJumpsAndItLandsAgain) {
    EXPECT_TRUE(player->IsGrounded()) << "without a body, the walkable area is the ground";
    // There is nothing to push without a body, so the jump is refused although the character
    // counts as grounded.
    EXPECT_FALSE(player->Jump());

    Platform::Rigidbody& body = GiveBody();
    EXPECT_TRUE(player->IsGrounded());
    ASSERT_TRUE(player->Jump());
    EXPECT_TRUE(player->IsJumping());
    EXPECT_FALSE(player->Jump()) << "not again in the air";
    Step(15);
    EXPECT_GT(Position().y, 0.5f);
    EXPECT_FALSE(player->IsGrounded());
    Step(60);
    EXPECT_NEAR(Position().y, 0.0f, 0.05f);
    EXPECT_FALSE(player->IsJumping()) << "landed";

    PlayerInput* input = KickStarter::playerInput();
    ASSERT_NE(input, nullptr);
    input->InputGetButtonDownDelegate = [](const std::string& button) {
        return button == "Jump";
    };
    player->jumpingLocked = true;
    Step();
    EXPECT_FALSE(player->IsJumping()) << "a locked jump";
    player->jumpingLocked = false;
    Step();
    EXPECT_TRUE(player->IsJumping()) << "the player jumps on the button";
    input->InputGetButtonDownDelegate = nullptr;
    Step(75);
    EXPECT_FALSE(player->IsJumping());

    player->ignoreGravity = true;
    Step();
    // The flag is handed on to the body during a step, not when it is set.
    EXPECT_FALSE(body.useGravity);
    player->jumpSpeed = 0.0f;
    EXPECT_FALSE(player->Jump()) << "a jump of no speed goes nowhere";
}

TEST_F(CharBodyTest, OnTheGroundACharacterWalksWhereItFacesAndBendsRoundToTheNode) {
    player->SetLookDirection({0, 0, 1}, true);
    Step();
    player->MoveAlongPoints({{4, 0, 0}}, false, false);
    Step(8);
    EXPECT_GT(Position().z, 0.01f) << "a first step ahead while it turns to the node on its right";
    EXPECT_GT(Position().x, 0.0f);
    EXPECT_LT(WalkToEnd(), 2000);
    EXPECT_NEAR(Position().x, 4.0f, 0.3f);
    EXPECT_NEAR(Position().z, 0.0f, 0.3f);

    // A path that climbs goes straight at its node.
    player->SetLookDirection({0, 0, 1}, true);
    Step();
    Vector3 start = Position();
    player->MoveAlongPoints({{0, 0, -4}}, false, false);
    // The path exists only once MoveAlongPoints has made it, so the flag is set afterwards and
    // before the first step.
    player->GetPath()->affectY = true;
    Step(8);
    // The walk before may end up to 0.3 off its node, so movement and direction are both measured
    // from the actual start.
    Vector3 moved = Position() - start;
    EXPECT_LT(moved.z, -0.01f);
    Vector3 towards = Platform::Math::Normalize(Vector3(0, 0, -4) - start);
    // A dot product above 0.999 allows about 2.5 degrees between the two directions. The node lies
    // behind the character, so a first step ahead would fail clearly.
    EXPECT_GT(Platform::Math::Dot(Platform::Math::Normalize(moved), towards), 0.999f)
        << "at the node, not ahead";
}
