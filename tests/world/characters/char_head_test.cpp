/*
 * Checks where a character turns its head and what its hands hold or reach for. Head targets come
 * from scripts or hotspots and are ranked, then turned into limited angles that are reached at
 * once or eased over several steps. The hand tests drive IKLimbController: AddTarget queues a
 * reach along a weight curve, Update moves it on, and OnAnimatorIK writes the blended goal to an
 * animator. A reach is saved as text that names its target by constant ID, so it can be found
 * again on loading.
 */
#include "world/world_fixture.h"

#include "platform/animation/animator.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/level_data.h"
#include "world/characters/ik_limb_controller.h"
#include "world/characters/player.h"

#include <gtest/gtest.h>

using namespace Tovel;
using Platform::Vector3;
using Tovel::Testing::Box;

namespace {

class CharHeadTest : public Tovel::Testing::WorldTest {
protected:
    void SetUp() override { StartWalkable({Box(-10, -5, 10, 5)}, {0, 0, 0}); }

    Platform::Transform& Target(const std::string& name, Vector3 at, int constantID = 0) {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        // An ID of 0 means that the object gets no ConstantID component, and so cannot be named in
        // a save.
        if (constantID != 0) {
            object.AddComponent<ConstantID>().constantID = constantID;
        }
        return object.GetTransform();
    }
};

TEST_F(CharHeadTest, AScriptedTargetOutranksHotspotsUntilTheScriptClearsIt) {
    Platform::Transform& lamp = Target("Lamp", {-3, 0, 0});
    Platform::Transform& radio = Target("Radio", {3, 0, 0});
    player->SetHeadTurnTarget(&lamp, Vector3(0.0f), true, HeadFacing::Manual);
    // The hotspot request is dropped, not kept for later: once the script clears its own target,
    // the head faces nothing rather than the radio.
    player->SetHeadTurnTarget(&radio, Vector3(0.0f), true, HeadFacing::Hotspot);
    EXPECT_EQ(player->headTurnTarget.Get(), &lamp);
    // Clearing works by kind, so a hotspot that lets go cannot take away the script's target.
    player->ClearHeadTurnTarget(true, HeadFacing::Hotspot);
    EXPECT_EQ(player->headFacing, HeadFacing::Manual);
    player->ClearHeadTurnTarget(true, HeadFacing::Manual);
    EXPECT_EQ(player->headFacing, HeadFacing::None);
    EXPECT_EQ(player->GetHeadTurnTarget(), Vector3(0.0f));

    // The player that locks hotspot head turning drops a hotspot target instead of taking a new one.
    player->SetHeadTurnTarget(&radio, Vector3(0.0f), true, HeadFacing::Hotspot);
    player->lockHotspotHeadTurning = true;
    player->SetHeadTurnTarget(&lamp, Vector3(0.0f), true, HeadFacing::Hotspot);
    EXPECT_EQ(player->headFacing, HeadFacing::None);
}

TEST_F(CharHeadTest, ATargetBehindASpriteCharacterTurnsTheHeadAsFarAsItGoes) {
    // The player faces down the screen (forward is +z, which is up in 2D): straight behind is below it.
    player->SetLookDirection({0, 0, 1}, true);
    // The small x decides which way round the head turns; exactly behind, both sides would be
    // equally far.
    Platform::Transform& behind = Target("Behind", {0.001f, -4, 0});
    player->SetHeadTurnTarget(&behind, Vector3(0.0f), true, HeadFacing::Manual);
    // The target is almost 180 degrees away, but the turn stops at 100. The angles are stored
    // divided by 60, so a value can exceed 1: 100 / 60 is about 1.667.
    EXPECT_NEAR(player->TargetHeadAngles().x, 100.0f / 60.0f, 1e-3f) << "100 degrees, normalised by 60";
    EXPECT_NEAR(player->TargetHeadAngles().y, 0.0f, 1e-3f) << "the pitch fades out behind the character";
    EXPECT_FALSE(player->IsMovingHead()) << "an instant turn shows the wanted angles at once";

    // Passing false asks for a gradual return, which is why the angles are read only after 120
    // steps.
    player->ClearHeadTurnTarget(false);
    Step(120);
    EXPECT_NEAR(player->ActualHeadAngles().x, 0.0f, 1e-3f) << "without a target the head eases back";
}

TEST_F(CharHeadTest, HoldingNeedsTheHandsBoneAndPutsTheObjectInIt) {
    Platform::SceneObject& cup = Platform::SceneObject::Create("Cup");
    // No hand bone is set yet, so there is nothing to attach to and the cup is refused.
    EXPECT_FALSE(player->HoldObject(&cup, Hand::Right));
    EXPECT_FALSE(player->HoldObject(nullptr, Hand::Right));

    Platform::Transform& hand = Target("Hand", {1, 1, 0});
    player->rightHandBone = &hand;
    EXPECT_TRUE(player->HoldObject(&cup, Hand::Right));
    EXPECT_EQ(cup.GetTransform().Parent(), &hand);
    // Becoming a child of the bone is not enough: the cup is also moved from its old place onto
    // the hand.
    EXPECT_EQ(cup.GetTransform().Position(), Vector3(1, 1, 0));
    EXPECT_EQ(player->rightHandHeldObject.Get(), &cup);
}

TEST_F(CharHeadTest, AHandsReachIsSavedWithItsTargetsIdentityAndCurveAndRestored) {
    Platform::Transform& cup = Target("Cup", {1, 0, 0}, 1234);
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    IKLimbController hand;
    hand.AddTarget(&cup, &curve, true);
    // The format is the constant ID, a colon, then the curve's keys as time,value pairs joined by
    // #.
    EXPECT_EQ(hand.CreateSaveData(), "1234:0,0#1,1");

    IKLimbController restored;
    // The middle key has an x where its time should be. It alone is skipped, and the two good keys
    // still make a curve.
    restored.LoadData("1234:0,0#x,1#1,1");
    ASSERT_NE(restored.GetLastActiveCommand(), nullptr);
    EXPECT_EQ(restored.GetLastActiveCommand()->ActualWeight(), 1.0f) << "a loaded reach is complete";
    EXPECT_EQ(restored.CreateSaveData(), "1234:0,0#1,1") << "the unreadable key is dropped";

    // In turn: no curve, an ID of 0, no readable key, too many parts, and an ID that no object
    // has. Each of them also removes what was loaded before, and only the last is logged.
    for (const char* bad : {"1234", "0:0,0#1,1", "1234:x", "1:2:3", "99:0,0#1,1"}) {
        if (std::string(bad) == "99:0,0#1,1") {
            fixture.log.Expect(Platform::LogLevel::Warning, "Could not find IK target with Constant ID = 99");
        }
        restored.LoadData(bad);
        EXPECT_EQ(restored.GetLastActiveCommand(), nullptr) << bad;
    }

    Platform::Transform& plate = Target("Plate", {2, 0, 0});
    IKLimbController unsaved;
    unsaved.AddTarget(&plate, &curve, true);
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Cannot save IK target Plate because it has no Constant ID");
    // The reach is still written, but with ID 0, which LoadData turns down as in the list above.
    // It is therefore lost on loading.
    EXPECT_EQ(unsaved.CreateSaveData(), "0:0,0#1,1");
}

TEST_F(CharHeadTest, ANewReachBlendsFromTheOldOneAndAnInstantCurveNeverDivides) {
    Platform::Transform& cup = Target("Cup", {1, 0, 0});
    Platform::Transform& plate = Target("Plate", {3, 0, 0});
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    IKLimbController hand;
    hand.AddTarget(&cup, &curve, true);
    hand.AddTarget(&cup, &curve, false);
    EXPECT_EQ(hand.Commands().size(), 1u) << "the same target, fully reached: nothing changes";

    // The old reach is kept while it fades out, so the hand moves across instead of jumping: two
    // commands run side by side.
    hand.AddTarget(&plate, &curve, false);
    ASSERT_EQ(hand.Commands().size(), 2u);
    hand.Update(0.25f);
    Platform::Animator& animator = Platform::SceneObject::Create("Rig").AddComponent<Platform::Animator>();
    hand.OnAnimatorIK(animator, Platform::IKGoal::RightHand);
    const Platform::IKGoals::Hand& goal = animator.ik.rightHand;
    // A quarter of a second along one-second curves leaves the cup at 0.75 and raises the plate to
    // 0.25. The position is weighted the same way: 1 * 0.75 + 3 * 0.25 = 1.5.
    EXPECT_NEAR(goal.positionWeight, 1.0f, 1e-4f) << "0.75 going out plus 0.25 coming in";
    EXPECT_NEAR(goal.position.x, 1.5f, 1e-4f) << "a quarter of the way from the cup to the plate";

    Platform::AnimationCurve instant;
    // A curve with a single key has no length, so progress cannot be time divided by length. It
    // counts as complete at once.
    instant.AddKey(0.0f, 1.0f);
    IKLimbController quick;
    quick.AddTarget(&cup, &instant, false);
    quick.Update(0.1f);
    EXPECT_EQ(quick.GetLastActiveCommand()->ActualWeight(), 1.0f);
    EXPECT_EQ(quick.GetLastActiveCommand()->ProportionAlong(), 1.0f);
    quick.Clear(false);
    quick.Update(0.1f);
    // After a gradual clear the command is still in the list with a weight of 0, so the next
    // animator pass can write that zero.
    EXPECT_EQ(quick.Commands().front().ActualWeight(), 0.0f);
    quick.OnAnimatorIK(animator, Platform::IKGoal::LeftHand);
    quick.Clear(true);
    quick.OnAnimatorIK(animator, Platform::IKGoal::LeftHand);
    EXPECT_FALSE(quick.IsControlling()) << "an empty hand lets go on the next pass";
}

} // namespace
