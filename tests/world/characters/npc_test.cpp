/*
 * Checks how a non-player character keeps its distance from the player, first when idle and then
 * while following. AddPorter puts a character into the running scene, so StartWalkable has to come
 * first. The tests then teleport the player to change the gap, step frames until the porter's path
 * is gone, and judge by where it stands and which way it looks.
 */
#include "world/world_fixture.h"

#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Tovel::Testing::Box;

namespace {
class NPCTest : public Tovel::Testing::WorldTest {};
} // namespace

TEST_F(NPCTest, AnIdleNPCStepsOutOfTheWayOfAPlayerThatComesTooNear) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    Platform::SceneObject& object =
        runtime().Scenes().ActiveScene()->AddRoot(std::make_unique<Platform::SceneObject>());
    object.name = "Porter";
    object.GetTransform().SetPosition({5, 3, 0});
    NPC& porter = object.AddComponent<NPC>();
    porter.turn2DCharactersIn3DSpace = false;
    porter.moveOutOfPlayersWay = true;
    // The player starts 4 units away, outside this limit of 2. The later teleport to x 4.5 cuts
    // the gap to 0.5 and sets off the step aside.
    porter.minPlayerDistance = 2.0f;

    Step(10);
    EXPECT_FALSE(porter.isEvadingPlayer) << "the player is far enough away";
    EXPECT_EQ(porter.GetPath(), nullptr);

    player->Teleport({4.5f, 3, 0});
    Step();
    EXPECT_TRUE(porter.isEvadingPlayer);
    for (int i = 0; i < 600 && porter.GetPath(); i++) {
        Step();
    }
    Platform::Vector3 moved = porter.GetTransform().Position();
    // Two units clear of a player at x 4.5 would be 6.5, so 6 leaves some slack, and the nearly
    // unchanged y shows that it went straight back.
    EXPECT_GT(moved.x, 6.0f) << "straight away from the player";
    EXPECT_NEAR(moved.y, 3.0f, 0.05f);
}

namespace {

NPC& AddPorter(Platform::Vector3 at) {
    Platform::SceneObject& object = Platform::Runtime::Current().Scenes().ActiveScene()->AddRoot(
        std::make_unique<Platform::SceneObject>());
    object.name = "Porter";
    object.GetTransform().SetPosition(at);
    NPC& porter = object.AddComponent<NPC>();
    porter.turn2DCharactersIn3DSpace = false;
    return porter;
}

float Gap(const Char& a, const Char& b) {
    return Platform::Math::Distance(a.GetTransform().Position(), b.GetTransform().Position());
}

} // namespace

TEST_F(NPCTest, AFollowerWalksUpToItsTargetAndThenLooksAtIt) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 1, 0});
    NPC& porter = AddPorter({9, 1, 0});
    // The 3 is the distance at which the follower is near enough. It starts 8 units away, so it
    // has to walk, and it should stop between 2 and 3 units off.
    porter.FollowAssign(player, true, 0.2f, 3.0f, 15.0f, true, false, false);
    Step();
    ASSERT_NE(porter.GetPath(), nullptr) << "too far: it sets off";
    for (int i = 0; i < 600 && porter.GetPath(); i++) {
        Step();
    }
    EXPECT_EQ(porter.GetPath(), nullptr);
    EXPECT_LT(Gap(porter, *player), 3.0f) << "it stops once near enough";
    EXPECT_GT(Gap(porter, *player), 2.0f) << "and no nearer";
    Step(60);

    // The player steps round to stand above it, still near: it stays put and turns to look.
    Platform::Vector3 stand = porter.GetTransform().Position();
    // A gap of 2 is still within the follow distance of 3, so only the facing may change. Up the
    // screen is y for positions but z for the forward vector.
    player->Teleport(stand + Platform::Vector3(0, 2, 0));
    Step(60);
    EXPECT_EQ(porter.GetPath(), nullptr);
    EXPECT_LT(Platform::Math::Distance(porter.GetTransform().Position(), stand), 0.01f);
    EXPECT_GT(porter.TransformForward().z, 0.9f) << "facing up the screen, at the player";
}

TEST_F(NPCTest, AFollowerStillStepsOutOfThePlayersWay) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 3, 0});
    NPC& porter = AddPorter({5, 3, 0});
    porter.moveOutOfPlayersWay = true;
    porter.minPlayerDistance = 2.0f;
    // With a follow distance of 5 the starting gap of 4 needs no walk, so a path seen later can
    // only come from stepping aside.
    porter.FollowAssign(player, true, 0.2f, 5.0f, 15.0f, false, false, false);
    Step(10);
    EXPECT_EQ(porter.GetPath(), nullptr) << "near enough to whom it follows";
    player->Teleport({4.5f, 3, 0});
    Step(5);
    EXPECT_TRUE(porter.isEvadingPlayer);
    EXPECT_NE(porter.GetPath(), nullptr) << "being near whom it follows does not end the step aside";
    for (int i = 0; i < 600 && porter.GetPath(); i++) {
        Step();
    }
    EXPECT_GT(Gap(porter, *player), 1.9f);
}
