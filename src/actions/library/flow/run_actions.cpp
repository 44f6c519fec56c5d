/*
 * Starts, kills, pauses, resumes and tests other action lists, whether they sit in the scene or in
 * an asset. AssignValues settles the targets from the parameters first, and Run, Skip or
 * CheckCondition then act on what it left. Scene lists go through ActionListManager and asset
 * lists through ActionListAssetManager, with VundGame starting or skipping the asset ones. The run
 * and pause actions use Run as a poll: the first call does the work and sets isRunning, later
 * calls return defaultPauseTime while the target is still busy and 0 once it is done.
 */
#include "actions/library/flow/run_actions.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "actions/set_parameters_base.h"
#include "core/vund_game.h"

namespace Tovel {

using Platform::Ref;

namespace {

// The run, kill, pause and check actions find their scene list through here, so parameter,
// constant ID and direct reference are weighed the same way in each of them.
ActionList* SceneList(const Parameters* parameters, int parameterID, int constantID, ActionList* field) {
    return Assign::File<ActionList>(parameters, parameterID, constantID, field);
}

} // namespace

// ---- Run ------------------------------------------------------------------------------------------------

void ActionRunActionList::Describe(Platform::Type<ActionRunActionList>& type) {
    // runtimeActionList is left out because it belongs to a single run; Run resets it at each
    // start.
    FIELDS(type, listSource, actionList, constantID, parameterID, invActionList, assetParameterID,
           runFromStart, jumpToAction, jumpToActionParameterID, jumpToActionActual, runInParallel,
           isSkippable, runMode, localParameters, parameterIDs, setParameters, hasUpgradedAgain);
}
DEFINE_TYPE(ActionRunActionList)

void ActionRunActionList::Upgrade() {
    // Old data said "run, then stop" by leaving `runInParallel` off; data written since sets it.
    Action::Upgrade();
    // Turning the flag on makes this a one-time conversion. A second Upgrade, such as the one
    // LeadsTo makes for the branch-joining action, finds it set and leaves the endings alone.
    if (!runInParallel) {
        runInParallel = true;
        if (!endings.empty()) {
            endings[0].resultAction = ResultAction::Stop;
        }
    }
    // The old flag is folded into runMode and cleared, so a later Upgrade cannot override a mode
    // chosen since, such as SetParametersOnly.
    if (setParameters) {
        runMode = RunMode::SetParametersAndRun;
        setParameters = false;
    }
}

// Resolves the target and the values to pass on. The results are written over the action's own
// fields, not into separate runtime copies, so the next call starts from what this one left.
void ActionRunActionList::AssignValues(const Parameters* parameters) {
    if (listSource == ListSource::AssetFile) {
        invActionList = Assign::Object<ActionListAsset>(parameters, assetParameterID, invActionList.Get());
    } else {
        actionList = SceneList(parameters, parameterID, constantID, actionList.Get());
        jumpToAction = Assign::Integer(parameters, jumpToActionParameterID, jumpToAction);
    }
    // localParameters[i] is fed by the caller's parameter whose ID is parameterIDs[i], and a
    // negative ID keeps the value entered here. With parameterIDs {-1, 4}, entry 0 stays as
    // entered and entry 1 takes the value of parameter 4. The double bound covers lists of unequal
    // length.
    for (size_t i = 0; i < localParameters.size() && i < parameterIDs.size(); i++) {
        if (parameterIDs[i] < 0) {
            continue;
        }
        // When no parameter has that ID, the local value stays as it was.
        if (const ActionParameter* source = Assign::ParameterWithID(parameters, parameterIDs[i])) {
            localParameters[i].CopyValues(*source);
        }
    }
}

// Picks the index to start at. The referenced action comes before the stored number, since its
// position is looked up afresh and so survives a reordering of the list: if it sits third in
// targetActions the result is 2, whatever jumpToAction says. The number is used when there is no
// reference or it is not among targetActions.
int ActionRunActionList::GetSkipIndex(const std::vector<Ref<Action>>& targetActions) const {
    if (runFromStart) {
        return 0;
    }
    if (jumpToActionActual) {
        for (size_t i = 0; i < targetActions.size(); i++) {
            if (targetActions[i] == jumpToActionActual) {
                return static_cast<int>(i);
            }
        }
    }
    return jumpToAction;
}

// Brings the local values in line with the target's parameter list, then assigns them to it. The
// sync has to come before the assignment, as it replaces localParameters and parameterIDs with
// versions matched to the target.
void ActionRunActionList::SendParameters(Parameters* targetParameters, bool isAsset) {
    if (runMode == RunMode::RunOnly || !targetParameters) {
        return;
    }
    // Done once per action: when the counts differ, local IDs are overwritten by position with the
    // target's. With three local and two target entries, the first two local IDs are replaced and
    // the third keeps its own. Equal counts change nothing but still use up the single chance.
    if (!hasUpgradedAgain) {
        hasUpgradedAgain = true;
        if (!localParameters.empty() && localParameters.size() != targetParameters->size()) {
            LogWarning(
                "Parameter mismatch detected - please check the 'ActionList: Run' Action for its parameter "
                "values.");
            for (size_t i = 0; i < localParameters.size() && i < targetParameters->size(); i++) {
                localParameters[i].ID = (*targetParameters)[i].ID;
            }
        }
    }
    SetParametersBase::GUIData synced = SetParametersBase::SyncLists(
        *targetParameters, SetParametersBase::GUIData(localParameters, parameterIDs));
    // Both lists are replaced together, since entry i of one belongs to entry i of the other.
    localParameters = std::move(synced.fromParameters);
    parameterIDs = std::move(synced.parameterIDs);
    SetParametersBase::BulkAssignParameterValues(*targetParameters, localParameters, isAsset, isAsset);
}

// Picks which parameter list receives the values and tells the caller whether to go on and run.
// The target must not be null; Run and Skip check that first. A scene list backed by an asset
// takes the values in the asset's parameters if syncParamValues is on, otherwise in its own. A
// target that does not use parameters gets none, yet can still be run.
bool ActionRunActionList::SendToTarget() {
    if (listSource == ListSource::InScene) {
        ActionList& target = *actionList;
        ActionListAsset* asset = target.GetAsset();
        if (target.source == ActionListSource::AssetFile && asset && asset->useParameters) {
            if (target.syncParamValues) {
                SendParameters(asset->GetParameters(), true);
            } else {
                // The values go to the scene list's own parameters, but the flag stays true
                // because the list's source is an asset.
                SendParameters(&target.parameters, true);
            }
        } else if (target.source == ActionListSource::InScene && target.useParameters) {
            SendParameters(&target.parameters, false);
        }
    } else if (invActionList->useParameters) {
        SendParameters(invActionList->GetParameters(), true);
    }
    return runMode != RunMode::SetParametersOnly;
}

// The parameters are handed over before the start, so the list begins with the new values. In
// SetParametersOnly mode the call ends after the hand-over with isRunning cleared, so the next
// call begins afresh instead of polling.
float ActionRunActionList::Run() {
    if (!isRunning) {
        // Drops the copy from an earlier run, so that the poll below cannot wait on a stale one.
        runtimeActionList.Reset();
        isRunning = true;
        if (listSource == ListSource::InScene) {
            ActionList* target = actionList.Get();
            // A list that contains this action is refused along with a missing one, because the
            // step below would end the very list that is running it.
            if (!target || target->Contains(this)) {
                LogWarning("Could not find ActionList to run.");
                isRunning = false;
                return 0.0f;
            }
            // A run in progress is ended before the list starts again. This happens ahead of the
            // parameter step, so even SetParametersOnly ends a running scene list, whereas the
            // asset branch returns before it ends anything.
            if (ActionListManager* manager = ActionListManager::Instance()) {
                manager->EndList(target);
            }
            if (!SendToTarget()) {
                isRunning = false;
                return 0.0f;
            }
            // The flag is inverted because the second argument says whether the list joins the
            // skip queue.
            target->Interact(GetSkipIndex(target->Actions()), !isSkippable);
        } else {
            ActionListAsset* asset = invActionList.Get();
            if (!asset || asset->Contains(this)) {
                LogWarning("Could not find ActionList asset to run");
                isRunning = false;
                return 0.0f;
            }
            if (!SendToTarget()) {
                isRunning = false;
                return 0.0f;
            }
            // Where only one instance is allowed, the running one makes way for the new one;
            // otherwise the others keep going.
            if (!asset->canRunMultipleInstances) {
                if (ActionListAssetManager* manager = ActionListAssetManager::Instance()) {
                    manager->EndAssetList(asset);
                }
            }
            // The asset holds its actions in unique_ptrs while GetSkipIndex takes Refs, so a view
            // is built for it. It keeps the asset's order, which makes the index found in it valid
            // for the asset too.
            std::vector<Ref<Action>> view;
            view.reserve(asset->actions.size());
            for (const std::unique_ptr<Action>& action : asset->actions) {
                view.emplace_back(action.get());
            }
            runtimeActionList = VundGame::RunActionListAsset(asset, GetSkipIndex(view), !isSkippable);
        }
        // Reads as (!runInParallel || willWait) ? defaultPauseTime : 0, since || binds tighter
        // than the conditional. A parallel run without willWait lets the calling list go straight
        // on.
        return !runInParallel || willWait ? defaultPauseTime : 0.0f;
    }
    if (listSource == ListSource::InScene) {
        if (!actionList) {
            return 0.0f;
        }
        if (ActionListManager::IsListRunning(actionList.Get())) {
            return defaultPauseTime;
        }
    } else {
        ActionListAsset* asset = invActionList.Get();
        if (!asset) {
            return 0.0f;
        }
        // With several instances allowed, only the copy started by this action is waited for.
        // Otherwise the manager is asked about the asset as a whole.
        if (asset->canRunMultipleInstances) {
            if (runtimeActionList && ActionListManager::IsListRunning(runtimeActionList.Get())) {
                return defaultPauseTime;
            }
        } else if (ActionListAssetManager* manager = ActionListAssetManager::Instance();
                   manager && manager->IsListRunning(asset)) {
            return defaultPauseTime;
        }
    }
    // With the flag cleared, the next Run starts the list again instead of polling it.
    isRunning = false;
    return 0.0f;
}

// Does the action's work while the calling list is being skipped: the parameters are still handed
// over, then the target is skipped from the same index Run would start at. A missing target, or
// one that contains this action, is passed over without a warning.
void ActionRunActionList::Skip() {
    if (listSource == ListSource::InScene) {
        if (ActionList* target = actionList.Get(); target && !target->Contains(this)) {
            if (SendToTarget()) {
                target->Skip(GetSkipIndex(target->Actions()));
            }
        }
        return;
    }
    ActionListAsset* asset = invActionList.Get();
    if (!asset || asset->Contains(this) || !SendToTarget()) {
        return;
    }
    // For an asset that is not skippable but allows several instances, the copy started by Run is
    // ended first, or it could go on beside the one skipped below.
    if (runtimeActionList && !asset->IsSkippable() && asset->canRunMultipleInstances) {
        if (ActionListAssetManager* manager = ActionListAssetManager::Instance()) {
            manager->EndAssetList(runtimeActionList.Get());
        }
    }
    std::vector<Ref<Action>> view;
    view.reserve(asset->actions.size());
    for (const std::unique_ptr<Action>& action : asset->actions) {
        view.emplace_back(action.get());
    }
    int start = GetSkipIndex(view);
    if (start == 0) {
        VundGame::SkipActionListAsset(asset);
    } else {
        VundGame::SkipActionListAsset(asset, start, nullptr);
    }
}

// ---- Kill -----------------------------------------------------------------------------------------------

void ActionStopActionList::Describe(Platform::Type<ActionStopActionList>& type) {
    FIELDS(type, listSource, actionList, constantID, parameterID, invActionList, killAllInstances);
}
DEFINE_TYPE(ActionStopActionList)

void ActionStopActionList::AssignValues(const Parameters* parameters) {
    if (listSource == ListSource::InScene) {
        // Kept apart from actionList, so the entered reference is still there as the fallback for
        // the next call.
        runtimeActionList = SceneList(parameters, parameterID, constantID, actionList.Get());
    }
}

// Finishes in one call and never waits. A scene list that could not be resolved is passed over
// silently.
float ActionStopActionList::Run() {
    if (listSource == ListSource::InScene) {
        ActionListManager* manager = ActionListManager::Instance();
        if (runtimeActionList && manager) {
            manager->EndList(runtimeActionList.Get());
        }
    } else if (ActionListAssetManager* manager = ActionListAssetManager::Instance()) {
        // Never the instance that runs this very action.
        manager->EndAssetList(invActionList.Get(), this, killAllInstances);
    }
    return 0.0f;
}

// ---- Pause or resume -------------------------------------------------------------------------------------

void ActionPauseActionList::Describe(Platform::Type<ActionPauseActionList>& type) {
    FIELDS(type, pauseResume, listSource, actionList, constantID, parameterID, actionListAsset,
           rerunPausedActions);
}
DEFINE_TYPE(ActionPauseActionList)

void ActionPauseActionList::AssignValues(const Parameters* parameters) {
    if (listSource == ListSource::InScene) {
        _runtimeActionList = SceneList(parameters, parameterID, constantID, actionList.Get());
    } else {
        // Here the entered field itself is overwritten, and Run reads the asset from it.
        actionListAsset = Assign::Object<ActionListAsset>(parameters, parameterID, actionListAsset.Get());
    }
}

// Pausing with willWait takes several calls: the first asks for the pause, later ones poll until
// it holds. Resuming is done in one call.
float ActionPauseActionList::Run() {
    if (!isRunning) {
        isRunning = true;
        runtimeActionLists.clear();
        ActionListAssetManager* assets = ActionListAssetManager::Instance();
        ActionListManager* lists = ActionListManager::Instance();
        if (pauseResume == PauseResume::Pause && listSource == ListSource::AssetFile) {
            ActionListAsset* asset = actionListAsset.Get();
            // With willWait, a list pausing itself would wait for its own end, so this case is
            // refused with a warning.
            if (asset && asset->Contains(this)) {
                LogWarning("An ActionList Asset cannot Pause itself - it must be performed indirectly.");
            } else if (asset && assets) {
                // Pause returns the running copies concerned. They are kept so that later calls
                // wait for these and not for copies started afterwards.
                for (RuntimeActionList* copy : assets->Pause(asset)) {
                    runtimeActionLists.emplace_back(copy);
                }
                if (willWait && !runtimeActionLists.empty()) {
                    return defaultPauseTime;
                }
            }
        } else if (pauseResume == PauseResume::Pause) {
            ActionList* list = _runtimeActionList.Get();
            if (list && list->Contains(this)) {
                LogWarning("An ActionList cannot Pause itself - it must be performed indirectly.");
            } else if (list) {
                list->Pause();
                if (willWait) {
                    return defaultPauseTime;
                }
            }
        } else if (listSource == ListSource::AssetFile) {
            // Resuming a list that contains this action is passed over without a warning, unlike
            // pausing it.
            ActionListAsset* asset = actionListAsset.Get();
            if (asset && !asset->Contains(this) && assets) {
                assets->Resume(asset, rerunPausedActions);
            }
        } else if (ActionList* list = _runtimeActionList.Get(); list && !list->Contains(this) && lists) {
            lists->Resume(*list, rerunPausedActions);
        }
        // Cases with nothing to wait for end up here, so the next Run starts over instead of
        // polling.
        isRunning = false;
        return 0.0f;
    }
    // A paused list runs until its current actions end; waiting means waiting for the pause to hold.
    if (listSource == ListSource::InScene) {
        if (ActionListManager::IsListRunning(_runtimeActionList.Get())) {
            return defaultPauseTime;
        }
    } else {
        // One running copy is enough to hold the action: if two of three have stopped, the third
        // still keeps it waiting.
        for (const Ref<RuntimeActionList>& copy : runtimeActionLists) {
            if (ActionListManager::IsListRunning(copy.Get())) {
                return defaultPauseTime;
            }
        }
    }
    isRunning = false;
    return 0.0f;
}

// ---- Check running ---------------------------------------------------------------------------------------

void ActionCheckActionList::Describe(Platform::Type<ActionCheckActionList>& type) {
    FIELDS(type, listSource, actionList, constantID, parameterID, actionListAsset, checkSelfSkipping);
}
DEFINE_TYPE(ActionCheckActionList)

void ActionCheckActionList::AssignValues(const Parameters* parameters) {
    if (listSource == ListSource::InScene) {
        runtimeActionList = SceneList(parameters, parameterID, constantID, actionList.Get());
    } else {
        runtimeActionListAsset =
            Assign::Object<ActionListAsset>(parameters, parameterID, actionListAsset.Get());
    }
}

// Run marks the normal path and Skip the skipped one, for the CheckCondition that follows.
// Clearing the flag here keeps an earlier skip from affecting a later normal run.
float ActionCheckActionList::Run() {
    isSkipping = false;
    return 0.0f;
}

// With checkSelfSkipping the target plays no part and the answer is whether this action was
// skipped. Otherwise a skippable target counts as not running during a skip, whatever the managers
// would say; in the remaining cases they decide.
bool ActionCheckActionList::CheckCondition() {
    if (checkSelfSkipping) {
        return isSkipping;
    }
    if (isSkipping) {
        // A missing target is not skippable.
        bool targetSkippable = listSource == ListSource::InScene
                                   ? actionList && actionList->IsSkippable()
                                   : actionListAsset && actionListAsset->IsSkippable();
        if (targetSkippable) {
            return false;
        }
    }
    if (listSource == ListSource::InScene) {
        return ActionListManager::IsListRunning(runtimeActionList.Get());
    }
    // Without an asset manager the asset counts as not running.
    ActionListAssetManager* manager = ActionListAssetManager::Instance();
    return manager && manager->IsListRunning(runtimeActionListAsset.Get());
}

} // namespace Tovel
