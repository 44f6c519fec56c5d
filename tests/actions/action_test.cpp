/*
 * Checks what actions share: their defaults, the move of old output fields into endings, the
 * output limit, the authoring templates and copies made through JSON text. Upgrade fills endings
 * from the older fields, and GetNextOutputIndex then names the ending to follow. Only the copy
 * test needs the ActionsTest fixture, whose log takes the expected warning.
 */
#include "action_fixture.h"

#include "platform/object/json.h"

#include "actions/library/flow/wait_actions.h"

using namespace Tovel;
using namespace Testing;

TEST(Action, ANewActionHasTheModelsDefaults) {
    Action action;
    EXPECT_EQ(action.Category(), ActionCategory::Custom);
    EXPECT_EQ(action.Title(), "Untitled");
    EXPECT_EQ(action.NumSockets(), 1);
    EXPECT_FALSE(action.RunAllOutputs());
    // Neither -1 nor -10 can be an index into endings, so a new action can't be mistaken for one
    // that has picked or run an output.
    EXPECT_EQ(action.GetNextOutputIndex(), -1);
    EXPECT_EQ(action.LastRunOutput(), -10);
}

TEST(Action, LegacyOutputsConvertOnce) {
    Action action;
    action.endAction = ResultAction::Skip;
    action.skipAction = 3;
    action.Upgrade();
    ASSERT_EQ(action.endings.size(), 1u);
    EXPECT_EQ(action.endings[0].resultAction, ResultAction::Skip);
    EXPECT_EQ(action.endings[0].skipAction, 3);
    // The old field is overwritten with -99 once its value has moved, and a second Upgrade adds no
    // further ending.
    EXPECT_EQ(action.skipAction, -99);
    action.Upgrade();
    EXPECT_EQ(action.endings.size(), 1u);

    ActionCheckTemplate check;
    check.Upgrade();
    ASSERT_EQ(check.endings.size(), 2u);
    EXPECT_EQ(check.endings[0].resultAction, ResultAction::Continue);
    EXPECT_EQ(check.endings[1].resultAction, ResultAction::Stop);
    // Index 0 is the ending for a condition that holds and 1 the one for a condition that fails,
    // which is what the template reports.
    EXPECT_EQ(check.GetNextOutputIndex(), 1);
}

TEST(Action, TooManyOutputsWarnAndAreKept) {
    Testing::LogGuard log;
    log.Expect(Platform::LogLevel::Warning, "setting 3 outputs for Action, but only 2 are supported");
    ActionCheckTemplate check;
    check.SetOutputs({ActionEnd(false), ActionEnd(true), ActionEnd(2)});
    EXPECT_EQ(check.endings.size(), 3u);
}

TEST(Action, TemplatesBehaveAsAuthoringStartingPoints) {
    ActionTemplate blank;
    // A negative result asks to be run again and 0 means finished; isRunning carries the state
    // between the two calls.
    EXPECT_EQ(blank.Run(), -1.0f);
    EXPECT_TRUE(blank.isRunning);
    EXPECT_EQ(blank.Run(), 0.0f);
    EXPECT_FALSE(blank.isRunning);
    ActionCheckMultipleTemplate multiple;
    // Only the range 0 to 2 is checked, over many calls, because no particular output is promised.
    for (int i = 0; i < 50; i++) {
        int output = multiple.GetNextOutputIndex();
        EXPECT_GE(output, 0);
        EXPECT_LT(output, 3);
    }
}

TEST_F(ActionsTest, TextCopiesDropThePrefixAndCopyOnlyActions) {
    EXPECT_EQ(JsonAction("Tovel.ActionPause", "{}", 1).className, "ActionPause");
    EXPECT_EQ(JsonAction("Tovel.NoSuchAction", "{}", 1).CreateAction(), nullptr);
    EXPECT_EQ(JsonAction::CreateCopy(nullptr), nullptr);
    ActionPause pause;
    pause.timeToPause = 2.5f;
    pause.endings = {ActionEnd(true)};
    std::unique_ptr<Action> copy = JsonAction::CreateCopy(&pause);
    ASSERT_NE(copy, nullptr);
    // The static_cast below is valid only if the copy really has this type, so the test stops here
    // otherwise.
    ASSERT_TRUE(copy->IsA<ActionPause>());
    EXPECT_EQ(static_cast<ActionPause&>(*copy).timeToPause, 2.5f);
    EXPECT_EQ(copy->endings.size(), 1u);

    // A text copy's fields overwrite the new action's; a damaged one pastes nothing.
    std::unique_ptr<Action> pasted =
        JsonAction("Tovel.ActionPause", Platform::ToJson(pause), 1).CreateAction();
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(static_cast<ActionPause&>(*pasted).timeToPause, 2.5f);
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot paste the 'ActionPause' action");
    // The JSON breaks off after the key, so it can't be parsed and no half-filled action comes
    // back.
    EXPECT_EQ(JsonAction("ActionPause", "{\"timeToPause\": ", 1).CreateAction(), nullptr);
}
