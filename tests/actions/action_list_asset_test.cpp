#include "action_fixture.h"

#include "interface/input/active_input.h"

#include "core/managers/settings_manager.h"
#include "platform/scene/scene.h"

#include "actions/active_list.h"
#include "actions/library/flow/run_actions.h"
#include "actions/library/flow/wait_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "core/vund_game.h"
#include "platform/scene/runtime.h"
#include "save/constant_id.h"

using namespace Tovel;
using namespace Testing;

namespace {

ActionParameter IntegerParameter(int id, int value) {
    ActionParameter parameter(id);
    parameter.parameterType = ParameterType::Integer;
    parameter.intValue = value;
    return parameter;
}

} // namespace

TEST_F(ActionsTest, RunningAnAssetNamesItsCopiesAndSharesOrCopiesItsActions) {
    ActionListAsset& asset = MakeAsset("Intro");
    Add<ActionPause>(asset, [](ActionPause& a) { a.timeToPause = 1.0f; });
    RuntimeActionList* first = VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().name, "Intro");
    EXPECT_EQ(first->Actions()[0].Get(), asset.actions[0].get())
        << "one instance runs the asset's own actions";

    RuntimeActionList* second = VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    EXPECT_EQ(second->Owner().name, "Intro 1");
    EXPECT_FALSE(ActionListManager::IsListRunning(first)) << "the second run ends the first";
    EXPECT_EQ(assets->GetNumInstances(&asset), 1);

    Step();
    asset.canRunMultipleInstances = true;
    RuntimeActionList* third = VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    EXPECT_NE(third->Actions()[0].Get(), asset.actions[0].get()) << "several instances work on copies";
    EXPECT_EQ(assets->GetNumInstances(&asset), 2);
}

TEST_F(ActionsTest, AnAssetCopyIsDestroyedWhenItsListEnds) {
    ActionListAsset& asset = MakeAsset("Short");
    Add<ActionProbe>(asset);
    Platform::Ref<RuntimeActionList> copy = VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    Step(2);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ended, std::vector<std::string>{"Short"});
    EXPECT_TRUE(assets->ActiveLists().empty());
}

TEST_F(ActionsTest, AnEmptyOrMissingAssetRunsNothing) {
    ActionListAsset& asset = MakeAsset("Empty");
    EXPECT_EQ(VundGame::RunActionListAsset(&asset, nullptr, 0, false, true), nullptr);
    EXPECT_EQ(VundGame::RunActionListAsset(nullptr, 2, 7), nullptr);
}

TEST_F(ActionsTest, AssetParametersAreSetByIDAndKeptInTheDefaultsOrder) {
    Global(1, VariableType::Integer, 0);
    ActionListAsset& asset = MakeAsset("Params");
    asset.useParameters = true;
    asset.parameters = {IntegerParameter(4, 1), IntegerParameter(2, 1)};
    Add<ActionVarSet>(asset, [](ActionVarSet& a) {
        a.variableID = 1;
        a.setParameterID = 2;
    });
    ASSERT_NE(asset.GetParameter(2), nullptr);
    EXPECT_EQ(asset.GetParameters()->at(0).ID, 4) << "asking for one parameter first keeps the order";

    VundGame::RunActionListAsset(&asset, 2, 7);
    EXPECT_EQ(GlobalVariables::GetVariable(1)->val, 7);

    VundGame::RunActionListAsset(&asset, 9, 3);
    EXPECT_EQ(GlobalVariables::GetVariable(1)->val, 7)
        << "an unknown ID is left out and the asset still runs";
    EXPECT_EQ(assets->GetNumInstances(&asset), 1);
}

TEST_F(ActionsTest, RevertingAssetsStartEachRunFromTheirDefaults) {
    ActionListAsset& asset = MakeAsset("Revert");
    asset.useParameters = true;
    asset.parameters = {IntegerParameter(0, 1)};
    Add<ActionProbe>(asset);
    asset.GetParameter(0)->intValue = 5;
    asset.revertToDefaultParametersAfterRunning = true;
    RuntimeActionList* copy = VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    EXPECT_EQ(copy->parameters[0].intValue, 5);
    EXPECT_EQ(asset.GetParameter(0)->intValue, 1);
}

TEST_F(ActionsTest, PassingAnObjectClearsTheConstantIDThatWouldWinOverIt) {
    ActionListAsset& asset = MakeAsset("Object");
    asset.useParameters = true;
    ActionParameter object(0);
    object.intValue = 1234;
    asset.parameters = {object};
    Add<ActionProbe>(asset);
    Platform::SceneObject& door = Platform::SceneObject::Create("Door");
    VundGame::RunActionListAsset(&asset, &door);
    EXPECT_EQ(asset.GetParameter(0)->sceneObject.Get(), &door);
    EXPECT_EQ(asset.GetParameter(0)->intValue, -1);
}

TEST_F(ActionsTest, EndingAnAssetCountsLiveRecordsRemovesThemAndStopsAfterOneOfSeveral) {
    ActionListAsset& asset = MakeAsset("Many");
    asset.canRunMultipleInstances = true;
    asset.actionListType = ActionListType::RunInBackground;
    Add<ActionPause>(asset, [](ActionPause& a) { a.timeToPause = 1.0f; });
    for (int i = 0; i < 3; i++) {
        VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    }
    EXPECT_EQ(assets->EndAssetList(&asset), 1);
    EXPECT_EQ(assets->GetNumInstances(&asset), 2);
    EXPECT_EQ(assets->EndAssetList(&asset, nullptr, true), 2);
    EXPECT_TRUE(assets->ActiveLists().empty());
}

TEST_F(ActionsTest, KillNeverEndsTheCopyThatRunsIt) {
    ActionListAsset& asset = MakeAsset("Self");
    Add<ActionStopActionList>(asset, [&](ActionStopActionList& a) {
        a.listSource = ListSource::AssetFile;
        a.invActionList = &asset;
    });
    ActionProbe& after = Add<ActionProbe>(asset);
    VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    EXPECT_EQ(after.runs, 1);
}

TEST_F(ActionsTest, APausedAssetIsSavedWithItsParametersAndResumedOnlyOnce) {
    ActionListAsset& asset = MakeAsset("Pausable");
    asset.useParameters = true;
    asset.parameters = {IntegerParameter(0, 3)};
    Add<ActionPause>(asset, [](ActionPause& a) { a.timeToPause = 0.1f; });
    ActionProbe& after = Add<ActionProbe>(asset);
    VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    assets->Pause(&asset);
    Step(10, 0.02);
    EXPECT_EQ(after.runs, 0);
    EXPECT_EQ(assets->GetSaveData(), "Pausable:0:0:0:0::3") << "the copy is gone; its values were kept";

    assets->Resume(&asset, false);
    EXPECT_EQ(after.runs, 1);
    Step(2);
    EXPECT_TRUE(assets->ActiveLists().empty()) << "a resumed record no longer counts as paused";
}

TEST_F(ActionsTest, PausingOneCopyOfSeveralMarksOnlyItsRecord) {
    ActionListAsset& asset = MakeAsset("Copies");
    asset.canRunMultipleInstances = true;
    Add<ActionPause>(asset, [](ActionPause& a) { a.timeToPause = 0.1f; });
    Add<ActionPause>(asset, [](ActionPause& a) { a.timeToPause = 10.0f; });
    RuntimeActionList* first = VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    VundGame::RunActionListAsset(&asset, nullptr, 0, false, true);
    first->Pause();
    Step(10, 0.02);
    auto& records = assets->ActiveLists();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->resumeIndices, std::vector<int>{0});
    EXPECT_TRUE(records[1]->resumeIndices.empty());
}

TEST_F(ActionsTest, ActiveListRecordsReadBackTolerantly) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Saved");
    object.AddComponent<ConstantID>().constantID = 1234;
    Cutscene& list = object.AddComponent<Cutscene>();
    manager->LoadData("1234:3]x]-1]4:2:1:0::|1234:1|:|99:1", nullptr);
    ASSERT_EQ(manager->ActiveLists().size(), 2u) << "empty and unknown records restore nothing";
    const ActiveList& full = *manager->ActiveLists()[0];
    EXPECT_EQ(full.actionList.Get(), &list);
    EXPECT_EQ(full.resumeIndices, (std::vector<int>{3, 4}));
    EXPECT_EQ(full.startIndex, 2);
    EXPECT_TRUE(full.inSkipQueue);
    const ActiveList& shortRecord = *manager->ActiveLists()[1];
    EXPECT_EQ(shortRecord.resumeIndices, std::vector<int>{1});
    EXPECT_EQ(shortRecord.startIndex, 0) << "missing fields read as empty";

    manager->ActiveLists().pop_back();
    manager->ActiveLists()[0]->resumeIndices = {2, 5};
    manager->ActiveLists()[0]->startIndex = 0;
    manager->ActiveLists()[0]->inSkipQueue = false;
    EXPECT_EQ(manager->GetSaveData(), "1234:2]5:0:0:0::");

    // Saving a sub-scene matches the list's scene by build index, or by name when saves name scenes.
    ASSERT_NE(list.GetScene(), nullptr);
    const Platform::Scene& own = *list.GetScene();
    Platform::Scene sameIndex("Elsewhere", "", own.BuildIndex());
    Platform::Scene sameName(own.Name(), "", own.BuildIndex() + 1);
    EXPECT_EQ(manager->GetSaveData(&sameIndex), "1234:2]5:0:0:0::");
    EXPECT_EQ(manager->GetSaveData(&sameName), "");
    settings->referenceScenesInSave = ChooseSceneBy::Name;
    EXPECT_EQ(manager->GetSaveData(&sameName), "1234:2]5:0:0:0::");
    EXPECT_EQ(manager->GetSaveData(&sameIndex), "");
}

TEST_F(ActionsTest, AnAssetNamedLikeANumberIsReadAsAnAsset) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Saved");
    object.AddComponent<ConstantID>().constantID = 42;
    object.AddComponent<Cutscene>();
    fixture.log.Expect(Platform::LogLevel::Warning, "ActionList asset '42'");
    assets->LoadData("42:1:0:0:0::");
    EXPECT_TRUE(assets->ActiveLists().empty());
    EXPECT_TRUE(manager->ActiveLists().empty());
}

TEST_F(ActionsTest, AnInputDoesNotStartAnAssetThatRunsOnceAtATimeWhileItRuns) {
    ActionListAsset& asset = MakeAsset("Whistle");
    Add<ActionPause>(asset, [](ActionPause& a) { a.timeToPause = 1.0f; });
    ActiveInput input;
    input.actionListAsset = &asset;
    input.gameStateFlags = ~0;
    EXPECT_TRUE(input.TriggerIfStateMatches());
    EXPECT_FALSE(input.TriggerIfStateMatches()) << "it is still running";
    asset.canRunMultipleInstances = true;
    EXPECT_TRUE(input.TriggerIfStateMatches());
}
