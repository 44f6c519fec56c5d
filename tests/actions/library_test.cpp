/*
 * Library actions are tested here against the game's own managers, inventory, variables and scene
 * settings. Most tests fill in an action's fields, run it once through a helper and look at the
 * output it takes or at the state it leaves. Where the flow between steps matters, a list is built
 * instead, with probe actions that count how often they were reached. Outputs are numbered from 0,
 * which a check takes when its condition holds, while -1 stops the list. Warnings are announced to
 * the log before the run that causes them.
 */
#include "action_fixture.h"

#include "actions/library/documents/document_actions.h"
#include "actions/library/flow/parameter_actions.h"
#include "actions/library/inventory/container_actions.h"
#include "actions/library/inventory/inventory_actions.h"
#include "actions/library/scene/scene_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/scene_settings.h"
#include "data/documents/document.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/objectives/objective.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "save/constant_id.h"
#include "save/save_system.h"
#include "world/characters/player_start.h"
#include "world/visuals/tint_map.h"

#include <limits>

using namespace Tovel;
using namespace Testing;

namespace {

/// Runs one action as a list of its own and gives back the output it took.
template <class T>
int RunOne(ActionsTest& test, T& action) {
    // The output is asked for after Run, so it reflects whatever the run changed. The pause that
    // Run returns is dropped, which means an action that needs several runs is merely started
    // here.
    action.Upgrade();
    action.AssignValues(nullptr);
    action.Run();
    return action.GetNextOutputIndex();
}

} // namespace

class LibraryTest : public ActionsTest {
protected:
    // The manager holds the item through a shared pointer, so the returned reference stays valid
    // when further items are added to the vector.
    InvItem& Item(int id, bool multiple, int maxCount) {
        auto item = std::make_shared<InvItem>();
        item->id = id;
        item->label = "Item" + std::to_string(id);
        item->canCarryMultiple = multiple;
        item->maxCount = maxCount;
        inventoryManager->items.push_back(item);
        return *item;
    }
    // Gives one count for each stack the player carries, in the order of the collection. An item
    // not carried gives an empty vector.
    std::vector<int> Stacks(int itemID) {
        std::vector<int> counts;
        for (const auto& instance :
             KickStarter::runtimeInventory()->PlayerInvCollection().GetAllInstances(itemID)) {
            counts.push_back(instance->Count());
        }
        return counts;
    }
};

// With stacks of at most 10, 25 becomes 10, 10 and 5. Of the next 7, 5 fit into the last stack and
// 2 are left over, and the total of 32 shows that they are not dropped. The second check leaves
// the order of the stacks open and asks just for the limit and the sum.
TEST_F(LibraryTest, AddingMoreThanAStackHoldsMakesWholeStacksAndLosesNothing) {
    Item(1, true, 10);
    ActionInventorySet add;
    add.invID = 1;
    add.setAmount = true;
    add.amount = 25;
    RunOne(*this, add);
    EXPECT_EQ(Stacks(1), (std::vector<int>{10, 10, 5}));
    add.amount = 7;
    RunOne(*this, add);
    int total = 0;
    for (int count : Stacks(1)) {
        EXPECT_LE(count, 10);
        total += count;
    }
    EXPECT_EQ(total, 32) << "what the nearly full stack cannot take is added too";
}

TEST_F(LibraryTest, RemovingASelectedItemClearsTheSelectionAndRemoveLastNeedsOne) {
    Item(2, false, 1);
    RuntimeInventory& inventory = *KickStarter::runtimeInventory();
    ActionInventorySet add;
    add.invID = 2;
    RunOne(*this, add);
    inventory.SelectItemByID(2);
    // The selection is confirmed before the removal, since otherwise the check for no selection
    // further down would pass without the removal having cleared anything.
    ASSERT_TRUE(InvInstance::IsValid(inventory.SelectedInstance()));
    ActionInventorySet removeLast;
    removeLast.invAction = InvAction::Remove;
    removeLast.removeLast = true;
    ActionInventorySet remove;
    remove.invAction = InvAction::Remove;
    remove.invID = 2;
    RunOne(*this, remove);
    EXPECT_FALSE(InvInstance::IsValid(inventory.SelectedInstance()));
    EXPECT_FALSE(inventory.IsCarryingItem(2));
    // The selection is emptied before the removeLast action runs, so it has no item to take away.
    // It has to get through that without an error.
    inventory.SetNull();
    RunOne(*this, removeLast);
}

// Three are carried. Without doCount, carrying the item is enough for output 0. With it the number
// is compared: 3 is more than 2 and gives output 0, but 3 is not more than 3 and gives output 1.
TEST_F(LibraryTest, InventoryChecksCountByTheirCondition) {
    Item(3, true, 99);
    ActionInventorySet add;
    add.invID = 3;
    add.setAmount = true;
    add.amount = 3;
    RunOne(*this, add);
    ActionInventoryCheck carrying;
    carrying.invID = 3;
    EXPECT_EQ(RunOne(*this, carrying), 0);
    ActionInventoryCheck counting;
    counting.invID = 3;
    counting.doCount = true;
    counting.intValue = 2;
    counting.intCondition = IntCondition::MoreThan;
    EXPECT_EQ(RunOne(*this, counting), 0);
    counting.intValue = 3;
    EXPECT_EQ(RunOne(*this, counting), 1);
}

// The same check action is run before and after the removal, so it must look at the collection
// afresh on each run and not keep its first answer.
TEST_F(LibraryTest, DocumentsAreCollectedRemovedAndChecked) {
    inventoryManager->documents.push_back(std::make_shared<Document>(5));
    ActionDocumentCollection add;
    add.documentID = 5;
    ActionDocumentCheck check;
    check.documentID = 5;
    RunOne(*this, add);
    EXPECT_EQ(RunOne(*this, check), 0);
    ActionDocumentCollection remove;
    remove.documentID = 5;
    remove.documentCollectionMethod = ActionDocumentCollection::DocumentCollectionMethod::Remove;
    RunOne(*this, remove);
    EXPECT_EQ(RunOne(*this, check), 1);
}

// Output 0 is taken by an objective that was never set, so the states come after it: state 1
// leaves by output 2, and two states need three sockets. The type check likewise gives 2 for a
// completed objective.
TEST_F(LibraryTest, ObjectiveChecksBranchOnTheStateAndItsType) {
    auto objective = std::make_shared<Objective>();
    objective->ID = 4;
    objective->states = {ObjectiveState(0, "Started", ObjectiveStateType::Active),
                         ObjectiveState(1, "Done", ObjectiveStateType::Complete)};
    inventoryManager->objectives.push_back(objective);
    ActionObjectiveCheck check;
    check.objectiveID = 4;
    check.numSockets = 3;
    ActionObjectiveCheckType type;
    type.objectiveID = 4;
    EXPECT_EQ(RunOne(*this, check), 0) << "never set";
    ActionObjectiveSet set;
    set.objectiveID = 4;
    set.newStateID = 1;
    RunOne(*this, set);
    EXPECT_EQ(RunOne(*this, check), 2);
    EXPECT_EQ(RunOne(*this, type), 2);
    type.objectiveID = 99;
    EXPECT_EQ(RunOne(*this, type), 0) << "an unknown objective takes output 0";
}

// Four labels allow the values 0 to 3, so a 9 is brought down to 3 instead of pointing past the
// last label.
TEST_F(LibraryTest, VariableSetHandlesPopUpsFormulasAndSequences) {
    GVar& popUp = Global(1, VariableType::PopUp);
    popUp.popUps = {"a", "b", "c", "d"};
    ActionVarSet set;
    set.variableID = 1;
    set.intValue = 9;
    RunOne(*this, set);
    EXPECT_EQ(popUp.val, 3);

    GVar& number = Global(2, VariableType::Integer, 4);
    ActionVarSet formula;
    formula.variableID = 2;
    formula.setVarMethod = ActionVarSet::SetVarMethod::Formula;
    // The product is 100000000000000, far above the largest 32-bit integer of 2147483647. The
    // variable starts at 4, so the 0 afterwards shows that it was written and not left alone.
    formula.formula = "100000000000 * 1000";
    RunOne(*this, formula);
    EXPECT_EQ(number.val, 0) << "a result beyond 32 bits counts as 0";

    // The action keeps its place in ownVarValue between runs, so one object has to be used for the
    // whole sequence. Three sockets give 0, 1, 2, and then the last one again and again.
    ActionVarSequence sequence;
    sequence.numSockets = 3;
    std::vector<int> outputs;
    for (int i = 0; i < 5; i++) {
        outputs.push_back(RunOne(*this, sequence));
    }
    EXPECT_EQ(outputs, (std::vector<int>{0, 1, 2, 2, 2}));
    // The place is set back to 0 by hand, because the first five runs left the sequence at its
    // end. With doLoop, the fourth run returns to output 0.
    sequence.ownVarValue = 0;
    sequence.doLoop = true;
    outputs.clear();
    for (int i = 0; i < 4; i++) {
        outputs.push_back(RunOne(*this, sequence));
    }
    EXPECT_EQ(outputs, (std::vector<int>{0, 1, 2, 0}));
}

// Text is compared with regard to case unless checkCase is turned off, so "Door" and "door" first
// differ and then match.
TEST_F(LibraryTest, VariableChecksCompareByType) {
    GVar& text = Global(1, VariableType::String);
    text.textVal = "Door";
    ActionVarCheck check;
    check.variableID = 1;
    check.stringValue = "door";
    EXPECT_EQ(RunOne(*this, check), 1);
    check.checkCase = false;
    EXPECT_EQ(RunOne(*this, check), 0);

    GVar& real = Global(2, VariableType::Float);
    real.floatVal = 0.1f + 0.2f;
    ActionVarCheck approximately;
    approximately.variableID = 2;
    approximately.floatValue = 0.3f;
    EXPECT_EQ(RunOne(*this, approximately), 0);

    Global(3, VariableType::Integer);
    // An Integer is compared with variable 1, which is a String. The types cannot be compared, and
    // after the warning the check takes the output of a failed condition, not -1.
    ActionVarCheck mismatch;
    mismatch.variableID = 3;
    mismatch.getVarMethod = ActionVarCheck::GetVarMethod::GlobalVariable;
    mismatch.compareVariableID = 1;
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot compare");
    EXPECT_EQ(RunOne(*this, mismatch), 1);
}

// Unlike a list held in an asset that survives the change, a list in the scene ends at the switch:
// the action after it is not reached, even though the list's own object lives on.
TEST_F(LibraryTest, SwitchingSceneEndsTheListAndAPreviousPreloadOnlyPreloads) {
    ActionProbe* after = nullptr;
    Cutscene& list = MakeList<Cutscene>("Travel", [&](Cutscene& l) {
        Add<ActionScene>(l, [](ActionScene& a) {
            a.chooseSceneBy = ChooseSceneBy::Name;
            a.sceneName = "Other";
        });
        after = &Add<ActionProbe>(l);
    });
    // The list's object is kept through the load, so the probe's count of 0 cannot be put down to
    // the object vanishing with the old scene.
    fixture.runtime().Scenes().KeepAcrossLoads(list.Owner());
    list.Interact();
    EXPECT_EQ(after->runs, 0) << "a real change has no output";
    Step(2);
    ASSERT_EQ(fixture.runtime().Scenes().ActiveScene()->Name(), "Other");

    ActionSceneSwitchPrevious back;
    // A preload must leave the active scene as it is, so after two more steps the scene is still
    // "Other". Asking for a relative position as well brings the expected warning.
    back.onlyPreload = true;
    back.relativePosition = true;
    fixture.log.Expect(Platform::LogLevel::Warning, "must be enabled");
    RunOne(*this, back);
    Step(2);
    EXPECT_EQ(fixture.runtime().Scenes().ActiveScene()->Name(), "Other");
}

// The action listens for the scene load while it runs. If killing the list left that listener in
// place, a later load would call into an action that has already ended. No step is taken before
// the kill, so the action is still waiting when it comes.
TEST_F(LibraryTest, AddingASubSceneStopsListeningWhenItsListIsKilled) {
    ActionSceneAdd* add = nullptr;
    Cutscene& list = MakeList<Cutscene>("Opener", [&](Cutscene& l) {
        add = &Add<ActionSceneAdd>(l, [](ActionSceneAdd& a) {
            a.chooseSceneBy = ChooseSceneBy::Name;
            a.sceneName = "Other";
            a.runCutsceneOnStart = true;
        });
    });
    Platform::Event<Platform::Scene&, Platform::LoadMode>& loaded = fixture.runtime().Scenes().sceneLoaded;
    // The count is taken before the list starts and compared as a difference, since other
    // listeners may already be registered.
    int before = loaded.Count();
    list.Interact();
    ASSERT_TRUE(add->isRunning);
    EXPECT_EQ(loaded.Count(), before + 1);
    list.Kill();
    EXPECT_EQ(loaded.Count(), before) << "a killed list's action no longer hears loads";
    EXPECT_FALSE(add->isRunning);
}

// The list sets a number and a text and then branches on the text. Both drawn limits count as
// valid results, so the number is checked as a range from 1 to 3.
TEST_F(LibraryTest, ParameterActionsSetAndTestTheRunningListsParameters) {
    ActionProbe* matched = nullptr;
    ActionProbe* missed = nullptr;
    Cutscene& list = MakeList<Cutscene>("Params", [&](Cutscene& l) {
        l.useParameters = true;
        ActionParameter number(0);
        number.parameterType = ParameterType::Integer;
        ActionParameter text(1);
        text.parameterType = ParameterType::String;
        l.parameters = {number, text};
        Add<ActionParamSet>(l, [](ActionParamSet& a) {
            a.changeOwn = true;
            a.parameterID = 0;
            a.setParamMethod = ActionParamSet::SetParamMethod::Random;
            a.intValue = 1;
            a.intValueMax = 3;
        });
        Add<ActionParamSet>(l, [](ActionParamSet& a) {
            a.changeOwn = true;
            a.parameterID = 1;
            a.stringValue = "Door";
        });
        Add<ActionParamCheck>(l, [](ActionParamCheck& a) {
            a.checkOwn = true;
            a.parameterID = 1;
            // The parameter is compared with itself, which would match whatever it holds. The
            // entered "door" is used instead, and as it differs from "Door" the check fails and
            // jumps to "Missed".
            a.compareParameterID = 1;
            a.stringValue = "door";
            ActionEnd toMissed;
            toMissed.skipTo = "Missed";
            // The first ending is for a match and goes on to the next action, the second is for a
            // failure and skips to the label.
            a.endings = {ActionEnd(false), toMissed};
        });
        // Stopping after this probe keeps a match from running on into the "Missed" probe, so
        // exactly one of the two counts can rise.
        matched = &Add<ActionProbe>(l, [](ActionProbe& a) { a.endings = {ActionEnd(true)}; });
        missed = &Add<ActionProbe>(l, [](ActionProbe& a) { a.label = "Missed"; });
    });
    list.Interact();
    EXPECT_GE(list.parameters[0].intValue, 1);
    EXPECT_LE(list.parameters[0].intValue, 3);
    EXPECT_EQ(list.parameters[1].stringValue, "Door");
    EXPECT_EQ(matched->runs, 0) << "compared with itself, the entered text counts, case-sensitively";
    EXPECT_EQ(missed->runs, 1);
}

TEST_F(LibraryTest, AParameterCheckAskedOfAMissingParameterWarnsAndFails) {
    ActionParamCheck check;
    check.checkOwn = true;
    check.parameterID = 4;
    // There is no list behind the action, so checkOwn finds no parameters and ID 4 cannot be
    // resolved.
    check.AssignValues(nullptr);
    // The result is -1 and not 1, because a missing parameter is not an answer of no: the failure
    // branch of the list must not run either. Asked directly for its condition, the check warns
    // and gives false.
    EXPECT_EQ(check.GetNextOutputIndex(), -1) << "as a step of a list it stops the list";
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Cannot check state of variable since it cannot be found!");
    EXPECT_FALSE(check.CheckCondition());
}

// Without a second parameter the entered number counts: 42 matches and 7 does not. An Integer
// parameter replaces the entered number, so 7 still matches through its 42. A String parameter
// cannot stand in for an ID, so the entered 42 is used. Compared as a scene object, an equal
// number is not enough.
TEST_F(LibraryTest, AParameterCheckComparesASceneObjectByItsConstantIDWhenAsked) {
    struct Case {
        SceneObjectCompareType compareType;
        int intValue;
        int compareParameterID;
        bool matches;
    };
    // The object parameter holds constant ID 42; parameter 1 is an Integer of 42, parameter 2 a String.
    for (Case c : {Case{SceneObjectCompareType::ConstantID, 42, -1, true},
                   Case{SceneObjectCompareType::ConstantID, 7, -1, false},
                   Case{SceneObjectCompareType::ConstantID, 7, 1, true},
                   Case{SceneObjectCompareType::ConstantID, 42, 2, true},
                   Case{SceneObjectCompareType::SceneObject, 42, -1, false}}) {
        ActionProbe* matched = nullptr;
        MakeList<Cutscene>("ByID", [&](Cutscene& l) {
            l.useParameters = true;
            ActionParameter object(0);
            object.parameterType = ParameterType::SceneObject;
            object.sceneObject = &Platform::SceneObject::Create("Key");
            // For a scene object parameter, intValue carries the constant ID, which is what the ID
            // comparison reads. The object itself has no ConstantID component here.
            object.intValue = 42;
            ActionParameter number(1);
            number.parameterType = ParameterType::Integer;
            number.intValue = 42;
            ActionParameter text(2);
            text.parameterType = ParameterType::String;
            l.parameters = {object, number, text};
            Add<ActionParamCheck>(l, [&](ActionParamCheck& a) {
                a.checkOwn = true;
                a.parameterID = 0;
                a.sceneObjectCompareType = c.compareType;
                a.intValue = c.intValue;
                a.compareParameterID = c.compareParameterID;
                // A match goes on to the probe and a failure stops the list, so the probe's count
                // is the result of the check.
                a.endings = {ActionEnd(false), ActionEnd(true)};
            });
            matched = &Add<ActionProbe>(l, [](ActionProbe& a) { a.endings = {ActionEnd(true)}; });
        }).Interact();
        EXPECT_EQ(matched->runs, c.matches ? 1 : 0) << c.intValue << " " << c.compareParameterID;
    }
}

TEST_F(LibraryTest, VariablesAndParametersCanBeCopiedFromAStateMachine) {
    Platform::AnimatorController controller;
    // Each entry fills the value slot of its own type: the float first, then the integer, then the
    // boolean. The variables below must read the slot that fits the parameter's type.
    controller.parameters = {{"Speed", Platform::AnimatorParameterType::Float, 2.5f},
                             {"Lives", Platform::AnimatorParameterType::Int, 0.0f, 3},
                             {"Grounded", Platform::AnimatorParameterType::Bool, 0.0f, 0, true}};
    Platform::SceneObject& hero = Platform::SceneObject::Create("Hero");
    Platform::Animator& animator = hero.AddComponent<Platform::Animator>();
    animator.controller = &controller;

    GVar& lives = Global(1, VariableType::Integer, 9);
    GVar& grounded = Global(2, VariableType::Boolean, 0);
    GVar& speed = Global(3, VariableType::Float);
    for (int id : {1, 2, 3}) {
        ActionVarSet set;
        set.variableID = id;
        // Increasing is chosen so that a wrong path would show: 9 and the animator's 3 would make
        // 12, while copying has to leave 3.
        set.setVarMethod = ActionVarSet::SetVarMethod::IncreaseByValue;
        set.setVarMethodIntBool = ActionVarSet::SetVarMethodIntBool::SetAsStateMachineParameter;
        set.animator = &animator;
        set.parameterName = id == 1 ? "Lives" : id == 2 ? "Grounded" : "Speed";
        RunOne(*this, set);
    }
    EXPECT_EQ(lives.val, 3) << "taken as it stands, never added";
    EXPECT_EQ(grounded.val, 1);
    EXPECT_FLOAT_EQ(speed.FloatValue(), 2.5f);

    ActionParameter* copied = nullptr;
    Cutscene& list = MakeList<Cutscene>("Params", [&](Cutscene& l) {
        l.useParameters = true;
        ActionParameter number(0);
        number.parameterType = ParameterType::Integer;
        ActionParameter text(1);
        text.parameterType = ParameterType::String;
        l.parameters = {number, text};
        // Both actions read the integer "Lives". The Integer parameter can take it, whereas the
        // String parameter cannot, so one warning is expected from the second action and the first
        // parameter still ends at 3.
        for (int id : {0, 1}) {
            Add<ActionParamSet>(l, [&, id](ActionParamSet& a) {
                a.changeOwn = true;
                a.parameterID = id;
                a.setParamMethod = ActionParamSet::SetParamMethod::CopiedFromAnimator;
                a.animator = &animator;
                a.animatorParameterName = "Lives";
            });
        }
    });
    fixture.log.Expect(Platform::LogLevel::Warning,
                       "Parameters of type 'String' cannot be set from an Animator.");
    list.Interact();
    copied = &list.parameters[0];
    EXPECT_EQ(copied->intValue, 3);
}

// Two items go into the box and are then moved out. Checking both sides, 0 in the box and 2 with
// the player, shows that the transfer neither loses nor doubles them.
TEST_F(LibraryTest, ContainersTakeAndGiveItems) {
    Item(6, true, 99);
    Platform::SceneObject& chest = Platform::SceneObject::Create("Chest");
    Container& box = chest.AddComponent<Container>();
    ActionContainerSet add;
    add.container = &box;
    add.invID = 6;
    add.setAmount = true;
    add.amount = 2;
    RunOne(*this, add);
    ActionContainerCheck check;
    check.container = &box;
    check.invID = 6;
    check.doCount = true;
    check.intValue = 2;
    EXPECT_EQ(RunOne(*this, check), 0);
    ActionContainerSet take;
    take.container = &box;
    take.containerAction = ActionContainerSet::ContainerAction::RemoveAll;
    take.containerTransfer = ActionContainerSet::ContainerTransfer::TransferToPlayer;
    RunOne(*this, take);
    EXPECT_EQ(box.GetCount(6), 0);
    EXPECT_EQ(KickStarter::runtimeInventory()->GetCount(6), 2);
}

TEST_F(LibraryTest, CopyAndPopUpSwitchReadTheirVariables) {
    Global(1, VariableType::Integer, 2);
    GVar& target = Global(2, VariableType::Integer, 0);
    ActionVarCopy copy;
    copy.oldVariableID = 1;
    copy.newVariableID = 2;
    RunOne(*this, copy);
    EXPECT_EQ(target.val, 2);
    GVar& choice = Global(3, VariableType::PopUp, 1);
    choice.popUps = {"a", "b"};
    ActionVarPopup popUp;
    popUp.variableID = 3;
    EXPECT_EQ(RunOne(*this, popUp), 1);
    // Variable 1 is an Integer holding 2, which could pass for an output number. The type is
    // checked first, so the action warns and stops the list with -1.
    popUp.variableID = 1;
    fixture.log.Expect(Platform::LogLevel::Warning, "is not a PopUp");
    EXPECT_EQ(RunOne(*this, popUp), -1);
}

// The property holds 5 and variable 41 starts at 1, so a write to the wrong variable would be
// seen. ID 42 does not exist, and the action must neither fall back on another variable nor create
// one.
TEST_F(LibraryTest, PropertyToAMissingVariableDoesNothing) {
    auto weight = std::make_shared<InvVar>();
    weight->id = 3;
    weight->type = VariableType::Integer;
    weight->val = 5;
    Item(7, false, 1).vars.push_back(weight);
    GVar& other = Global(41, VariableType::Integer, 1);
    ActionInvProperty copy;
    copy.invID = 7;
    copy.propertyID = 3;
    copy.variableID = 42;
    // The output is kept for comparison with the successful run below: a missing variable must not
    // change where the list goes next.
    int missingNext = RunOne(*this, copy);
    EXPECT_EQ(other.val, 1) << "no other variable is written in its place";
    EXPECT_EQ(GlobalVariables::GetVariable(42), nullptr) << "nor is one made";

    copy.variableID = 41;
    EXPECT_EQ(RunOne(*this, copy), missingNext) << "the list goes on as after a copy";
    EXPECT_EQ(other.val, 5) << "the same action copies the property into a variable that exists";
}

// The same action runs twice on an item that is not carried. By default nothing is selected, but
// with AddIfNotCarrying the item enters the inventory first, since a selection needs an instance
// to point to.
TEST_F(LibraryTest, SelectingAnItemNotCarriedCanAddItFirst) {
    Item(8, false, 1);
    ActionInventorySelect select;
    select.invID = 8;
    RunOne(*this, select);
    RuntimeInventory& inventory = *KickStarter::runtimeInventory();
    EXPECT_FALSE(InvInstance::IsValid(inventory.SelectedInstance())) << "only if carrying, by default";
    select.carryCondition = ActionInventorySelect::CarryCondition::AddIfNotCarrying;
    RunOne(*this, select);
    ASSERT_TRUE(InvInstance::IsValid(inventory.SelectedInstance()));
    EXPECT_EQ(inventory.SelectedInstance()->ItemID(), 8);
    EXPECT_TRUE(inventory.IsCarryingItem(8));
}

TEST_F(LibraryTest, ChangeSettingReplacesTheStartListAndPassesOverAMissingMesh) {
    Cutscene& start = MakeList<Cutscene>("NewStart", [](Cutscene&) {});
    // The new start list gets a constant ID because the setting expects one: a replacement without
    // an ID brings a warning, as the TintMap case in the next test shows.
    start.Owner().AddComponent<ConstantID>().constantID = 12;
    ActionNavMesh change;
    change.sceneSetting = ActionNavMesh::SceneSetting::OnStartCutscene;
    change.cutscene = &start;
    RunOne(*this, change);
    SceneSettings* settings = KickStarter::sceneSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->cutsceneOnStart.Get(), &start);

    // No hole is named, so there is nothing to change. The run has no expectation after it and
    // just has to get through without an error.
    ActionNavMesh hole;
    hole.changeNavMeshMethod = ActionNavMesh::ChangeNavMeshMethod::ChangeNumberOfHoles;
    RunOne(*this, hole);
}

TEST_F(LibraryTest, ChangeSettingGivesTheSceneANewStartOrTintMapAndPassesOverAMissingOne) {
    SceneSettings& settings = *KickStarter::sceneSettings();
    Platform::SceneObject& startObject = Platform::SceneObject::Create("Start");
    auto& start = startObject.AddComponent<PlayerStart>();
    startObject.AddComponent<ConstantID>().constantID = 40;
    ActionNavMesh change;
    change.sceneSetting = ActionNavMesh::SceneSetting::DefaultPlayerStart;
    change.playerStart = &start;
    RunOne(*this, change);
    EXPECT_EQ(settings.defaultPlayerStart.Get(), &start);

    // The map has no ConstantID, in contrast to the start above with its 40. This brings a warning
    // but does not block the change, so the setting still points to the new map.
    auto& map = Platform::SceneObject::Create("Map").AddComponent<TintMap>();
    ActionNavMesh tint;
    tint.sceneSetting = ActionNavMesh::SceneSetting::TintMap;
    tint.tintMap = &map;
    fixture.log.Expect(Platform::LogLevel::Warning, "Warning: Changing to new TintMap with no ConstantID");
    RunOne(*this, tint);
    EXPECT_EQ(settings.tintMap.Get(), &map);

    // No sorting map is given. The action passes over it and the setting stays null.
    ActionNavMesh nothing;
    nothing.sceneSetting = ActionNavMesh::SceneSetting::SortingMap;
    RunOne(*this, nothing);
    EXPECT_EQ(settings.sortingMap.Get(), nullptr);
}

TEST_F(LibraryTest, CheckAttributeComparesTheScenesValueByItsType) {
    SceneSettings& settings = *KickStarter::sceneSettings();
    // Adds an attribute and returns it for filling in. The settings share ownership of it, so the
    // reference still holds after the vector has grown.
    auto attribute = [&](int id, VariableType type) -> InvVar& {
        auto made = std::make_shared<InvVar>();
        made->id = id;
        made->type = type;
        settings.attributes.push_back(made);
        return *made;
    };
    attribute(1, VariableType::Integer).val = 4;
    attribute(2, VariableType::String).textVal = "Rainy";
    attribute(3, VariableType::Boolean).val = 1;
    attribute(4, VariableType::Float).floatVal = 0.5f;
    // Each case sets just the fields it needs on a fresh action, so whatever it does not set is
    // tested at its default.
    struct Case {
        int id;
        std::function<void(ActionSceneCheckAttribute&)> set;
        int output;
    };
    // Integer 4 equals 4 and is less than 5, but is not more than 4. Text ignores case until
    // checkCase is set, the reverse of the global variable check, so "rainy" first matches "Rainy"
    // and then does not. With NotEqualTo, "Dry" takes output 0 because it differs.
    const Case cases[] = {
        {1, [](auto& a) { a.intValue = 4; }, 0},
        {1,
         [](auto& a) {
             a.intValue = 5;
             a.intCondition = IntCondition::LessThan;
         },
         0},
        {1,
         [](auto& a) {
             a.intValue = 4;
             a.intCondition = IntCondition::MoreThan;
         },
         1},
        {2, [](auto& a) { a.stringValue = "rainy"; }, 0},
        {2,
         [](auto& a) {
             a.stringValue = "rainy";
             a.checkCase = true;
         },
         1},
        {2,
         [](auto& a) {
             a.stringValue = "Dry";
             a.boolCondition = BoolCondition::NotEqualTo;
         },
         0},
        {3, [](auto& a) { a.boolValue = BoolValue::False; }, 1},
        {4, [](auto& a) { a.floatValue = 0.5f; }, 0},
    };
    for (const Case& c : cases) {
        ActionSceneCheckAttribute check;
        check.attributeID = c.id;
        c.set(check);
        check.AssignParentList(nullptr);
        EXPECT_EQ(RunOne(*this, check), c.output) << "attribute " << c.id;
    }
    // An attribute that cannot be found has no value to compare, so the result is -1 and not the 1
    // of a failed comparison.
    ActionSceneCheckAttribute missing;
    missing.attributeID = 9;
    missing.AssignParentList(nullptr);
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot find the scene attribute with an ID of 9");
    EXPECT_EQ(RunOne(*this, missing), -1) << "the list stops";
}

// Adding 1 to 2147483647 must give -2147483648. The wrap is the expected result here, so the sum
// has to be made in a way that defines it, as overflow of a signed int is undefined in C++.
TEST_F(LibraryTest, VariableSetWrapsIntegerSumsAndGivesAPopUpWithoutLabelsZero) {
    GVar& number = Global(1, VariableType::Integer, std::numeric_limits<int>::max());
    ActionVarSet increase;
    increase.variableID = 1;
    increase.setVarMethod = ActionVarSet::SetVarMethod::IncreaseByValue;
    increase.intValue = 1;
    RunOne(*this, increase);
    EXPECT_EQ(number.val, std::numeric_limits<int>::min()) << "a 32-bit sum wraps around";
    // 16777217 is 2 to the power of 24 plus 1, the first whole number a 32-bit float cannot hold.
    // A sum taken through a float would lose the last digit, while integers give 16777218.
    number.val = 16777217;
    RunOne(*this, increase);
    EXPECT_EQ(number.val, 16777218) << "no digit is lost on the way";
    ActionVarSet draw;
    draw.variableID = 1;
    draw.setVarMethod = ActionVarSet::SetVarMethod::SetAsRandom;
    draw.intValue = 1 << 30;
    bool lowDigitsKept = false;
    // A true integer draw can be a multiple of 64 by chance, about once in 64. Eight draws in a
    // row make that too rare to matter, and a single draw off the grid is enough to pass.
    for (int i = 0; i < 8; ++i) {
        RunOne(*this, draw);
        // Through a float, every draw this large would be a multiple of 64.
        lowDigitsKept = lowDigitsKept || number.val % 64 != 0;
    }
    EXPECT_TRUE(lowDigitsKept) << "an integer draw stays an integer";

    GVar& empty = Global(2, VariableType::PopUp, 0);
    ActionVarSet set;
    set.variableID = 2;
    set.intValue = 2;
    RunOne(*this, set);
    EXPECT_EQ(empty.val, -1) << "0 is passed on, and the variable's own clamp for no labels holds";
}

// A surviving asset goes on after the switch, but not as soon as the new scene is active: it waits
// for the event that says the change is complete.
TEST_F(LibraryTest, AnAssetThatSurvivesASceneSwitchGoesOnAfterIt) {
    ActionListAsset& asset = MakeAsset("Journey");
    asset.isSkippable = false;
    asset.canSurviveSceneChanges = true;
    Add<ActionScene>(asset, [](ActionScene& a) {
        a.chooseSceneBy = ChooseSceneBy::Name;
        a.sceneName = "Other";
    });
    ActionProbe& after = Add<ActionProbe>(asset);
    fixture.log.Expect(Platform::LogLevel::Warning, "Cannot run Action while changing scene");
    asset.Interact();
    Step(3);
    ASSERT_EQ(fixture.runtime().Scenes().ActiveScene()->Name(), "Other");
    EXPECT_EQ(after.runs, 0) << "the list holds until the new scene has started";
    // The event is raised by hand to let the waiting list go on. The count of 0 just before and 1
    // after the next step tie the probe's run to it.
    KickStarter::eventManager()->Call_OnAfterChangeScene(LoadingGame::No);
    Step();
    EXPECT_EQ(after.runs, 1) << "a switch in an asset's list has an output";
}

// Player 5 has no saved scene data. After the warning, the comparison goes on with no scene at
// all, and as that is not "Main", NotEqualTo holds and output 0 is taken.
TEST_F(LibraryTest, ASceneCheckOfAPlayerWithoutARecordComparesAgainstNoScene) {
    settings->playerSwitching = PlayerSwitching::Allow;
    settings->referenceScenesInSave = ChooseSceneBy::Name;
    ActionSceneCheck check;
    check.playerID = 5;
    check.chooseSceneBy = ChooseSceneBy::Name;
    check.sceneName = "Main";
    check.intCondition = ActionSceneCheck::IntCondition::NotEqualTo;
    fixture.log.Expect(Platform::LogLevel::Warning, "Could not find scene data for Player ID = 5");
    EXPECT_EQ(RunOne(*this, check), 0) << "no scene is not Main";
}

TEST_F(LibraryTest, ComponentVariableParametersKeepTheirComponentWhenSetAndCompared) {
    Variables& first = Platform::SceneObject::Create("First").AddComponent<Variables>();
    Variables& second = Platform::SceneObject::Create("Second").AddComponent<Variables>();
    ActionParameter parameter(0);
    parameter.parameterType = ParameterType::ComponentVariable;
    ActionParameter length(1);
    length.parameterType = ParameterType::Float;
    length.floatValue = 2.0f;
    ActionParameter vector(2);
    vector.parameterType = ParameterType::Vector3;
    vector.vector3Value = {3.0f, 0.0f, 0.0f};
    Cutscene& list = MakeList<Cutscene>("Holders", [&](Cutscene& l) {
        l.useParameters = true;
        l.parameters = {parameter, length, vector};
    });
    // The action stands outside the list and names it through actionList, so the list's parameters
    // can be set without running it.
    ActionParamSet set;
    set.actionList = &list;
    set.parameterID = 0;
    set.variables = &first;
    set.intValue = 3;
    RunOne(*this, set);
    EXPECT_EQ(list.parameters[0].variables.Get(), &first);
    EXPECT_EQ(list.parameters[0].intValue, 3);

    struct Case {
        Variables* component;
        int variableID;
        bool matches;
    };
    // Component and variable ID have to match together: the right ID on the second component
    // fails, and so does ID 4 on the first.
    for (Case c : {Case{&first, 3, true}, Case{&second, 3, false}, Case{&first, 4, false}}) {
        ActionParamCheck check;
        check.actionList = &list;
        check.parameterID = 0;
        check.compareVariables = c.component;
        check.compareVariableID = c.variableID;
        EXPECT_EQ(RunOne(*this, check), c.matches ? 0 : 1) << c.component->Owner().name << c.variableID;
    }

    // A vector's length is measured against a Float parameter when one is named.
    ActionParamCheck longer;
    longer.actionList = &list;
    longer.parameterID = 2;
    longer.vectorCondition = VectorCondition::MagnitudeGreaterThan;
    // The vector (3, 0, 0) has length 3. Against the entered 5 the check would fail, but against
    // parameter 1, which holds 2, it succeeds, so output 0 shows that the parameter was used.
    longer.floatValue = 5.0f;
    longer.compareParameterID = 1;
    EXPECT_EQ(RunOne(*this, longer), 0);
}

// Opening the active container leaves the action without any socket, so no output can lead on and
// the list ends there. With a container of its own choice it keeps one socket.
TEST_F(LibraryTest, OpeningTheActiveContainerInABoxEndsTheListLikeOpeningItsMenus) {
    ActionContainerOpen open;
    open.setElement = true;
    EXPECT_EQ(open.NumSockets(), 1);
    open.useActive = true;
    EXPECT_EQ(open.NumSockets(), 0);
}
