#include "action_fixture.h"

#include "actions/active_list.h"
#include "actions/library/flow/run_actions.h"
#include "actions/library/flow/wait_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/status_box.h"
#include "platform/gui/gui.h"
#include "platform/gui/gui_pass.h"
#include "platform/scene/runtime.h"
#include "platform/text/fonts.h"

#include <fstream>
#include <sstream>

using namespace Tovel;
using namespace Testing;

namespace {

ActionEnd JumpTo(std::string label) {
    ActionEnd end;
    end.skipTo = std::move(label);
    return end;
}

ActionEnd Stop() {
    return ActionEnd(true);
}

} // namespace

TEST_F(ActionsTest, InstantActionsRunWithinTheCallAndTheListEndsAtTheFrameEnd) {
    std::vector<ActionProbe*> probes;
    Cutscene& list = MakeList<Cutscene>("Intro", [&](Cutscene& l) {
        for (int i = 0; i < 3; i++) {
            probes.push_back(&Add<ActionProbe>(l));
        }
    });
    list.Interact();
    for (ActionProbe* probe : probes) {
        EXPECT_EQ(probe->runs, 1);
    }
    EXPECT_TRUE(ActionListManager::IsListRunning(&list));
    EXPECT_TRUE(manager->IsGameplayBlocked());
    EXPECT_TRUE(ended.empty());
    Step();
    EXPECT_EQ(ended, std::vector<std::string>{"Intro"});
    EXPECT_FALSE(ActionListManager::IsListRunning(&list));
    EXPECT_TRUE(manager->ActiveLists().empty()) << "an ended record that is not needed is purged";
}

TEST_F(ActionsTest, WaitsFollowScaledTimeAndTheFrame) {
    ActionProbe* last = nullptr;
    Cutscene& list = MakeList<Cutscene>("Waits", [&](Cutscene& l) {
        Add<ActionPause>(l, [](ActionPause& a) { a.timeToPause = 0.5f; });
        Add<ActionPause>(l, [](ActionPause& a) { a.timeToPause = -1.0f; });
        last = &Add<ActionProbe>(l);
    });
    list.Interact();
    Step(20, 0.02);
    EXPECT_EQ(last->runs, 0) << "0.4 s of 0.5";
    fixture.runtime().time.timeScale = 0.0f;
    Step(20, 0.02);
    EXPECT_EQ(last->runs, 0) << "a time scale of 0 freezes a timed wait";
    fixture.runtime().time.timeScale = 1.0f;
    Step(3, 0.02);
    EXPECT_EQ(last->runs, 0);
    Step(3, 0.02);
    EXPECT_EQ(last->runs, 1) << "a negative wait ends at the end of the frame in which it began";
}

TEST_F(ActionsTest, ANonZeroResultWithoutRunningEndsTheActionAtOnce) {
    ActionProbe* after = nullptr;
    Cutscene& list = MakeList<Cutscene>("List", [&](Cutscene& l) {
        Add<ActionProbe>(l, [](ActionProbe& a) {
            a.wait = 5.0f;
            a.onRun = [&a] {
                a.isRunning = false;
            };
        });
        after = &Add<ActionProbe>(l);
    });
    list.Interact();
    EXPECT_EQ(after->runs, 1);
}

TEST_F(ActionsTest, ChecksBranchJumpsGoByLabelAndDisabledActionsArePassedOver) {
    GVar& flag = Global(1, VariableType::Integer, 2);
    ActionProbe *pass = nullptr, *fail = nullptr, *disabled = nullptr;
    Cutscene& list = MakeList<Cutscene>("Branch", [&](Cutscene& l) {
        Add<ActionVarCheck>(l, [](ActionVarCheck& a) {
            a.variableID = 1;
            a.intValue = 2;
            a.endings = {JumpTo("Pass"), JumpTo("Fail")};
        });
        Add<ActionProbe>(l, [&](ActionProbe& a) {
            a.label = "Fail";
            fail = &a;
            a.endings = {Stop()};
        });
        disabled = &Add<ActionProbe>(l, [](ActionProbe& a) {
            a.label = "Pass";
            a.isEnabled = false;
        });
        pass = &Add<ActionProbe>(l);
    });
    list.Interact();
    EXPECT_EQ(pass->runs, 1);
    EXPECT_EQ(fail->runs, 0);
    EXPECT_EQ(disabled->runs, 0);
    Step();
    flag.val = 3;
    list.Interact();
    EXPECT_EQ(fail->runs, 1);
    EXPECT_EQ(pass->runs, 1);
}

TEST_F(ActionsTest, ACheckWithoutAFailingOutputStopsTheList) {
    Global(1, VariableType::Boolean, 0);
    ActionProbe* after = nullptr;
    Cutscene& list = MakeList<Cutscene>("List", [&](Cutscene& l) {
        Add<ActionVarCheck>(l, [](ActionVarCheck& a) { a.variableID = 1; });
        after = &Add<ActionProbe>(l);
    });
    list.Interact();
    EXPECT_EQ(after->runs, 0);
    Step();
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ActionsTest, ParallelBranchesJoinOnceAndTheListEndsWhenNoneRuns) {
    ActionProbe* afterJoin = nullptr;
    Cutscene& list = MakeList<Cutscene>("Parallel", [&](Cutscene& l) {
        Add<ActionParallel>(l, [](ActionParallel& a) { a.endings = {ActionEnd(false), JumpTo("Slow")}; });
        Add<ActionProbe>(l, [](ActionProbe& a) { a.endings = {JumpTo("Join")}; });
        Add<ActionPause>(l, [](ActionPause& a) {
            a.label = "Slow";
            a.timeToPause = 0.1f;
        });
        Add<ActionWaitMultiple>(l, [](ActionWaitMultiple& a) { a.label = "Join"; });
        afterJoin = &Add<ActionProbe>(l);
    });
    list.Interact();
    EXPECT_EQ(afterJoin->runs, 0) << "one branch of two has arrived";
    Step(10, 0.02);
    EXPECT_EQ(afterJoin->runs, 1);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ActionsTest, AnEndlessInstantLoopLetsTheFrameGoOnAndKeepsTheStackFlat) {
    Cutscene& list = MakeList<Cutscene>("Loop", [&](Cutscene& l) {
        Add<ActionProbe>(l, [](ActionProbe& a) { a.label = "Top"; });
        Add<ActionProbe>(l, [](ActionProbe& a) { a.endings = {JumpTo("Top")}; });
    });
    list.Interact();
    auto& top = static_cast<ActionProbe&>(*list.Actions()[0]);
    EXPECT_EQ(top.runs, 50000) << "100,000 instant steps, then the delay of a self-jump";
    Step(3, 0.02);
    EXPECT_EQ(top.runs, 100000);
    list.Kill();
}

TEST_F(ActionsTest, ASelfJumpWaitsForItsDelay) {
    Cutscene& list = MakeList<Cutscene>("Self", [&](Cutscene& l) {
        Add<ActionProbe>(l, [](ActionProbe& a) {
            a.label = "Again";
            a.endings = {JumpTo("Again")};
        });
    });
    list.Interact();
    auto& probe = static_cast<ActionProbe&>(*list.Actions()[0]);
    EXPECT_EQ(probe.runs, 1);
    Step(3, 0.02);
    EXPECT_EQ(probe.runs, 2);
    list.Kill();
}

TEST_F(ActionsTest, ListsStartingListsTwoHundredDeepAllRun) {
    std::vector<Cutscene*> lists;
    for (int i = 0; i < 200; i++) {
        lists.push_back(&MakeList<Cutscene>("Deep" + std::to_string(i), [&](Cutscene& l) {
            Add<ActionProbe>(l);
            l.isSkippable = false;
        }));
    }
    for (int i = 0; i + 1 < 200; i++) {
        lists[i]->actions[0]->endings = {ActionEnd(static_cast<ActionList*>(lists[i + 1]))};
    }
    lists[0]->Interact();
    Step(5, 0.05);
    EXPECT_EQ(static_cast<ActionProbe&>(*lists[199]->actions[0]).runs, 1);
}

TEST_F(ActionsTest, AnActionThatKillsItsOwnListEndsItOnce) {
    ActionProbe* after = nullptr;
    Cutscene* self = nullptr;
    Cutscene& list = MakeList<Cutscene>("Self", [&](Cutscene& l) {
        self = &l;
        Add<ActionProbe>(l, [&](ActionProbe& a) {
            a.onRun = [&] {
                self->Kill();
            };
        });
        after = &Add<ActionProbe>(l);
    });
    list.Interact();
    Step(2);
    EXPECT_EQ(after->runs, 0);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(ActionsTest, AnActionThatRestartsItsOwnListRunsFromTheTopOnce) {
    int starts = 0;
    Cutscene* self = nullptr;
    ActionProbe* after = nullptr;
    Cutscene& list = MakeList<Cutscene>("Restart", [&](Cutscene& l) {
        self = &l;
        Add<ActionProbe>(l, [&](ActionProbe& a) {
            a.onRun = [&] {
                if (++starts == 1) {
                    self->Interact();
                }
            };
        });
        after = &Add<ActionProbe>(l);
    });
    list.Interact();
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(after->runs, 1) << "the first run stopped where the restart began";
}

TEST_F(ActionsTest, SkippingReplaysTheBranchesTakenAndDoesNotIncreaseTwice) {
    GVar& counter = Global(1, VariableType::Integer, 5);
    GVar& gate = Global(2, VariableType::Boolean, 0);
    ActionProbe* failBranch = nullptr;
    Cutscene& list = MakeList<Cutscene>("Skip", [&](Cutscene& l) {
        Add<ActionVarSet>(l, [](ActionVarSet& a) {
            a.variableID = 1;
            a.setVarMethod = ActionVarSet::SetVarMethod::IncreaseByValue;
            a.intValue = 3;
        });
        Add<ActionVarCheck>(l, [](ActionVarCheck& a) {
            a.variableID = 2;
            a.endings = {JumpTo("Wait"), ActionEnd(false)};
        });
        failBranch = &Add<ActionProbe>(l);
        Add<ActionPause>(l, [](ActionPause& a) {
            a.label = "Wait";
            a.timeToPause = 10.0f;
        });
    });
    manager->ResetSkipVars(true);
    list.Interact();
    EXPECT_EQ(counter.val, 8);
    EXPECT_EQ(failBranch->runs, 1);
    gate.val = 1;
    EXPECT_TRUE(manager->IsInSkippableCutscene());
    manager->EndCutscene();
    EXPECT_EQ(counter.val, 8) << "the increase starts again from the backup";
    EXPECT_EQ(failBranch->skips, 1) << "the failing branch is taken again, though the check now passes";
    Step();
    EXPECT_FALSE(manager->IsGameplayBlocked());
}

TEST_F(ActionsTest, PausingCollectsRunningActionsAndResumingGoesOnFromThem) {
    ActionProbe* afterA = nullptr;
    ActionProbe* afterB = nullptr;
    Cutscene& list = MakeList<Cutscene>("Paused", [&](Cutscene& l) {
        Add<ActionParallel>(l, [](ActionParallel& a) { a.endings = {JumpTo("A"), JumpTo("B")}; });
        Add<ActionPause>(l, [](ActionPause& a) {
            a.label = "A";
            a.timeToPause = 0.1f;
            a.endings = {JumpTo("AfterA")};
        });
        Add<ActionPause>(l, [](ActionPause& a) {
            a.label = "B";
            a.timeToPause = 0.3f;
            a.endings = {JumpTo("AfterB")};
        });
        afterA = &Add<ActionProbe>(l, [](ActionProbe& a) {
            a.label = "AfterA";
            a.endings = {Stop()};
        });
        afterB = &Add<ActionProbe>(l, [](ActionProbe& a) {
            a.label = "AfterB";
            a.endings = {Stop()};
        });
    });
    list.Interact();
    list.Pause();
    Step(30, 0.02);
    EXPECT_EQ(afterA->runs + afterB->runs, 0);
    EXPECT_EQ(ended.size(), 1u);
    ASSERT_EQ(manager->ActiveLists().size(), 1u);
    EXPECT_EQ(manager->ActiveLists()[0]->resumeIndices, (std::vector<int>{1, 2}));
    fixture.log.Expect(Platform::LogLevel::Warning, "has no Constant ID");
    EXPECT_EQ(manager->GetSaveData(), "");
    manager->Resume(list, false);
    EXPECT_EQ(afterA->runs, 1);
    EXPECT_EQ(afterB->runs, 1);
    EXPECT_TRUE(manager->ActiveLists()[0]->resumeIndices.empty());
}

TEST_F(ActionsTest, ResumingWithoutIndicesStartsOver) {
    ActionProbe* first = nullptr;
    Cutscene& list = MakeList<Cutscene>("List", [&](Cutscene& l) { first = &Add<ActionProbe>(l); });
    list.Resume(0, {}, "", false);
    EXPECT_EQ(first->runs, 1);
}

TEST_F(ActionsTest, AListWithTriggerTimeBeginsLaterFromItsFirstActionOnly) {
    ActionProbe* first = nullptr;
    ActionProbe* second = nullptr;
    Cutscene& list = MakeList<Cutscene>("Delayed", [&](Cutscene& l) {
        l.triggerTime = 2.0f;
        first = &Add<ActionProbe>(l);
        second = &Add<ActionProbe>(l);
    });
    list.Interact();
    Step(90, 0.02);
    EXPECT_EQ(first->runs, 0);
    Step(20, 0.02);
    EXPECT_EQ(first->runs, 1);
    Step();
    list.Interact(1, true);
    EXPECT_EQ(second->runs, 2);
}

TEST_F(ActionsTest, AnEmptyListOrAnIndexPastTheEndIsKilled) {
    Cutscene& empty = MakeList<Cutscene>("Empty", [](Cutscene&) {});
    empty.Interact();
    Cutscene& one = MakeList<Cutscene>("One", [&](Cutscene& l) { Add<ActionProbe>(l); });
    one.Interact(5, true);
    EXPECT_EQ(ended, (std::vector<std::string>{"Empty", "One"}));
}

TEST_F(ActionsTest, TheFirstSkippableListAlwaysEntersTheSkipQueueAndBackgroundListsNever) {
    Cutscene& first = MakeList<Cutscene>(
        "First", [&](Cutscene& l) { Add<ActionPause>(l, [](ActionPause& a) { a.timeToPause = 1.0f; }); });
    Cutscene& second = MakeList<Cutscene>(
        "Second", [&](Cutscene& l) { Add<ActionPause>(l, [](ActionPause& a) { a.timeToPause = 1.0f; }); });
    Cutscene& background = MakeList<Cutscene>("Background", [&](Cutscene& l) {
        l.actionListType = ActionListType::RunInBackground;
        Add<ActionPause>(l, [](ActionPause& a) { a.timeToPause = 1.0f; });
    });
    first.Interact(0, false);
    second.Interact(0, false);
    background.Interact(0, true);
    auto& records = manager->ActiveLists();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0]->inSkipQueue);
    EXPECT_FALSE(records[1]->inSkipQueue);
    EXPECT_FALSE(records[2]->inSkipQueue);
    EXPECT_TRUE(manager->IsGameplayBlocked());
    first.Interact(0, false);
    EXPECT_EQ(records.size(), 3u) << "starting a list again replaces its record";
}

TEST_F(ActionsTest, RunActionListWaitsForItsTargetWhenAskedAndGoesOnAtOnceOtherwise) {
    Cutscene& target = MakeList<Cutscene>(
        "Target", [&](Cutscene& l) { Add<ActionPause>(l, [](ActionPause& a) { a.timeToPause = 0.2f; }); });
    ActionProbe* after = nullptr;
    Cutscene& caller = MakeList<Cutscene>("Caller", [&](Cutscene& l) {
        Add<ActionRunActionList>(l, [&](ActionRunActionList& a) {
            a.actionList = &target;
            a.runInParallel = true;
            a.willWait = true;
        });
        after = &Add<ActionProbe>(l);
    });
    caller.Interact();
    EXPECT_EQ(after->runs, 0);
    EXPECT_TRUE(ActionListManager::IsListRunning(&target));
    Step(15, 0.02);
    EXPECT_EQ(after->runs, 1);

    static_cast<ActionRunActionList&>(*caller.actions[0]).willWait = false;
    Step();
    caller.Interact();
    EXPECT_EQ(after->runs, 2) << "without waiting the caller goes on in the same call";
}

TEST_F(ActionsTest, RunActionListPassesParametersAndCanOnlySetThem) {
    ActionProbe* probe = nullptr;
    Cutscene& target = MakeList<Cutscene>("Target", [&](Cutscene& l) {
        l.useParameters = true;
        ActionParameter count(0);
        count.parameterType = ParameterType::Integer;
        l.parameters = {count};
        probe = &Add<ActionProbe>(l);
    });
    Cutscene& caller = MakeList<Cutscene>("Caller", [&](Cutscene& l) {
        Add<ActionRunActionList>(l, [&](ActionRunActionList& a) {
            a.actionList = &target;
            a.runMode = ActionRunActionList::RunMode::SetParametersOnly;
            a.runInParallel = true;
            ActionParameter value(0);
            value.parameterType = ParameterType::Integer;
            value.intValue = 7;
            a.localParameters = {value};
            a.parameterIDs = {-1};
        });
    });
    caller.Interact();
    EXPECT_EQ(target.parameters[0].intValue, 7);
    EXPECT_EQ(probe->runs, 0);
}

TEST_F(ActionsTest, ParametersReplaceLinkedFieldsForTheRun) {
    Global(1, VariableType::Integer, 0);
    Global(2, VariableType::Integer, 0);
    Cutscene& list = MakeList<Cutscene>("Params", [&](Cutscene& l) {
        l.useParameters = true;
        ActionParameter which(0);
        which.parameterType = ParameterType::GlobalVariable;
        which.intValue = 2;
        ActionParameter amount(1);
        amount.parameterType = ParameterType::Integer;
        amount.intValue = 9;
        l.parameters = {which, amount};
        Add<ActionVarSet>(l, [](ActionVarSet& a) {
            a.variableID = 1;
            a.parameterID = 0;
            a.setParameterID = 1;
            a.intValue = 4;
        });
    });
    list.Interact();
    EXPECT_EQ(GlobalVariables::GetVariable(1)->val, 0);
    EXPECT_EQ(GlobalVariables::GetVariable(2)->val, 9);
}

TEST_F(ActionsTest, RunActionListOfOldDataStopsAfterStartingItsTarget) {
    Cutscene& target = MakeList<Cutscene>("Target", [&](Cutscene& l) { Add<ActionProbe>(l); });
    ActionProbe* after = nullptr;
    Cutscene& caller = MakeList<Cutscene>("Caller", [&](Cutscene& l) {
        Add<ActionRunActionList>(l, [&](ActionRunActionList& a) {
            a.actionList = &target;
            a.runInParallel = true;
        });
        after = &Add<ActionProbe>(l);
    });
    caller.Interact();
    EXPECT_EQ(after->runs, 1) << "data of today goes on";

    // Old data left the flag off, with or without outputs of its own, and meant: run, then stop.
    for (bool withOutput : {false, true}) {
        Step();
        auto& legacy = static_cast<ActionRunActionList&>(*caller.actions[0]);
        legacy.runInParallel = false;
        legacy.endings.clear();
        legacy.skipAction = -1; // as old data holds its one output
        if (withOutput) {
            legacy.endings = {ActionEnd(false)};
        }
        caller.Interact();
        EXPECT_EQ(after->runs, 1) << (withOutput ? "an authored output" : "no output") << " becomes Stop";
        EXPECT_TRUE(legacy.runInParallel);
    }
}

TEST_F(ActionsTest, TheStatusWindowShowsOnlyWhenAskedAndListsARunningListAsAButton) {
    // The pass reads the game's face from the content folder, where the build puts it.
    std::ifstream font(Testing::RegularFontPath, std::ios::binary);
    std::stringstream bytes;
    bytes << font.rdbuf();
    fixture.files.WriteAtomic("content/fonts/Mplus1-Regular.otf", bytes.str());
    Cutscene& list = MakeList<Cutscene>("Intro", [&](Cutscene& l) { Add<ActionProbe>(l); });
    list.Interact();
    auto buttons = [] {
        Platform::GuiPass::Get().Clear();
        StatusBox::DrawDebugWindow();
        std::vector<Platform::GuiQuad> quads = Platform::GuiPass::Get().Ordered();
        Platform::GuiPass::Get().Clear();
        return std::count_if(quads.begin(), quads.end(), [](const Platform::GuiQuad& quad) {
            return !quad.glyph && quad.color == Platform::GuiStyle::ButtonStyle().background;
        });
    };
    SettingsManager* settings = KickStarter::settingsManager();
    ASSERT_NE(settings, nullptr);
    settings->showActiveActionLists = DebugWindowDisplays::EditorOnly;
    EXPECT_EQ(buttons(), 0) << "nothing is drawn unless builds show it too";
    settings->showActiveActionLists = DebugWindowDisplays::EditorAndBuild;
    long withList = buttons();
    EXPECT_GE(withList, 1);
    Step();
    EXPECT_EQ(buttons(), withList - 1) << "the ended list's button goes";
}

TEST_F(ActionsTest, CommentsAreLoggedWithTheirPlaceWhenTheSettingsAskAndShownOnlyIfVisible) {
    Cutscene& list = MakeList<Cutscene>("Commented", [&](Cutscene& l) {
        l.useParameters = true;
        ActionParameter name(0);
        name.parameterType = ParameterType::String;
        name.stringValue = "Ayumu";
        l.parameters = {name};
        Add<ActionPause>(l, [](ActionPause& a) {
            a.timeToPause = -1.0f;
            a.comment = "Greets [param:0]";
        });
        Add<ActionProbe>(l, [](ActionProbe& a) { a.comment = "Hidden"; });
    });
    settings->actionCommentLogging = ActionCommentLogging::OnlyIfVisible;
    list.Interact();
    Step();
    EXPECT_FALSE(fixture.log.Contains("Greets")) << "a comment that is not shown is not logged";
    settings->actionCommentLogging = ActionCommentLogging::Always;
    list.Interact();
    EXPECT_TRUE(
        fixture.log.Contains("Greets Ayumu\n(From Action '(0) Engine: Wait' in ActionList 'Commented')"));
    EXPECT_FALSE(fixture.log.Contains("Hidden")) << "the probe has not run yet";
    Step();
    EXPECT_TRUE(fixture.log.Contains("Hidden\n(From Action '(1) "));
}
