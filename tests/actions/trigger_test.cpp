#include "action_fixture.h"

#include "actions/library/flow/wait_actions.h"
#include "actions/trigger.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "platform/scene/transform.h"

using namespace Tovel;
using namespace Testing;

namespace {

struct TriggerCase {
    int triggerType;
    /// Where the walker stands each frame: inside (true) or out.
    std::vector<bool> path;
    /// How many times the list has run after each frame.
    std::vector<int> runs;
};

} // namespace

TEST_F(ActionsTest, PointTriggersFireOnEnteringWhileInsideOrOnLeaving) {
    const TriggerCase cases[] = {
        {0, {false, true, true, false, true}, {0, 1, 1, 1, 2}},
        {1, {false, true, true, false, true}, {0, 1, 2, 2, 3}},
        {2, {false, true, true, false, true}, {0, 0, 0, 1, 1}},
        {7, {true, false, true}, {0, 0, 0}},
    };
    for (const TriggerCase& c : cases) {
        Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
        ActionProbe* probe = nullptr;
        Tovel_Trigger& trigger = MakeList<Tovel_Trigger>("Area", [&](Tovel_Trigger& t) {
            t.detectionMethod = TriggerDetectionMethod::TransformPosition;
            t.detectsPlayer = false;
            t.triggerType = c.triggerType;
            t.actionListType = ActionListType::RunInBackground;
            t.size = {2.0f, 2.0f};
            probe = &Add<ActionProbe>(t);
        });
        trigger.AddObjectToDetect(&walker);
        for (size_t frame = 0; frame < c.path.size(); frame++) {
            walker.GetTransform().SetPosition(c.path[frame] ? Platform::Vector3(0.5f, 0.5f, 0.0f)
                                                            : Platform::Vector3(5.0f, 0.0f, 0.0f));
            Step();
            EXPECT_EQ(probe->runs, c.runs[frame]) << "type " << c.triggerType << ", frame " << frame;
        }
        Platform::DestroyNow(&trigger.Owner());
        Platform::DestroyNow(&walker);
    }
}

TEST_F(ActionsTest, ATriggerTurnedOffAndOnFiresAgainForAnObjectStillInside) {
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    ActionProbe* probe = nullptr;
    Tovel_Trigger& trigger = MakeList<Tovel_Trigger>("Area", [&](Tovel_Trigger& t) {
        t.detectionMethod = TriggerDetectionMethod::TransformPosition;
        t.detectsPlayer = false;
        t.obsToDetect = {&walker};
        probe = &Add<ActionProbe>(t);
    });
    trigger.TurnOn();
    Step();
    EXPECT_EQ(probe->runs, 1);
    trigger.TurnOff();
    Step();
    trigger.TurnOn();
    Step();
    EXPECT_EQ(probe->runs, 2);
}

TEST_F(ActionsTest, ATriggerHandsTheObjectToItsFirstParameterAndRaisesItsEvent) {
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    Platform::SceneObject* announced = nullptr;
    EventManager::OnRunTrigger->Subscribe(
        [&](Tovel_Trigger*, Platform::SceneObject* object) { announced = object; });
    Tovel_Trigger& trigger = MakeList<Tovel_Trigger>("Area", [&](Tovel_Trigger& t) {
        t.useParameters = true;
        ActionParameter who(0);
        who.intValue = 55;
        t.parameters = {who};
        Add<ActionProbe>(t);
    });
    trigger.Interact(&walker);
    EXPECT_EQ(announced, &walker);
    EXPECT_EQ(trigger.parameters[0].sceneObject.Get(), &walker);
    EXPECT_EQ(trigger.parameters[0].intValue, -1) << "an old Constant ID would be found first";
}

TEST_F(ActionsTest, AGameplayTriggerWaitsOutACutsceneAndNothingFiresWhileTriggersAreOff) {
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    Cutscene& cutscene = MakeList<Cutscene>(
        "Cutscene", [&](Cutscene& l) { Add<ActionPause>(l, [](ActionPause& a) { a.timeToPause = 0.5f; }); });
    ActionProbe* probe = nullptr;
    Tovel_Trigger& trigger = MakeList<Tovel_Trigger>("Area", [&](Tovel_Trigger& t) {
        t.detectionMethod = TriggerDetectionMethod::TransformPosition;
        t.detectsPlayer = false;
        t.triggerType = 1;
        t.actionListType = ActionListType::RunInBackground;
        t.obsToDetect = {&walker};
        probe = &Add<ActionProbe>(t);
    });
    trigger.TurnOn();
    cutscene.Interact();
    Step(5, 0.02);
    EXPECT_EQ(probe->runs, 0) << "a blocking list makes it a cutscene";
    Step(30, 0.02);
    EXPECT_GT(probe->runs, 0);
    int runs = probe->runs;
    KickStarter::stateHandler()->SetTriggerSystem(false);
    Step(5, 0.02);
    EXPECT_EQ(probe->runs, runs);
}
