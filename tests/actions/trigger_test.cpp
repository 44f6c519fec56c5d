/*
 * Puts objects in and out of a trigger's box and counts, with an ActionProbe, how often the
 * trigger's list runs. There are two ways in: triggers that go by transform position are polled by
 * _Update, which Frames calls after each step, while contact triggers are driven by stepping
 * alone. MakeTrigger builds the collider, lets the test fill in the settings and then initialises.
 * One test calls Interact directly, and the last one builds a trigger that has no collider at all.
 */
#include "action_fixture.h"

#include "actions/library/flow/wait_actions.h"
#include "actions/trigger.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/transform.h"

using namespace Tovel;
using namespace Testing;

namespace {

/// A trigger on a flat box of 2 by 2 around the origin.
Tovel_Trigger& MakeTrigger(const std::string& name, const std::function<void(Tovel_Trigger&)>& fill) {
    // The order matters: the collider exists and fill has run before Initialise, so it finds a
    // complete trigger. The trigger belongs to its scene object, so destroying the Owner of the
    // returned reference removes both.
    Platform::SceneObject& object = Platform::SceneObject::Create(name);
    auto& box = object.AddComponent<Platform::BoxCollider2D>();
    box.SetSize({2.0f, 2.0f});
    box.SetTrigger(true);
    Tovel_Trigger& trigger = object.AddComponent<Tovel_Trigger>();
    fill(trigger);
    trigger.Initialise();
    return trigger;
}

// One row of the table: path and runs go in step, one entry per frame. The loop takes its length
// from path and indexes runs with it, so runs must be at least as long.
struct TriggerCase {
    int triggerType;
    /// Where the walker stands each frame: inside (true) or out.
    std::vector<bool> path;
    /// How many times the list has run after each frame.
    std::vector<int> runs;
};

class TriggersTest : public ActionsTest {
protected:
    /// The state handler's per-frame call, which it makes only for a scene whose hub is bound; these scenes
    /// have none, so the tests make it themselves after each frame.
    void Frames(Tovel_Trigger& trigger, int frames = 1, double seconds = 1.0 / 60.0) {
        for (int frame = 0; frame < frames; frame++) {
            // The step comes first, so _Update judges the position the test set before calling
            // Frames.
            Step(1, seconds);
            trigger._Update();
        }
    }
};

} // namespace

TEST_F(TriggersTest, PointTriggersFireOnEnteringWhileInsideOrOnLeaving) {
    // Counts add up over the path out, in, in, out, in. Type 0 runs on the two entries, at frames
    // 1 and 4, and ends at 2. Type 1 runs on each of the three frames inside and ends at 3. Type 2
    // runs once, at frame 3, when the walker leaves, and the last entry adds nothing. Type 7
    // matches none of these kinds and must never run.
    const TriggerCase cases[] = {
        {0, {false, true, true, false, true}, {0, 1, 1, 1, 2}},
        {1, {false, true, true, false, true}, {0, 1, 2, 2, 3}},
        {2, {false, true, true, false, true}, {0, 0, 0, 1, 1}},
        {7, {true, false, true}, {0, 0, 0}},
    };
    for (const TriggerCase& c : cases) {
        Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
        ActionProbe* probe = nullptr;
        Tovel_Trigger& trigger = MakeTrigger("Area", [&](Tovel_Trigger& t) {
            t.detectionMethod = TriggerDetectionMethod::TransformPosition;
            // With the player left out, the walker added below is what the counts depend on.
            t.detectsPlayer = false;
            t.triggerType = c.triggerType;
            t.actionListType = ActionListType::RunInBackground;
            probe = &Add<ActionProbe>(t);
        });
        trigger.AddObjectToDetect(&walker);
        for (size_t frame = 0; frame < c.path.size(); frame++) {
            // The box reaches from -1 to 1 on both axes, so 0.5 is well inside and 5 well outside.
            walker.GetTransform().SetPosition(c.path[frame] ? Platform::Vector3(0.5f, 0.5f, 0.0f)
                                                            : Platform::Vector3(5.0f, 0.0f, 0.0f));
            Frames(trigger);
            EXPECT_EQ(probe->runs, c.runs[frame]) << "type " << c.triggerType << ", frame " << frame;
        }
        // The next row makes objects with the same names at the same place, so this row's are
        // destroyed at once rather than left to be detected again.
        Platform::DestroyNow(&trigger.Owner());
        Platform::DestroyNow(&walker);
    }
}

TEST_F(TriggersTest, ATriggerTurnedOffAndOnFiresAgainForAnObjectStillInside) {
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    ActionProbe* probe = nullptr;
    Tovel_Trigger& trigger = MakeTrigger("Area", [&](Tovel_Trigger& t) {
        t.detectionMethod = TriggerDetectionMethod::TransformPosition;
        t.detectsPlayer = false;
        t.obsToDetect = {&walker};
        probe = &Add<ActionProbe>(t);
    });
    // The walker is never moved, so the second run can come only from the trigger forgetting it
    // while off. The count goes 1 after the first frame, stays 1 while off, and reaches 2 once it
    // is on again.
    trigger.TurnOn();
    Frames(trigger);
    EXPECT_EQ(probe->runs, 1);
    trigger.TurnOff();
    EXPECT_FALSE(trigger.IsOn());
    Frames(trigger);
    EXPECT_EQ(probe->runs, 1) << "an area that is off holds nothing";
    trigger.TurnOn();
    EXPECT_TRUE(trigger.IsOn());
    Frames(trigger);
    EXPECT_EQ(probe->runs, 2);
}

TEST_F(TriggersTest, ATriggerHandsTheObjectToItsFirstParameterAndRaisesItsEvent) {
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    Platform::SceneObject* announced = nullptr;
    EventManager::OnRunTrigger->Subscribe(
        [&](Tovel_Trigger*, Platform::SceneObject* object) { announced = object; });
    Tovel_Trigger& trigger = MakeTrigger("Area", [&](Tovel_Trigger& t) {
        t.useParameters = true;
        ActionParameter who(0);
        // A leftover value, there to show that handing over the object resets it to -1 and does
        // not just set sceneObject.
        who.intValue = 55;
        t.parameters = {who};
        Add<ActionProbe>(t);
    });
    // Called directly, with no frame stepped and no object to detect, so the hand-over and the
    // event are tested apart from detection.
    trigger.Interact(&walker);
    EXPECT_EQ(announced, &walker);
    EXPECT_EQ(trigger.parameters[0].sceneObject.Get(), &walker);
    EXPECT_EQ(trigger.parameters[0].intValue, -1) << "an old Constant ID would be found first";
}

TEST_F(TriggersTest, AGameplayTriggerWaitsOutACutsceneAndNothingFiresWhileTriggersAreOff) {
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    // The pause of 0.5 seconds keeps the cutscene running long enough to watch the trigger being
    // held back.
    Cutscene& cutscene = MakeList<Cutscene>(
        "Cutscene", [&](Cutscene& l) { Add<ActionPause>(l, [](ActionPause& a) { a.timeToPause = 0.5f; }); });
    ActionProbe* probe = nullptr;
    Tovel_Trigger& trigger = MakeTrigger("Area", [&](Tovel_Trigger& t) {
        t.detectionMethod = TriggerDetectionMethod::TransformPosition;
        t.detectsPlayer = false;
        // Type 1 keeps firing while the walker stands inside, so the trigger can still run after
        // the cutscene although the walker came in before it.
        t.triggerType = 1;
        t.actionListType = ActionListType::RunInBackground;
        t.obsToDetect = {&walker};
        probe = &Add<ActionProbe>(t);
    });
    trigger.TurnOn();
    cutscene.Interact();
    // Five frames of 0.02 make 0.1 seconds, well within the pause. The 30 frames after that add
    // 0.6, which takes the total to 0.7 and past its end.
    Frames(trigger, 5, 0.02);
    EXPECT_EQ(probe->runs, 0) << "a blocking list makes it a cutscene";
    Frames(trigger, 30, 0.02);
    EXPECT_GT(probe->runs, 0);
    // How often a type 1 trigger has run by now depends on the frame the cutscene ended, so the
    // count is kept and compared, not fixed in advance.
    int runs = probe->runs;
    KickStarter::stateHandler()->SetTriggerSystem(false);
    Frames(trigger, 5, 0.02);
    EXPECT_EQ(probe->runs, runs);
}

TEST_F(TriggersTest, ContactTriggersFireOnTheReportOfTheirKindForTheObjectsTheyDetect) {
    for (int triggerType : {0, 1, 2}) {
        ActionProbe* probe = nullptr;
        Tovel_Trigger& trigger = MakeTrigger("Area", [&](Tovel_Trigger& t) {
            t.detects = TriggerDetects::AnyObjectWithTag;
            // The tags are parted by semicolons, and the empty entry between them must do no harm.
            // The crate is tagged Barrel, so it is the last entry that has to match.
            t.detectComponent = "Crate;;Barrel";
            t.triggerType = triggerType;
            t.actionListType = ActionListType::RunInBackground;
            probe = &Add<ActionProbe>(t);
        });
        Platform::SceneObject& crate = Platform::SceneObject::Create("Crate");
        crate.tag = "Barrel";
        crate.AddComponent<Platform::CircleCollider2D>().SetRadius(0.2f);
        // The stranger's tag is left unset and it is never moved. A run caused by it would upset
        // the exact counts for types 0 and 2.
        Platform::SceneObject& stranger = Platform::SceneObject::Create("Stranger");
        stranger.AddComponent<Platform::CircleCollider2D>().SetRadius(0.2f);
        // The crate starts outside, so that moving it to the origin is a real entry and moving it
        // back a real exit.
        crate.GetTransform().SetPosition({5, 0, 0});
        Step(3, 0.02);
        crate.GetTransform().SetPosition({0, 0, 0});
        Step(3, 0.02);
        // Taken before the crate leaves, which separates runs made on entering or staying from
        // those made on leaving.
        int inside = probe->runs;
        crate.GetTransform().SetPosition({5, 0, 0});
        Step(3, 0.02);
        if (triggerType == 0) {
            EXPECT_EQ(inside, 1);
            EXPECT_EQ(probe->runs, 1);
        } else if (triggerType == 1) {
            EXPECT_GE(inside, 2) << "every step inside";
            // Equal counts show that leaving adds no run to a type 1 trigger.
            EXPECT_EQ(probe->runs, inside);
        } else {
            EXPECT_EQ(inside, 0);
            EXPECT_EQ(probe->runs, 1);
        }
        Platform::DestroyNow(&trigger.Owner());
        Platform::DestroyNow(&crate);
        Platform::DestroyNow(&stranger);
    }
}

TEST_F(TriggersTest, ATriggerWithoutAColliderWarnsAndHoldsNothing) {
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Trigger 'Bare cannot detect collisions because it has no Collider!");
    ActionProbe* probe = nullptr;
    // Built with MakeList, not MakeTrigger, so no box is added. The warning is expected beforehand
    // because it may come as early as the making of the trigger.
    Tovel_Trigger& trigger = MakeList<Tovel_Trigger>("Bare", [&](Tovel_Trigger& t) {
        t.detectionMethod = TriggerDetectionMethod::TransformPosition;
        t.detectsPlayer = false;
        t.obsToDetect = {&walker};
        probe = &Add<ActionProbe>(t);
    });
    Frames(trigger);
    EXPECT_FALSE(trigger.IsOn());
    EXPECT_EQ(probe->runs, 0);
}
