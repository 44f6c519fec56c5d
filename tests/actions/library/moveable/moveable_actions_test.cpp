/*
 * Moves a drawer along two straight tracks and checks the actions that place it, test its position
 * or region, and tell whether the player holds it. Positions run from 0 to 1 along a track, and
 * some tests also compare the drawer's place in the world. Tracks are given to the actions by
 * pointer or by constant ID. Moves and grabs need frames to pass, which the tests step themselves.
 */
#include "world/movables/drag_fixture.h"

#include "actions/library/moveable/moveable_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "save/constant_id.h"

using namespace Tovel;
using Platform::Vector3;

namespace {

/// A drawer on a runner along +x, whose open end meets a riser that goes up.
class MoveableActionsTest : public Testing::DragFixture {
protected:
    MoveableActionsTest() {
        riser = &MakeTrack<DragTrack_Straight>("Riser", {0, -1, 0}, 0.0f, [](DragTrack_Straight& track) {
            track.generateColliders = false;
            // Lets an action find the track by number when it has no pointer to it.
            track.Owner().AddComponent<ConstantID>().constantID = 51;
        });
        // Turned by -90 degrees to lie along x. It starts at x = -2 and, being two units long,
        // ends at x = 0, where the riser begins.
        runner = &MakeTrack<DragTrack_Straight>("Runner", {-2, -1, 0}, -90.0f, [](DragTrack_Straight& track) {
            track.generateColliders = false;
            // Region 1 lies around 0.5 and is wide enough to take in 0.6, where the region test
            // puts the drawer.
            track.allTrackSnapData = {Snap(0, 0.0f, 0.1f), Snap(1, 0.5f, 0.3f)};
            track.Owner().AddComponent<ConstantID>().constantID = 52;
        });
        drawer = &MakeDraggable("Drawer", *runner, 0.0f);
        game.Step(2);
    }

    std::unique_ptr<ActionTrackSet> SetTo(float position, float speed) {
        auto action = std::make_unique<ActionTrackSet>();
        action->dragObject = drawer;
        action->positionAlong = position;
        action->speed = speed;
        action->willWait = true;
        return action;
    }

    DragTrack_Straight* riser = nullptr;
    DragTrack_Straight* runner = nullptr;
    Moveable_Drag* drawer = nullptr;
};

TEST_F(MoveableActionsTest, SetTrackPositionWaitsForTheMoveOrPlacesAtOnce) {
    auto move = SetTo(0.8f, 200.0f);
    move->AssignValues(nullptr);
    EXPECT_EQ(move->Run(), Action::defaultPauseTime);
    int frames = 0;
    // Run is called again until it returns 0. The frame limit keeps a drawer that never arrives
    // from looping for ever, and the position check then fails.
    while (move->Run() != 0.0f && frames < 600) {
        game.Step();
        frames++;
    }
    EXPECT_GT(frames, 10) << "the drawer travels there";
    EXPECT_FLOAT_EQ(drawer->trackValue, 0.8f);

    // Beyond the end on purpose: 1.4 is held to 1.0, which on the runner is x = -2 + 2 * 1 = 0.
    auto jump = SetTo(1.4f, 200.0f);
    jump->isInstant = true;
    jump->AssignValues(nullptr);
    EXPECT_EQ(jump->Run(), 0.0f) << "an instant move never waits";
    EXPECT_FLOAT_EQ(drawer->trackValue, 1.0f)
        << "the position is clamped to the track, and the drawer is there";
    EXPECT_NEAR(drawer->GetTransform().Position().x, 0.0f, 1e-5f);
}

TEST_F(MoveableActionsTest, ASkippedMoveEndsOnItsNewTrackAtItsPosition) {
    auto move = SetTo(0.6f, 200.0f);
    move->newTrack = riser;
    move->AssignValues(nullptr);
    // Called without any Run before it, so Skip alone has to change the track, set the position
    // and leave no move going.
    move->Skip();
    EXPECT_EQ(drawer->GetTrack(), riser);
    EXPECT_FALSE(drawer->IsAutoMoving());
    EXPECT_FLOAT_EQ(drawer->trackValue, 0.6f);
    // The riser starts at y = -1 and is two units long, so 0.6 along it is y = -1 + 2 * 0.6 = 0.2.
    EXPECT_TRUE(Platform::Math::Equal(drawer->GetTransform().Position(), Vector3(0, 0.2f, 0)));
}

struct PositionCase {
    IntCondition condition;
    float position;
    bool expected;
};

TEST_F(MoveableActionsTest, CheckTrackPositionExcludesBothEndsOfItsMargin) {
    // Around 0.5 with a margin of 0.25, the bounds are 0.25 and 0.75. A drawer exactly on one is
    // neither equal nor unequal, while 0.3 is equal and 0.8 is not. The margin plays no part in
    // less and more: 0.4 counts as less than 0.5 although it lies within it.
    const PositionCase cases[] = {
        {IntCondition::EqualTo, 0.25f, false},    {IntCondition::EqualTo, 0.3f, true},
        {IntCondition::EqualTo, 0.75f, false},    {IntCondition::NotEqualTo, 0.25f, false},
        {IntCondition::NotEqualTo, 0.75f, false}, {IntCondition::NotEqualTo, 0.8f, true},
        {IntCondition::LessThan, 0.4f, true},     {IntCondition::MoreThan, 0.4f, false},
    };
    ActionTrackCheck check;
    check.dragObject = drawer;
    check.checkPosition = 0.5f;
    check.errorMargin = 0.25f;
    check.AssignValues(nullptr);
    for (const PositionCase& each : cases) {
        // Puts the drawer there directly, so no frames are needed between cases.
        runner->SetPositionAlong(each.position, *drawer);
        check.condition = each.condition;
        EXPECT_EQ(check.CheckCondition(), each.expected)
            << static_cast<int>(each.condition) << " at " << each.position;
    }
}

TEST_F(MoveableActionsTest, CheckTrackRegionNeedsTheTrackAndAnEnabledRegion) {
    runner->SetPositionAlong(0.6f, *drawer);
    ActionTrackCheck check;
    check.dragObject = drawer;
    check.method = TrackCheckMethod::WithinTrackRegion;
    check.snapID = 1;
    check.AssignValues(nullptr);
    EXPECT_TRUE(check.CheckCondition());

    ActionTrackRegion off;
    // No track pointer is given, and enable is left at its default, which switches the region off.
    off.trackConstantID = 52;
    off.trackRegionID = 1;
    off.AssignValues(nullptr);
    EXPECT_EQ(off.Run(), 0.0f);
    EXPECT_FALSE(runner->GetSnapData(1)->IsEnabled()) << "the track is found by its constant ID";
    // The drawer has not moved from 0.6. The answer changes because a disabled region does not
    // count.
    EXPECT_FALSE(check.CheckCondition());
    ActionTrackRegion::CreateNew(runner, 1, true)->Run();
    ActionTrackRegion on;
    on.track = runner;
    on.trackRegionID = 1;
    on.enable = true;
    on.AssignValues(nullptr);
    on.Run();
    EXPECT_TRUE(check.CheckCondition());

    // 51 is the riser. The region is enabled again and the drawer is inside it, so the track alone
    // makes this fail.
    check.dragTrackConstantID = 51;
    check.AssignValues(nullptr);
    EXPECT_FALSE(check.CheckCondition()) << "the drawer is not on the riser";
    // Names no track again, so that the next failure comes from the unknown region.
    check.dragTrackConstantID = 0;
    check.snapID = 7;
    check.AssignValues(nullptr);
    EXPECT_FALSE(check.CheckCondition()) << "no such region";
}

TEST_F(MoveableActionsTest, CheckHeldByPlayerFollowsTheGrab) {
    auto check = ActionMoveableCheck::CreateNew(drawer);
    check->AssignValues(nullptr);
    EXPECT_FALSE(check->CheckCondition());
    TouchDown(OnScreen(drawer->GetTransform().Position()));
    // The grab takes some frames to follow the touch, so the hold is not checked straight after
    // it.
    game.Step(12);
    EXPECT_TRUE(check->CheckCondition());
    TouchUp(OnScreen(drawer->GetTransform().Position()));
    game.Step(2);
    EXPECT_FALSE(check->CheckCondition());
    // With no object set there is nothing to be held, and the answer is false.
    ActionMoveableCheck none;
    none.AssignValues(nullptr);
    EXPECT_FALSE(none.CheckCondition());
}

} // namespace
