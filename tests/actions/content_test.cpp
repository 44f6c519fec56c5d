/*
 * Writes a scene and a build list as YAML, installs and loads them, then runs the cutscene they
 * describe, covering the way from text to finished actions.
 */
#include "action_fixture.h"

#include "platform/assets/resources.h"
#include "platform/scene/runtime.h"

using namespace Tovel;
using namespace Testing;

TEST_F(ActionsTest, AListWrittenInAContentFileRunsWithLabelsAndDefaultOutputs) {
    GVar& counter = Global(1, VariableType::Integer);
    GVar& done = Global(2, VariableType::Boolean);
    // The counter is set to 3, and each pass pauses, takes 1 off and jumps back to Loop while the
    // counter is above 0. After three passes the check fails, and its second output leads on to
    // the last action.
    fixture.files.WriteAtomic("content/scenes/quest.yaml", R"(
- name: Quest
  Cutscene:
    actions:
      - ActionVarSet: {variableID: 1, intValue: 3}
      - ActionPause: {label: Loop, timeToPause: 0.1}
      - ActionVarSet: {variableID: 1, setVarMethod: IncreaseByValue, intValue: -1}
      - ActionVarCheck: {variableID: 1, intCondition: MoreThan, intValue: 0, endings: [{skipTo: Loop}, {}]}
      - ActionVarSet: {variableID: 2, boolValue: True}
)");
    fixture.files.WriteAtomic("content/build.yaml", "- {index: 0, name: Quest, path: scenes/quest}\n");
    ASSERT_TRUE(Platform::InstallContent(fixture.runtime()));
    ASSERT_TRUE(fixture.runtime().Scenes().LoadScene("Quest"));
    Step();
    auto* quest = fixture.runtime().Find("Quest")->GetComponent<Cutscene>();
    ASSERT_NE(quest, nullptr);
    ASSERT_EQ(quest->Actions().size(), 5u);
    // The check is action 3 and the label Loop sits on action 1.
    EXPECT_EQ(quest->actions[3]->endings[0].skipAction, 1) << "the label became an index";

    quest->Interact();
    EXPECT_EQ(counter.val, 3);
    // Three pauses of 0.1 seconds need 0.3; thirty steps of 0.02 give 0.6, which leaves room for
    // the frames between actions.
    Step(30, 0.02);
    EXPECT_EQ(counter.val, 0);
    EXPECT_TRUE(done.BooleanValue()) << "an output written as {} goes on";
}
