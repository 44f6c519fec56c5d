/*
 * Tests the player's locked paths and the removal of a player from the scene. The path tests share
 * a three-node rail, switch the settings to direct control, lock the player to the rail and read
 * back its position, target node and lock state. Direct control has to be set before
 * SetLockedPath, because the lock is refused otherwise. The removal test uses a second player, so
 * that the fixture's own stays in place.
 */
#include "world/world_fixture.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "interface/input/player_input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/navigation/paths.h"

#include <gtest/gtest.h>
#include <string>

using namespace Tovel;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

class PlayerTest : public Tovel::Testing::WorldTest {};

class LockedPathTest : public Tovel::Testing::WorldTest {
protected:
    /// A three-node path along the floor, the player off it at (1, 1).
    Paths& StartWithPath(Tovel_PathType type = Tovel_PathType::ForwardOnly) {
        StartWalkable({Box(0, 0, 10, 6)}, {1, 1, 0});
        Platform::SceneObject& object =
            runtime().Scenes().ActiveScene()->AddRoot(std::make_unique<Platform::SceneObject>());
        object.name = "Rail";
        object.GetTransform().SetPosition({2, 4, 0});
        Paths& path = object.AddComponent<Paths>();
        // The nodes lie 3 units apart along +x at y 4, so facing the next node means looking
        // right. Valid indices run from 0 to 2.
        path.nodes = {{2, 4, 0}, {5, 4, 0}, {8, 4, 0}};
        path.pathType = type;
        return path;
    }
};

} // namespace

TEST_F(LockedPathTest, OnlyDirectControlLocksAndABadIndexChangesNothing) {
    Paths& path = StartWithPath();
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Path-constrained player movement is only available with Direct control.");
    // The movement method has not been set to Direct yet, so the call warns and leaves the player
    // without a path.
    player->SetLockedPath(&path, false, PathSnapping::SnapToStart);
    EXPECT_FALSE(player->lockedPath);
    EXPECT_EQ(player->GetPath(), nullptr);

    settings->movementMethod = MovementMethod::Direct;
    // The bad indices are one past the last node and two negatives. Each has to be refused before
    // the player's lock or path is touched.
    for (int bad : {3, -1, -7}) {
        fixture.log.Expect(Platform::LogLevel::Warning,
                           "Cannot lock Player to path 'Rail' - invalid node index " + std::to_string(bad));
        player->SetLockedPath(&path, true, PathSnapping::SnapToNode, bad);
        EXPECT_FALSE(player->lockedPath) << bad;
        EXPECT_EQ(player->GetPath(), nullptr) << bad;
    }
}

TEST_F(LockedPathTest, SnappingPlacesThePlayerOnTheNodeFacingTheNext) {
    Paths& path = StartWithPath();
    settings->movementMethod = MovementMethod::Direct;
    // The depth of 0.25 differs from the nodes' 0, so a snap that copied the whole node position
    // would show up.
    player->GetTransform().SetPosition({1, 1, 0.25f});
    player->SetLockedPath(&path, true, PathSnapping::SnapToStart);
    EXPECT_TRUE(player->lockedPath);
    EXPECT_TRUE(player->lockedPathCanReverse);
    EXPECT_EQ(player->GetPath(), &path);
    // Snapped to node 0, the player heads for node 1.
    EXPECT_EQ(player->GetTargetNode(), 1);
    EXPECT_TRUE(Platform::Math::Equal(player->GetTransform().Position(), Vector3(2, 4, 0.25f)))
        << "a 2D player keeps its own depth";
    EXPECT_GT(player->lookDirection.x, 0.99f);
}

TEST_F(LockedPathTest, FromTheLastNodeTheTargetStaysOnThePathOrLoopsToTheStart) {
    Paths& path = StartWithPath();
    settings->movementMethod = MovementMethod::Direct;
    fixture.log.Expect(Platform::LogLevel::Warning, "node index 2 is the end of the path, and bi-directional "
                                                    "movement is disabled.");
    // The second argument rules out reversing. From node 2 of a forward-only path there is then no
    // way on, which is what the warning says.
    player->SetLockedPath(&path, false, PathSnapping::SnapToNode, 2);
    // Simply adding one would give 3, which is no node of this path, so the target stays at 2.
    EXPECT_EQ(player->GetTargetNode(), 2);
    EXPECT_TRUE(path.IsValidNode(player->GetTargetNode()));

    // The first lock is ended before the type changes, so the second lock starts afresh and takes
    // the path as a loop.
    player->EndPath();
    path.pathType = Tovel_PathType::Loop;
    player->SetLockedPath(&path, false, PathSnapping::SnapToNode, 2);
    // On a loop the node after 2 is 0, and no dead-end warning is expected this time.
    EXPECT_EQ(player->GetTargetNode(), 0);
    EXPECT_EQ(player->GetPreviousNode(), 2);
}

TEST_F(LockedPathTest, ALockedPathIsWalkedByItsLockedTypeInGameplay) {
    // Ping-pong would turn back at the end; held to it, the player stops there instead.
    Paths& path = StartWithPath(Tovel_PathType::PingPong);
    settings->movementMethod = MovementMethod::Direct;
    settings->inputMethod = InputMethod::KeyboardOrController;
    // The right key walks the player on along the path, which runs to the right.
    KickStarter::playerInput()->InputGetAxisDelegate = [](const std::string& name) {
        return name == "Horizontal" ? 1.0f : 0.0f;
    };
    player->SetLockedPath(&path, false, PathSnapping::SnapToStart);
    // WalkToEnd gives up after 4000 frames, so a smaller count means the walk ended by itself. A
    // player turning back and forth would use up the limit.
    int frames = WalkToEnd(4000);
    EXPECT_LT(frames, 4000);
    EXPECT_FALSE(player->lockedPath);
    // The lock walks the path in its own way without rewriting the type stored on the path, which
    // others may use.
    EXPECT_EQ(path.pathType, Tovel_PathType::PingPong);
    EXPECT_NEAR(player->GetTransform().Position().x, 8.0f, 0.5f) << "it stops at the far end";
}

TEST_F(PlayerTest, ARemovedPlayerVanishesAtOnceAndIsDestroyedAtTheFrameEnd) {
    StartWalkable({Box(0, 0, 10, 6)}, {1, 1, 0});
    Platform::Scene& scene = *runtime().Scenes().ActiveScene();
    Platform::SceneObject& extra = scene.AddRoot(std::make_unique<Platform::SceneObject>());
    extra.name = "Extra";
    Platform::SceneObject& sprite = scene.AddRoot(std::make_unique<Platform::SceneObject>());
    // The renderer sits on a child object, so hiding the player has to reach down the hierarchy
    // and not stop at its own object.
    sprite.SetParent(&extra, false);
    Platform::SpriteRenderer& look = sprite.AddComponent<Platform::SpriteRenderer>();
    Player& removed = extra.AddComponent<Player>();
    // The reference turns empty once its object is destroyed, so it can be tested after the step,
    // when a plain reference such as `look` must no longer be used.
    Platform::Ref<Platform::SceneObject> watched = &extra;

    removed.RemoveFromScene();
    EXPECT_FALSE(look.Enabled());
    EXPECT_TRUE(watched) << "deletion waits for the frame's end";
    Step();
    EXPECT_FALSE(watched);
}
