#pragma once
/// The scene component that holds a list of actions and runs it: one after another, in parallel
/// branches, with waits, jumps and the starting of other lists; skipped, paused, resumed and ended.
/// Actions that finish without waiting follow each other within the same call and frame, in a loop, so
/// that a long or endless instant chain never deepens the stack.
///
///     - name: Radio
///       Cutscene:
///         actions:
///           - ActionVarSet: {variableID: 3, intValue: 1}
///           - ActionPause: {label: Loop, timeToPause: 0.5}
///           - ActionVarCheck: {variableID: 3, intValue: 1, endings: [{skipTo: Loop}]}

#include "actions/action.h"
#include "actions/action_list_kinds.h"
#include "actions/action_parameter.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

class ActionListAsset;
class Conversation;

class ActionList : public Platform::Component {
    DESCRIBED(ActionList, Platform::Component)

public:
    static constexpr const char* parameterSeparator = "{PARAM_SEP}";

    /// Starts from the first action, queued for skipping.
    virtual void Interact();
    void Interact(int i, bool addToSkipQueue);
    void RunFromIndex(int index) { Interact(index, true); }
    /// Runs the list from `i` in skipping mode: every action jumps to its final state at once.
    void Skip(int i = 0);
    /// Ends the list at once.
    virtual void Kill();
    /// Asks the list to pause as its running actions finish.
    void Pause();
    void Resume(int startIndex, const std::vector<int>& resumeIndices, const std::string& parameterData,
                bool rerunPreviousAction);
    /// Ends every pending wait, delay and start, and returns each action to its not-running state.
    void ResetList();
    void ResetSkips();
    bool AreActionsRunning() const;
    bool IsSkippable() const;

    /// The actions this list runs: its own, or those of its asset.
    const std::vector<Platform::Ref<Action>>& Actions() const { return runActions; }
    int IndexOf(const Action* action) const;
    bool Contains(const Action* action) const { return IndexOf(action) >= 0; }
    ActionListAsset* GetAsset() const { return assetFile.Get(); }

    ActionParameter* GetParameter(int ID);
    ActionParameter* GetParameter(const std::string& parameterLabel);
    int NumParameters() const;
    /// The parameters actions read, or null when the list uses none.
    Parameters* ParametersInUse();
    std::string GetParameterData();
    void SetParameterData(const std::string& data);

    /// Rebuilds the run view over `actions` (or the asset's) and turns jump labels into indices. Content
    /// loading has it run on creation; code that builds a list later calls it once the list is filled.
    void Initialise();

    bool IsSkipping() const { return isSkipping; }
    bool IsChangingScene() const { return isChangingScene; }
    const std::vector<int>& ResumeIndices() const { return resumeIndices; }

    std::vector<std::unique_ptr<Action>> actions;
    bool isSkippable = true;
    float triggerTime = 0.0f;
    bool autosaveAfter = false;
    ActionListType actionListType = ActionListType::PauseGameplay;
    Platform::Ref<Conversation> conversation;
    Platform::Ref<ActionListAsset> assetFile;
    ActionListSource source = ActionListSource::InScene;
    bool unfreezePauseMenus = true;
    bool useParameters = false;
    Parameters parameters;
    int tagID = 0;
    bool syncParamValues = true;

protected:
    void OnCreate() override;

    virtual void BeginActionList(int i, bool addToSkipQueue);
    virtual void ReturnLastResultToSource(int index, int i) {}
    virtual void FinishPause();
    virtual void PrintActionComment(Action& action);
    virtual void AddResumeToManager(int startIndex);
    /// Lists whose waits follow real time while pause menus are on.
    virtual bool WaitsInRealTime() const { return false; }

    void ProcessAction(int i);
    void CheckEndCutscene();
    void ResolveLabels();
    bool ManagerExists() const;

    std::vector<Platform::Ref<Action>> runActions;
    bool isSkipping = false;
    std::vector<int> resumeIndices;
    bool pauseWhenActionFinishes = false;
    bool isChangingScene = false;
    int skipIteractions = 0;
    /// Counts resets and kills; a wait or loop begun before the last one has been called off.
    uint32_t runGeneration = 0;

private:
    /// Where a single output leads: on to an index, or nowhere now.
    struct Next {
        int index = -1;
        bool follow = false;
    };

    float BeginAction(Action& action);
    Next EndAction(Action& action, int index);
    void EndActionParallel(Action& action, int index);
    Next ProcessActionEnd(const ActionEnd& output, int i, bool delay);
    bool AddToSkipQueueOfStarted() const;

    Platform::Task<> DelayedStart(bool addToSkipQueue);
    Platform::Task<> DelayedProcess(int index, uint32_t generation);
    Platform::Task<> WaitForAction(Platform::Ref<Action> action, int index, float wait, uint32_t generation);
    Platform::Task<> EndCheck(uint32_t generation);
};

/// Turns the jump labels of `actions` into indices; an unknown label is an error naming `owner`.
void ResolveJumpLabels(const std::vector<Platform::Ref<Action>>& actions, std::string_view owner);

/// A list run from the scene: a cutscene, a hotspot interaction, a conversation option.
class Cutscene : public ActionList {
    DESCRIBED(Cutscene, ActionList)
};

class Interaction : public ActionList {
    DESCRIBED(Interaction, ActionList)
};

class DialogueOption : public ActionList {
    DESCRIBED(DialogueOption, ActionList)
};

} // namespace Tovel
