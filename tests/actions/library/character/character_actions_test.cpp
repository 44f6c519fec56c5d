/*
 * Runs the character actions on a player in a small walkable world and judges them by where the
 * player ends up, which way it faces and what state it is in. RunToEnd plays the part of the
 * action list: it resolves the fields once, then alternates Run with a frame until Run gives 0.
 * Tests of skips and broken waits call AssignValues, Run and Skip themselves, to step in at a
 * chosen moment. Actions within one test share the player, so a later one starts from the state an
 * earlier one left.
 */
#include "world/world_fixture.h"

#include "actions/library/character/character_actions.h"
#include "core/kick_starter.h"
#include "interface/hotspots/hotspot.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "world/characters/anim_engine.h"
#include "world/characters/marker.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"
#include "world/navigation/paths.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

class CharacterActionsTest : public Tovel::Testing::WorldTest {
protected:
    // The floor spans -10 to 10 in x and -5 to 5 in y, with a block from -1 to 1 and -2 to 2 in
    // its middle. The player starts at (-5, 0), so a straight line to (5, 0) would run through the
    // block.
    void SetUp() override { StartWalkable({Box(-10, -5, 10, 5), Box(-1, -2, 1, 2)}, {-5, 0, 0}); }

    Marker& AddMarker(const std::string& name, Vector3 at) {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        return object.AddComponent<Marker>();
    }
    Paths& AddPath(Tovel_PathType pathType, std::vector<Vector3> nodes) {
        Platform::SceneObject& object = Platform::SceneObject::Create("Route");
        // The object sits on the first node, so its position doubles as the start of the path; an
        // empty list has no front to read and uses the origin. This has to come before the nodes
        // are moved into the path below.
        object.GetTransform().SetPosition(nodes.empty() ? Vector3(0.0f) : nodes.front());
        Paths& path = object.AddComponent<Paths>();
        path.pathType = pathType;
        path.nodes = std::move(nodes);
        return path;
    }
    /// Runs the action as the list would: again after each frame while it asks to.
    int RunToEnd(Action& action, int frames = 2000) {
        action.AssignValues(nullptr);
        for (int i = 0; i < frames; i++) {
            // Only an exact 0 ends the loop. A positive result, which asks for a timed wait, is
            // treated like a negative one: one frame, then another call.
            if (action.Run() == 0.0f) {
                // The result is the number of frames stepped, so 0 means that the very first Run
                // finished the action.
                return i;
            }
            Step();
        }
        // Reaching the limit means that the action never ended, which is why callers check that
        // the count stays below 2000.
        return frames;
    }
    Vector3 Position() { return player->GetTransform().Position(); }
};

TEST_F(CharacterActionsTest, MoveToPointWalksRoundTheObstacleAndWaitsUntilTheCharacterArrives) {
    Marker& door = AddMarker("Door", {5, 0, 0});
    ActionCharPathFind action;
    action.isPlayer = true;
    action.marker = &door;
    action.willWait = true;
    int frames = RunToEnd(action);
    // The lower bound shows that the player walked there and wasn't simply placed on the marker.
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 2000);
    // A walk ends within a short distance of its goal and not exactly on it, hence the tolerance.
    EXPECT_LT(Platform::Math::Distance(Position(), Vector3(5, 0, 0)), 0.35f);
    EXPECT_FALSE(action.isRunning);

    // Already there: over at once, without a path.
    EXPECT_EQ(RunToEnd(action), 0);
    EXPECT_EQ(player->GetPath(), nullptr);
}

TEST_F(CharacterActionsTest, MoveToPointSkipsOrTimesOutOntoTheMarkerOfTheHotspotItIsGiven) {
    Marker& spot = AddMarker("Spot", {6, 2, 0});
    Platform::SceneObject& radio = Platform::SceneObject::Create("Radio");
    // The ID 77 belongs to the radio, not to a marker. With the marker field left empty, the
    // action has to go from the ID to the hotspot and from there to its walkToMarker.
    radio.AddComponent<Hotspot>().walkToMarker = &spot;
    radio.AddComponent<ConstantID>().constantID = 77;

    ActionCharPathFind skipped;
    skipped.isPlayer = true;
    skipped.markerID = 77;
    skipped.AssignValues(nullptr);
    skipped.Skip();
    EXPECT_TRUE(Platform::Math::Equal(Position(), Vector3(6, 2, 0)));
    EXPECT_EQ(player->GetPath(), nullptr);

    // The skip left the player on the marker, where a new move would be over at once, so it goes
    // back to the start first.
    player->Teleport({-5, 0, 0});
    ActionCharPathFind timed;
    timed.isPlayer = true;
    timed.marker = &spot;
    timed.willWait = true;
    timed.doTimeLimit = true;
    // The marker is about 11 units away, too far to walk in 0.2 seconds. Ending in under 30 frames
    // exactly on the marker therefore shows the time limit at work.
    timed.maxTime = 0.2f;
    EXPECT_LT(RunToEnd(timed), 30);
    EXPECT_TRUE(Platform::Math::Equal(Position(), Vector3(6, 2, 0))) << "the limit lands it as a skip would";
}

TEST_F(CharacterActionsTest, MoveToPointWithTheMarkerGoneMidWalkEndsTheWait) {
    Marker& door = AddMarker("Door", {5, 0, 0});
    ActionCharPathFind action;
    action.isPlayer = true;
    action.marker = &door;
    action.willWait = true;
    action.AssignValues(nullptr);
    EXPECT_LT(action.Run(), 0.0f);
    // The marker vanishes between two calls of Run, so the action must check for it again on each
    // call and not rely on what AssignValues found.
    Platform::DestroyNow(&door.Owner());
    EXPECT_EQ(action.Run(), 0.0f);
    EXPECT_FALSE(action.isRunning);
}

TEST_F(CharacterActionsTest, MoveAlongPathWaitsOnlyOnPathsThatEnd) {
    Paths& loop = AddPath(Tovel_PathType::Loop, {{-5, 3, 0}, {5, 3, 0}});
    ActionCharMove onLoop;
    onLoop.isPlayer = true;
    onLoop.movePath = &loop;
    onLoop.willWait = true;
    onLoop.AssignValues(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot pause while character moves along a linear path");
    // A loop has no end to wait for, so a wait would hold up the list for good. Only the wait is
    // refused: the player is still set on the path.
    EXPECT_EQ(onLoop.Run(), 0.0f);
    EXPECT_EQ(player->GetPath(), &loop);

    Paths& line = AddPath(Tovel_PathType::ForwardOnly, {{-5, -3, 0}, {5, -3, 0}});
    // The player is still on the loop when this action takes over with a path that does end, so
    // this time the wait is kept.
    ActionCharMove onLine;
    onLine.isPlayer = true;
    onLine.movePath = &line;
    onLine.willWait = true;
    onLine.doTeleport = true;
    int frames = RunToEnd(onLine);
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 2000);
    EXPECT_LT(Platform::Math::Distance(Position(), Vector3(5, -3, 0)), 0.35f);
}

TEST_F(CharacterActionsTest, SkippingMoveAlongPathLeavesTheCharacterWhereThePathEnds) {
    // The middle node tells the last node apart from merely the next one: the skip has to land on
    // (5, -3).
    Paths& line = AddPath(Tovel_PathType::ForwardOnly, {{-5, -3, 0}, {0, -3, 0}, {5, -3, 0}});
    ActionCharMove forward;
    forward.isPlayer = true;
    forward.movePath = &line;
    forward.AssignValues(nullptr);
    forward.Skip();
    EXPECT_TRUE(Platform::Math::Equal(Position(), Vector3(5, -3, 0)));
    EXPECT_EQ(player->GetPath(), nullptr);

    // A reversed path ends where it begins, at its object's position, which AddPath put on the
    // first node. The player stands at the other end after the first skip, so this one really has
    // to move it.
    line.pathType = Tovel_PathType::ReverseOnly;
    forward.Skip();
    EXPECT_TRUE(Platform::Math::Equal(Position(), line.Transform().Position()));
}

TEST_F(CharacterActionsTest, MoveAlongPathWithoutNodesOrCharacterEndsAtOnce) {
    Paths& empty = AddPath(Tovel_PathType::ForwardOnly, {});
    ActionCharMove action;
    action.isPlayer = true;
    action.movePath = &empty;
    action.willWait = true;
    action.AssignValues(nullptr);
    // With no nodes there is nowhere to go, so willWait must not keep the action running.
    EXPECT_EQ(action.Run(), 0.0f);
    EXPECT_FALSE(action.isRunning);

    Paths& line = AddPath(Tovel_PathType::ForwardOnly, {{-5, -3, 0}, {5, -3, 0}});
    action.movePath = &line;
    action.AssignValues(nullptr);
    EXPECT_LT(action.Run(), 0.0f);
    // From here on the fixture's player pointer refers to a destroyed object, so nothing below may
    // use it, Position() included.
    Platform::DestroyNow(&player->Owner());
    EXPECT_EQ(action.Run(), 0.0f) << "a character destroyed during the wait ends it";
}

TEST_F(CharacterActionsTest, FaceObjectWaitsWhileTheBodyTurnsAndSkipsToTheEnd) {
    Platform::SceneObject& lamp = Platform::SceneObject::Create("Lamp");
    lamp.GetTransform().SetPosition({-9, 0, 0});
    ActionCharFace face;
    face.isPlayer = true;
    face.faceObject = &lamp;
    face.willWait = true;
    // More than two frames shows that the body turns gradually.
    EXPECT_GT(RunToEnd(face), 2);
    // For unit vectors a dot product above 0.99 means less than about 8 degrees between them.
    EXPECT_GT(Platform::Math::Dot(player->TransformForward(), Vector3(-1, 0, 0)), 0.99f);

    lamp.GetTransform().SetPosition({-5, 4, 0});
    face.AssignValues(nullptr);
    face.Skip();
    // The lamp now lies 4 units up in y, yet the body faces along z: up on the screen is forward
    // in depth for a character's facing.
    EXPECT_GT(Platform::Math::Dot(player->TransformForward(), Vector3(0, 0, 1)), 0.99f) << "up the screen";
    EXPECT_FALSE(player->IsTurning());
}

TEST_F(CharacterActionsTest, FaceObjectOnTheHeadSetsAManualTargetAndStopLookingClearsIt) {
    Platform::SceneObject& lamp = Platform::SceneObject::Create("Lamp");
    lamp.GetTransform().SetPosition({-5, 4, 0});
    ActionCharFace look;
    look.isPlayer = true;
    look.faceType = CharFaceType::Head;
    look.faceObject = &lamp;
    look.isInstant = true;
    RunToEnd(look);
    EXPECT_EQ(player->headFacing, HeadFacing::Manual);
    // The head's target is the lamp's own position, not a direction towards it.
    EXPECT_TRUE(Platform::Math::Equal(player->GetHeadTurnTarget(), Vector3(-5, 4, 0)));

    ActionCharFace stop;
    stop.isPlayer = true;
    stop.faceType = CharFaceType::Head;
    // No object is given, as none is needed to stop looking.
    stop.stopLooking = true;
    stop.isInstant = true;
    RunToEnd(stop);
    EXPECT_EQ(player->headFacing, HeadFacing::None);
}

TEST_F(CharacterActionsTest, FollowRefusesTheActivePlayerAndACharacterFollowingItself) {
    ActionCharFollow follow;
    // Both roles lead to the same character: movePlayer picks the player as the one who follows,
    // and followPlayer picks it as the one to be followed.
    follow.movePlayer = true;
    follow.npcToMove = player;
    follow.followPlayer = true;
    fixture.log.Expect(Platform::LogLevel::Warning, "cannot follow themselves");
    follow.AssignValues(nullptr);
    EXPECT_EQ(follow.Run(), 0.0f);
    EXPECT_EQ(player->followTarget.Get(), nullptr);

    Platform::SceneObject& other = Platform::SceneObject::Create("Aoi");
    NPC& aoi = other.AddComponent<NPC>();
    follow.charToFollow = &aoi;
    // The target is now someone else, so the check for following oneself passes and the second
    // rule, that the active player can't follow, has to refuse it.
    follow.followPlayer = false;
    fixture.log.Expect(Platform::LogLevel::Warning, "The active Player cannot follow another character.");
    follow.AssignValues(nullptr);
    EXPECT_EQ(follow.Run(), 0.0f);
    EXPECT_EQ(player->followTarget.Get(), nullptr);
}

TEST_F(CharacterActionsTest, AnimateChangesTheStandardClipsAndSpeedsAndTheCustomStateEnds) {
    ActionCharAnim walk;
    walk.isPlayer = true;
    walk.method = AnimMethodChar::SetStandard;
    walk.standard = AnimStandard::Walk;
    walk.clip2D = "stroll";
    walk.changeSpeed = true;
    walk.newSpeed = 1.5f;
    RunToEnd(walk);
    EXPECT_EQ(player->walkAnimSprite, "stroll");
    EXPECT_EQ(player->walkSpeedScale, 1.5f);

    ActionCharAnim custom;
    custom.isPlayer = true;
    custom.method = AnimMethodChar::PlayCustom;
    custom.clip2D = "wave";
    // A looping clip doesn't end by itself, so the character stays in the Custom state until
    // StopCustom returns it to Idle. The action doesn't wait for the clip, which lets RunToEnd
    // return.
    custom.playMode = AnimPlayMode::Loop;
    RunToEnd(custom);
    EXPECT_EQ(player->charState, CharState::Custom);
    ActionCharAnim stop;
    stop.isPlayer = true;
    stop.method = AnimMethodChar::StopCustom;
    RunToEnd(stop);
    EXPECT_EQ(player->charState, CharState::Idle);

    player->SetAnimEngine(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not create animation engine for Kiri");
    // The walk action that worked above is used again; without an engine it warns and ends on its
    // first Run.
    EXPECT_EQ(RunToEnd(walk), 0);
}

TEST_F(CharacterActionsTest, ChangeRenderingLocksAndReleasesScaleAndDirection) {
    ActionCharRender lock;
    lock.isPlayer = true;
    lock.renderLock_scale = RenderLock::Set;
    // The scale is a percentage: 50 gives a local scale of 0.5.
    lock.scale = 50;
    lock.renderLock_direction = RenderLock::Set;
    lock.direction = CharDirection::Left;
    RunToEnd(lock);
    EXPECT_TRUE(player->lockScale);
    EXPECT_FLOAT_EQ(player->GetTransform().LocalScale().x, 0.5f);
    EXPECT_TRUE(player->lockDirection);
    EXPECT_EQ(player->spriteDirection, "L");

    ActionCharRender release;
    release.isPlayer = true;
    release.renderLock_scale = RenderLock::Release;
    // Releasing is checked by the two lock flags alone, not by the scale or direction that
    // follows.
    release.renderLock_direction = RenderLock::Release;
    RunToEnd(release);
    EXPECT_FALSE(player->lockScale);
    EXPECT_FALSE(player->lockDirection);
}

TEST_F(CharacterActionsTest, RenameGivesTheCharacterItsNewName) {
    ActionCharRename rename;
    rename.isPlayer = true;
    // The name lies outside ASCII, so the comparison also shows that such text arrives unchanged.
    rename.newName = "キリ";
    rename.lineID = 12;
    RunToEnd(rename);
    EXPECT_EQ(player->GetName(), "キリ");
    rename.newName.clear();
    rename.AssignValues(nullptr);
    rename.Run();
    EXPECT_EQ(player->GetName(), "キリ") << "an empty name changes nothing";
}

} // namespace
