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
    EXPECT_GT(moved.x, 6.0f) << "straight away from the player";
    EXPECT_NEAR(moved.y, 3.0f, 0.05f);
}
