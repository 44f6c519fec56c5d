/*
 * Declares actions that act on another list, each with a listSource that decides whether the scene
 * fields or the asset fields name the target. Public fields hold what was entered, and
 * AssignValues resolves them against the parameters before Run uses them. Run returns the time to
 * wait, with 0 meaning done, so an action that waits is called again until it gets there. Private
 * runtime fields carry resolved targets and started or paused copies from one call to the next.
 */
#pragma once
/// Actions that control other lists: run one, kill one, pause or resume one, test whether one runs.

#include "actions/action.h"

#include <vector>

namespace Tovel {

class ActionList;
class ActionListAsset;
class RuntimeActionList;

enum class ListSource { InScene, AssetFile };

class ActionRunActionList : public Action {
    DESCRIBED(ActionRunActionList, Action)

public:
    // RunOnly leaves the target's parameters alone; SetParametersOnly changes them and does not
    // start the list.
    enum class RunMode { RunOnly, SetParametersAndRun, SetParametersOnly };

    ActionRunActionList()
        : Action(ActionCategory::ActionList, "Run",
                 "Runs a scene list or asset, optionally passing parameters and waiting.") {}
    void Upgrade() override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;

    ListSource listSource = ListSource::InScene;
    Platform::Ref<ActionList> actionList;
    int constantID = 0;
    int parameterID = -1;
    Platform::Ref<ActionListAsset> invActionList;
    int assetParameterID = -1;
    // When true, the jump fields below are ignored and the target starts at index 0.
    bool runFromStart = true;
    int jumpToAction = 0;
    int jumpToActionParameterID = -1;
    // Wins over jumpToAction when it is found in the target's list.
    Platform::Ref<Action> jumpToActionActual;
    // When false, Run waits for the target even without willWait. Upgrade turns false into true
    // and gives the first ending a Stop instead.
    bool runInParallel = false;
    /// Set by the runner: when false, the started list joins the skip queue.
    bool isSkippable = false;
    RunMode runMode = RunMode::RunOnly;
    Parameters localParameters;
    // Runs parallel to localParameters: entry i is the ID of the caller's parameter that feeds
    // localParameters[i], and a negative entry keeps the entered value.
    std::vector<int> parameterIDs;
    // Older form of runMode; Upgrade turns true into SetParametersAndRun and clears it.
    bool setParameters = false;
    // Set once SendParameters has had its single chance to realign the local IDs.
    bool hasUpgradedAgain = false;

private:
    int GetSkipIndex(const std::vector<Platform::Ref<Action>>& targetActions) const;
    void SendParameters(Parameters* targetParameters, bool isAsset);
    /// False when the parameters were only to be set.
    bool SendToTarget();

    // The copy of an asset that Run started, so that waiting and skipping can address that copy
    // among several. Stays empty for scene lists.
    Platform::Ref<RuntimeActionList> runtimeActionList;
};

class ActionStopActionList : public Action {
    DESCRIBED(ActionStopActionList, Action)

public:
    ActionStopActionList()
        : Action(ActionCategory::ActionList, "Kill", "Stops a scene list or an asset's running instances.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    ListSource listSource = ListSource::InScene;
    Platform::Ref<ActionList> actionList;
    int constantID = 0;
    int parameterID = -1;
    Platform::Ref<ActionListAsset> invActionList;
    bool killAllInstances = false;

private:
    Platform::Ref<ActionList> runtimeActionList;
};

class ActionPauseActionList : public Action {
    DESCRIBED(ActionPauseActionList, Action)

public:
    enum class PauseResume { Pause, Resume };

    ActionPauseActionList()
        : Action(ActionCategory::ActionList, "Pause or resume", "Pauses or resumes a scene list or asset.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    PauseResume pauseResume = PauseResume::Pause;
    ListSource listSource = ListSource::InScene;
    Platform::Ref<ActionList> actionList;
    int constantID = 0;
    int parameterID = -1;
    Platform::Ref<ActionListAsset> actionListAsset;
    bool rerunPausedActions = false;

private:
    Platform::Ref<ActionList> _runtimeActionList;
    // The copies returned when an asset is paused; the wait covers these alone.
    std::vector<Platform::Ref<RuntimeActionList>> runtimeActionLists;
};

/// Output 0 while the list runs, output 1 when it does not.
class ActionCheckActionList : public ActionCheck {
    DESCRIBED(ActionCheckActionList, ActionCheck)

public:
    ActionCheckActionList()
        : ActionCheck(ActionCategory::ActionList, "Check running",
                      "Tests whether a scene list or asset is running (or this list is being skipped).") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override { isSkipping = true; }
    bool CheckCondition() override;

    ListSource listSource = ListSource::InScene;
    Platform::Ref<ActionList> actionList;
    int constantID = 0;
    int parameterID = -1;
    Platform::Ref<ActionListAsset> actionListAsset;
    // When true, the target fields are ignored and only isSkipping is tested.
    bool checkSelfSkipping = false;

private:
    Platform::Ref<ActionList> runtimeActionList;
    Platform::Ref<ActionListAsset> runtimeActionListAsset;
    bool isSkipping = false;
};

} // namespace Tovel
