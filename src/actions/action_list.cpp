/*
 * Runs a list of actions from start to end, including waits, branches, skipping, pausing and
 * resuming. `Interact`, `Skip` and `Resume` reset the list and register it with the manager;
 * `ProcessAction` then loops over instant actions and hands a waiting one to the `WaitForAction`
 * coroutine, which re-enters the loop when the action is done. `EndAction` picks an output and
 * `ProcessActionEnd` turns it into the next index or an ending. `Kill` and `ResetList` raise
 * `runGeneration`, and code that may outlive a run compares its copy with it before going on.
 */
#include "actions/action_list.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_manager.h"
#include "actions/library/flow/run_actions.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/conversation.h"
#include "interface/player_menus.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <fmt/format.h>

namespace Tovel {

using Platform::Ref;
using Platform::Task;

namespace {

/// Instant steps that one call takes before it lets the frame go on; an endless instant loop then runs
/// at the pace of a self-jump instead of freezing the game.
constexpr int maxInstantSteps = 100000;
/// How deep lists may start lists, or parallel branches start branches, within one call.
constexpr int maxNesting = 100;
/// The delay before a jump to the action itself.
constexpr double delayWaitSeconds = 0.05;

// Counts the `ProcessAction` calls now on the stack across all lists, because one list can start
// another from inside its own step.
int nesting = 0;

// Lowers the count again on whichever return leaves the scope. Copying is forbidden because a copy
// would lower it twice.
struct NestingGuard {
    NestingGuard() { ++nesting; }
    ~NestingGuard() { --nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    // The guard has already counted itself, so 100 nested calls pass and the 101st is too deep.
    bool TooDeep() const { return nesting > maxNesting; }
};

} // namespace

void ActionList::Describe(Platform::Type<ActionList>& type) {
    FIELDS(type, actions, isSkippable, triggerTime, autosaveAfter, actionListType, conversation, assetFile,
           source, unfreezePauseMenus, useParameters, parameters, tagID, syncParamValues);
}
DEFINE_TYPE(ActionList)

void Cutscene::Describe(Platform::Type<Cutscene>& type) {}
DEFINE_TYPE(Cutscene)
void Interaction::Describe(Platform::Type<Interaction>& type) {}
DEFINE_TYPE(Interaction)
void DialogueOption::Describe(Platform::Type<DialogueOption>& type) {}
DEFINE_TYPE(DialogueOption)

void ActionList::OnCreate() {
    Initialise();
}

void ActionList::Initialise() {
    // `runActions` holds references, not ownership, and is rebuilt from scratch so that this can
    // be called again. Null entries are kept, so an index here matches the position in the source
    // list that jump indices refer to.
    runActions.clear();
    if (source == ActionListSource::AssetFile) {
        // A list without an asset has nothing to run: it is killed when started.
        if (ActionListAsset* asset = assetFile.Get()) {
            asset->PrepareActions();
            for (const std::unique_ptr<Action>& action : asset->actions) {
                if (action) {
                    action->isAssetFile = false;
                }
                runActions.emplace_back(action.get());
            }
            // The list keeps its own values only if it is not synced, both sides use parameters
            // and the counts agree. With 3 parameters in the asset and 2 here, the list's set is
            // replaced.
            bool ownValues = !syncParamValues && useParameters && asset->useParameters &&
                             asset->parameters.size() == parameters.size();
            if (!ownValues) {
                if (!asset->useParameters) {
                    useParameters = false;
                } else if (syncParamValues) {
                    // No copy is needed when synced, as `ParametersInUse` then hands out the
                    // asset's own parameters.
                    useParameters = true;
                } else {
                    // Read before `useParameters` is set to true below: it tells a list that had
                    // no parameters in use from one whose count merely differed.
                    bool copyValues = !useParameters;
                    Parameters copies;
                    for (const ActionParameter& parameter : asset->parameters) {
                        copies.emplace_back(parameter, copyValues);
                    }
                    parameters = std::move(copies);
                    useParameters = true;
                }
            }
        }
        return;
    }
    for (const std::unique_ptr<Action>& action : actions) {
        runActions.emplace_back(action.get());
    }
    ResolveLabels();
}

void ActionList::ResolveLabels() {
    ResolveJumpLabels(runActions, Owner().name);
}

void ResolveJumpLabels(const std::vector<Ref<Action>>& actions, std::string_view owner) {
    for (const Ref<Action>& action : actions) {
        if (!action) {
            continue;
        }
        for (ActionEnd& end : action->endings) {
            if (end.skipTo.empty()) {
                continue;
            }
            // The search runs from the top, so the first of several equal labels wins: with labels
            // a, b, b a jump to b gets index 1.
            int target = -1;
            for (size_t i = 0; i < actions.size(); i++) {
                if (actions[i] && actions[i]->label == end.skipTo) {
                    target = static_cast<int>(i);
                    break;
                }
            }
            // The output keeps its old result and index, so one still set to Continue moves on to
            // the following action.
            if (target < 0) {
                TovelDebug::LogError(fmt::format(
                    "ActionList '{}' jumps to the label '{}', which no action has.", owner, end.skipTo));
                continue;
            }
            // Continue is the default result, so naming a label is enough to make a jump. Stop and
            // RunCutscene keep their meaning, and running this twice gives the same outcome.
            if (end.resultAction == ResultAction::Continue) {
                end.resultAction = ResultAction::Skip;
            }
            end.skipAction = target;
        }
    }
}

int ActionList::IndexOf(const Action* action) const {
    for (size_t i = 0; i < runActions.size(); i++) {
        // A null `action` matches the first empty entry instead of giving -1, so a caller with an
        // optional reference has to test it first.
        if (runActions[i].Get() == action) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool ActionList::ManagerExists() const {
    return ActionListManager::Instance() != nullptr;
}

// ---- Starting ------------------------------------------------------------------------------------------

void ActionList::Interact() {
    Interact(0, true);
}

void ActionList::Interact(int i, bool addToSkipQueue) {
    if (!Owner().ActiveInHierarchy()) {
        TovelDebug::LogWarning(
            fmt::format("Cannot run ActionList '{}' because its GameObject is disabled!", Owner().name),
            this);
        return;
    }
    // An empty list or an index past the end is still ended through `Kill`, so the manager and the
    // end event hear of it although no action ran.
    if (runActions.empty() || i >= static_cast<int>(runActions.size())) {
        Kill();
        return;
    }
    // The trigger delay applies only to a start from the first action; a start further in begins
    // at once.
    if (i != 0 || triggerTime <= 0.0f) {
        ResetList();
        ResetSkips();
        BeginActionList(i, addToSkipQueue);
        return;
    }
    StartRoutine(DelayedStart(addToSkipQueue));
}

Task<> ActionList::DelayedStart(bool addToSkipQueue) {
    co_await Platform::Seconds(triggerTime);
    // The reset waits until the delay is over, so a run already in progress may carry on until
    // then. It also stops the list's other routines, which drops a second delayed start still
    // pending.
    ResetList();
    ResetSkips();
    BeginActionList(0, addToSkipQueue);
}

void ActionList::BeginActionList(int i, bool addToSkipQueue) {
    pauseWhenActionFinishes = false;
    ActionListManager* manager = ActionListManager::Instance();
    if (!manager) {
        TovelDebug::LogWarning(
            fmt::format("Cannot run {} because no ActionListManager was found.", Owner().name), this);
        return;
    }
    // Registration has to come before the first action, because `ProcessAction` stops after a step
    // if the manager does not count the list as running.
    manager->AddToList(*this, addToSkipQueue, i);
    // Taken after `AddToList`, so the test below reacts to what event handlers do: one that kills
    // or restarts the list has made this start stale, and processing would run actions twice or
    // after the end.
    uint32_t generation = runGeneration;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnBeginActionList(this, nullptr, i, isSkipping);
    }
    if (generation == runGeneration && manager->IsListRegistered(this)) {
        ProcessAction(i);
    }
}

// ---- Running -------------------------------------------------------------------------------------------

void ActionList::ProcessAction(int i) {
    NestingGuard guard;
    const uint32_t generation = runGeneration;
    if (guard.TooDeep()) {
        // Continuing from a routine lets the present stack unwind first. The index is kept, so no
        // step is lost, only postponed by the delay.
        StartRoutine(DelayedProcess(i, generation));
        return;
    }
    const int count = static_cast<int>(runActions.size());
    // Instant actions are followed in this loop rather than by recursion, so a long list of them
    // does not deepen the stack.
    for (int steps = 0;; steps++) {
        // Disabled actions are stepped over without choosing an output. With 4 actions and the
        // last two disabled, index 2 moves to 4 and the list ends below.
        while (i >= 0 && i < count && runActions[i] && !runActions[i]->isEnabled) {
            i++;
        }
        if (i < 0 || i >= count || !runActions[i]) {
            CheckEndCutscene();
            return;
        }
        if (steps >= maxInstantSteps) {
            StartRoutine(DelayedProcess(i, generation));
            return;
        }
        Action& action = *runActions[i];
        if (isChangingScene) {
            // NaN is a signal, not a time: it tells `WaitForAction` that this action has not begun
            // and must go through `ProcessAction` once the scene change is over.
            StartRoutine(WaitForAction(Ref<Action>(action), i, std::nanf(""), generation));
            return;
        }
        float wait = BeginAction(action);
        // `Run` can kill, restart or destroy the list. In each case this loop belongs to an old
        // run and must not touch the action or choose an output.
        if (generation != runGeneration || IsDestroyed()) {
            return;
        }
        if (wait != 0.0f && action.isRunning) {
            StartRoutine(WaitForAction(Ref<Action>(action), i, wait, generation));
            return;
        }
        if (!ActionListManager::IsListRunning(this)) {
            return;
        }
        if (action.RunAllOutputs()) {
            EndActionParallel(action, i);
            return;
        }
        Next next = EndAction(action, i);
        if (!next.follow || generation != runGeneration) {
            return;
        }
        i = next.index;
    }
}

float ActionList::BeginAction(Action& action) {
    // Set first, so that messages sent while values are assigned can already name the list. Values
    // must be in place before `Run` or `Skip` reads them.
    action.runningList = this;
    action.AssignParentList(this);
    action.AssignValues(ParametersInUse());
    action.Upgrade();
    if (isSkipping) {
        // The count feeds the loop check in `ProcessActionEnd`. Returning 0 means that a skipped
        // action is never waited for.
        skipIteractions++;
        action.Skip();
        PrintActionComment(action);
        return 0.0f;
    }
    if (ActionRunActionList* run = Platform::Cast<ActionRunActionList>(&action)) {
        run->isSkippable = IsSkippable();
    }
    // A flag left over from an interrupted run would make `Run` take its continuing branch on the
    // first call.
    action.isRunning = false;
    float wait = action.Run();
    PrintActionComment(action);
    return wait;
}

Task<> ActionList::WaitForAction(Ref<Action> action, int index, float wait, uint32_t generation) {
    if (std::isnan(wait)) {
        // Asked to begin while a scene change holds the list.
        TovelDebug::LogWarning(
            "Cannot run Action while changing scene, will resume once loading is complete.");
        while (isChangingScene) {
            co_await Platform::NextFrame();
        }
        // The list may have been killed or restarted during the load, in which case this start is
        // dropped.
        if (generation == runGeneration) {
            ProcessAction(index);
        }
        co_return;
    }
    Platform::Time& time = Platform::Runtime::Current().time;
    // The loop ends when the action clears `isRunning`, not when `Run` returns 0. The reference is
    // tested again because the action can vanish during a wait.
    while (action && action->isRunning) {
        if (isChangingScene) {
            TovelDebug::LogWarning(fmt::format(
                "Cannot continue ActionList {} ({}) while changing scene - will resume once loading "
                "is complete.",
                Owner().name, TypeName()));
            while (isChangingScene) {
                co_await Platform::NextFrame();
            }
        }
        PlayerMenus* menus = KickStarter::playerMenus();
        bool realTime = WaitsInRealTime() && menus && menus->ArePauseMenusOn(nullptr);
        // Measured on the real-time clock while pause menus are open. At 10.0 seconds with a wait
        // of 0.5, it resumes on the first frame at or after 10.5.
        if (wait >= 0.0f && realTime) {
            double until = time.realtimeSinceStartup + wait;
            while (time.realtimeSinceStartup < until) {
                co_await Platform::NextFrame();
            }
        } else if (wait >= 0.0f) {
            co_await Platform::Seconds(wait);
        } else if (realTime || time.timeScale > 0.0f) {
            co_await Platform::EndOfFrame();
        } else {
            // A negative wait means the next frame, but with game time stopped and no real-time
            // waiting, the action is held until time moves again.
            do {
                co_await Platform::EndOfFrame();
            } while (time.timeScale <= 0.0f);
        }
        // This must follow the waits directly: the list may have ended or restarted in the
        // meantime, and the action may be gone.
        if (generation != runGeneration || !action) {
            co_return;
        }
        if (!action->isRunning) {
            // Its effect was ended from outside while it waited.
            ResetList();
            // `ResetList` has just raised the generation. Without taking the new number, the check
            // before the next step would treat this routine as stale and the list would stall.
            generation = runGeneration;
            break;
        }
        // Values are not assigned again here, so the action goes on with those it was given when
        // it began.
        wait = action->Run();
        if (generation != runGeneration) {
            co_return;
        }
    }
    if (!action || !ActionListManager::IsListRunning(this)) {
        co_return;
    }
    if (action->RunAllOutputs()) {
        EndActionParallel(*action, index);
        co_return;
    }
    Next next = EndAction(*action, index);
    if (next.follow && generation == runGeneration) {
        ProcessAction(next.index);
    }
}

Task<> ActionList::DelayedProcess(int index, uint32_t generation) {
    co_await Platform::Seconds(delayWaitSeconds);
    if (generation == runGeneration) {
        ProcessAction(index);
    }
}

ActionList::Next ActionList::EndAction(Action& action, int index) {
    action.isRunning = false;
    int outputIndex = action.GetNextOutputIndex();
    int count = static_cast<int>(action.endings.size());
    bool valid = outputIndex >= 0 && outputIndex < count;
    // An action without sockets stops the list whatever index it gives, and no result is recorded
    // for it.
    if (action.NumSockets() <= 0) {
        valid = false;
    } else if (isSkipping && action.NumSockets() >= 2 && action.lastRunOutput >= 0 &&
               action.lastRunOutput < count) {
        // A skip repeats the branch taken before, so it follows the same path even if conditions
        // have changed: a check that last gave 1 gives 1 again although it would now pass. After
        // `ResetSkips` the stored value is -10, and the fresh choice is used.
        outputIndex = action.lastRunOutput;
        valid = true;
    } else {
        // An index outside `endings` is recorded as -1, which a later skip does not repeat.
        int position = valid ? outputIndex : -1;
        action.SetLastResult(position);
        ReturnLastResultToSource(position, index);
    }
    if (!valid) {
        return ProcessActionEnd(Action::GenerateStopActionEnd(), index, false);
    }
    const ActionEnd& output = action.endings[outputIndex];
    // A jump to the action itself, such as index 3 to index 3, goes through a short delay so that
    // the loop does not spin within one frame.
    bool delay = output.resultAction == ResultAction::Skip && output.skipAction == index;
    return ProcessActionEnd(output, index, delay);
}

void ActionList::EndActionParallel(Action& action, int index) {
    action.isRunning = false;
    for (ActionEnd& end : action.endings) {
        if (end.resultAction != ResultAction::Skip) {
            continue;
        }
        // The action reference takes precedence and its present position is written back to the
        // output. Without a match the stored index stays, with -1 read as 0.
        int target = end.skipActionActual ? IndexOf(end.skipActionActual.Get()) : -1;
        if (target >= 0) {
            end.skipAction = target;
        } else if (end.skipAction == -1) {
            end.skipAction = 0;
        }
    }
    const uint32_t generation = runGeneration;
    // The outputs are copied because a branch can come back to this same action and rewrite
    // `endings` while the loop is still going.
    std::vector<ActionEnd> outputs = action.endings;
    for (const ActionEnd& output : outputs) {
        Next next = ProcessActionEnd(output, index, false);
        // A branch that kills or restarts the list cancels the branches after it. One that merely
        // stops does not, since `CheckEndCutscene` only schedules an end.
        if (generation != runGeneration) {
            return;
        }
        if (next.follow) {
            ProcessAction(next.index);
        }
        if (generation != runGeneration) {
            return;
        }
    }
}

bool ActionList::AddToSkipQueueOfStarted() const {
    // A skippable blocking list carries its skipping into the lists it starts.
    return !(isSkippable && actionListType == ActionListType::PauseGameplay);
}

ActionList::Next ActionList::ProcessActionEnd(const ActionEnd& output, int i, bool delay) {
    // Skipping has no waits to slow a loop down, so it is cut off after three passes' worth of
    // actions: a list of 5 ends once the count reaches 16.
    if (isSkipping && skipIteractions > 3 * static_cast<int>(runActions.size())) {
        TovelDebug::LogWarning(
            fmt::format("{} Looping ActionList '{}' detected while skipping - ending prematurely to avoid a "
                        "StackOverflow exception.",
                        skipIteractions, Owner().name),
            this);
        CheckEndCutscene();
        return {};
    }
    // The finished action's index is stored instead of following its output. Parallel branches
    // still running add theirs as they finish, and the last one completes the pause. The flag
    // stays set until then, or the other branches would run on.
    if (pauseWhenActionFinishes) {
        resumeIndices.push_back(i);
        if (!AreActionsRunning()) {
            FinishPause();
        }
        return {};
    }
    Next next;
    switch (output.resultAction) {
    case ResultAction::Continue:
        next = {i + 1, true};
        break;
    case ResultAction::Skip:
        if (delay) {
            // No index is returned here, so the caller stops and the routine alone carries the
            // list on.
            StartRoutine(DelayedProcess(output.skipAction, runGeneration));
        } else {
            next = {output.skipAction, true};
        }
        break;
    case ResultAction::Stop:
        CheckEndCutscene();
        break;
    case ResultAction::RunCutscene: {
        bool addToSkipQueue = AddToSkipQueueOfStarted();
        // The started list runs on its own. This one does not wait for it and ends unless another
        // of its actions is still running.
        if (ActionListAsset* asset = output.linkedAsset.Get()) {
            if (isSkipping) {
                VundGame::SkipActionListAsset(asset);
            } else {
                VundGame::RunActionListAsset(asset, 0, addToSkipQueue);
            }
            CheckEndCutscene();
        } else if (ActionList* other = output.linkedCutscene.Get(); other && other != this) {
            if (isSkipping) {
                other->Skip(0);
            } else {
                other->Interact(0, addToSkipQueue);
            }
            CheckEndCutscene();
        } else if (other == this) {
            if (triggerTime > 0.0f) {
                // `Kill` has to come first because it stops the list's routines; in the opposite
                // order it would cancel the restart.
                Kill();
                StartRoutine(DelayedStart(addToSkipQueue));
            } else {
                // Without a trigger delay the restart is a jump to index 0 in the same run, with
                // no reset and no new registration.
                next = {0, true};
            }
        } else {
            CheckEndCutscene();
        }
        break;
    }
    }
    pauseWhenActionFinishes = false;
    return next;
}

void ActionList::CheckEndCutscene() {
    // An inactive or destroyed owner gets no routine, and a list with a running parallel branch is
    // left for that branch to end.
    if (!AreActionsRunning() && !IsDestroyed() && Owner().ActiveInHierarchy()) {
        StartRoutine(EndCheck(runGeneration));
    }
}

Task<> ActionList::EndCheck(uint32_t generation) {
    // The end is decided after the frame, so an action begun later in the same frame, for example
    // by the next parallel output, keeps the list alive.
    co_await Platform::EndOfFrame();
    if (generation == runGeneration && !AreActionsRunning()) {
        Kill();
    }
}

// ---- Ending, skipping, pausing ---------------------------------------------------------------------------

void ActionList::Kill() {
    StopAllRoutines();
    // Stopping routines does not reach a `ProcessAction` call that is still on the stack. The new
    // generation makes such a call return once control comes back to it.
    runGeneration++;
    if (ActionListManager* manager = ActionListManager::Instance()) {
        manager->EndList(this);
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnEndActionList(this, nullptr, isSkipping);
    }
}

void ActionList::ResetList() {
    // This clears skipping, which is why `Skip` sets the flag after its reset and not before.
    isSkipping = false;
    StopAllRoutines();
    runGeneration++;
    for (const Ref<Action>& action : runActions) {
        if (action) {
            action->Reset(this);
        }
    }
}

void ActionList::ResetSkips() {
    for (const Ref<Action>& action : runActions) {
        if (action) {
            // Forgets the remembered outputs, so a later skip chooses its branches afresh until
            // new results are recorded.
            action->ResetLastResult();
        }
    }
}

bool ActionList::AreActionsRunning() const {
    for (const Ref<Action>& action : runActions) {
        if (action && action->isRunning) {
            return true;
        }
    }
    return false;
}

bool ActionList::IsSkippable() const {
    return isSkippable && actionListType == ActionListType::PauseGameplay;
}

void ActionList::Skip(int i) {
    skipIteractions = 0;
    // Background lists are not fast-forwarded: a skip just starts them normally, outside the skip
    // queue.
    if (actionListType == ActionListType::RunInBackground) {
        Interact(i, false);
        return;
    }
    if (i < 0 || i >= static_cast<int>(runActions.size())) {
        return;
    }
    // A blocking list that may not be skipped is played normally from its first action, whatever
    // index was asked for.
    if (!IsSkippable()) {
        Interact();
        return;
    }
    // Keeps lists that link to each other from restarting a skip already under way.
    if (isSkipping) {
        return;
    }
    ResetList();
    ActionListManager* manager = ActionListManager::Instance();
    // The manager decides whether the remembered outputs still matter. If they are kept,
    // `EndAction` replays them.
    if (!manager || manager->CanResetSkipVars(*this)) {
        ResetSkips();
    }
    isSkipping = true;
    BeginActionList(i, false);
}

void ActionList::Pause() {
    resumeIndices.clear();
    // Nothing is interrupted here: actions in progress run to their end, and `ProcessActionEnd`
    // then collects their indices.
    pauseWhenActionFinishes = true;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnPauseActionList(this);
    }
}

void ActionList::FinishPause() {
    if (ActionListManager* manager = ActionListManager::Instance()) {
        // The indices are handed over before the end check, which kills the list after the frame.
        manager->AssignResumeIndices(*this, resumeIndices);
    }
    CheckEndCutscene();
}

void ActionList::Resume(int startIndex, const std::vector<int>& indices, const std::string& parameterData,
                        bool rerunPreviousAction) {
    resumeIndices = indices;
    // Without stored positions there is nothing to return to, so the list is ended and started
    // from the beginning.
    if (resumeIndices.empty()) {
        Kill();
        Interact();
        return;
    }
    ResetList();
    ResetSkips();
    // Saved values go in before any action resumes, since the actions read their parameters
    // through `AssignValues`.
    SetParameterData(parameterData);
    pauseWhenActionFinishes = false;
    if (!ManagerExists()) {
        TovelDebug::LogWarning(
            fmt::format("Cannot run {} because no ActionListManager was found.", Owner().name), this);
        return;
    }
    AddResumeToManager(startIndex);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnResumeActionList(this);
    }
    const uint32_t generation = runGeneration;
    // A copy is needed because a resumed action may pause the list again, which clears
    // `resumeIndices` during the loop.
    std::vector<int> toResume = resumeIndices;
    for (int index : toResume) {
        if (generation != runGeneration) {
            return;
        }
        // A resume index whose entry is gone is passed over.
        if (index < 0 || index >= static_cast<int>(runActions.size()) || !runActions[index]) {
            continue;
        }
        // Either the paused action runs again from its start, or its output is chosen without
        // another `Run`: index 2 with a Continue output then goes on at 3.
        if (rerunPreviousAction) {
            ProcessAction(index);
            continue;
        }
        Action& action = *runActions[index];
        action.runningList = this;
        // The choice of output may depend on parameter values, so they are assigned even though
        // the action does not run.
        action.AssignValues(ParametersInUse());
        if (action.RunAllOutputs()) {
            EndActionParallel(action, index);
        } else if (Next next = EndAction(action, index); next.follow && generation == runGeneration) {
            ProcessAction(next.index);
        }
    }
}

void ActionList::AddResumeToManager(int startIndex) {
    if (ActionListManager* manager = ActionListManager::Instance()) {
        manager->AddToList(*this, true, startIndex);
    }
}

void ActionList::PrintActionComment(Action& action) {
    if (action.comment.empty()) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    // Without a settings manager no comments are printed.
    ActionCommentLogging logging = settings ? settings->actionCommentLogging : ActionCommentLogging::Never;
    if (logging == ActionCommentLogging::Always ||
        (logging == ActionCommentLogging::OnlyIfVisible && action.showComment)) {
        action.PrintComment(this, GetAsset());
    }
}

// ---- Parameters ----------------------------------------------------------------------------------------

Parameters* ActionList::ParametersInUse() {
    if (!useParameters) {
        return nullptr;
    }
    // A synced list shares the asset's parameters, so a change made through this pointer is a
    // change to the asset's own set.
    if (source == ActionListSource::AssetFile && syncParamValues) {
        ActionListAsset* asset = assetFile.Get();
        return asset ? asset->GetParameters() : nullptr;
    }
    return &parameters;
}

ActionParameter* ActionList::GetParameter(int ID) {
    if (!useParameters) {
        return nullptr;
    }
    if (source == ActionListSource::AssetFile) {
        ActionListAsset* asset = assetFile.Get();
        if (!asset || !asset->useParameters) {
            return nullptr;
        }
        if (syncParamValues) {
            return asset->GetParameter(ID);
        }
    }
    for (ActionParameter& parameter : parameters) {
        // The first parameter with the ID is returned, and null if there is none. The pointer
        // leads into the vector, so replacing the parameters makes it invalid.
        if (parameter.ID == ID) {
            return &parameter;
        }
    }
    return nullptr;
}

ActionParameter* ActionList::GetParameter(const std::string& parameterLabel) {
    if (!useParameters) {
        return nullptr;
    }
    Parameters* search = &parameters;
    if (source == ActionListSource::AssetFile) {
        ActionListAsset* asset = assetFile.Get();
        if (!asset || !asset->useParameters) {
            return nullptr;
        }
        if (syncParamValues) {
            search = asset->GetParameters();
        }
    }
    for (ActionParameter& parameter : *search) {
        if (parameter.label == parameterLabel) {
            return &parameter;
        }
    }
    return nullptr;
}

int ActionList::NumParameters() const {
    return useParameters ? static_cast<int>(parameters.size()) : 0;
}

std::string ActionList::GetParameterData() {
    if (!useParameters) {
        return {};
    }
    std::vector<std::string> parts;
    // Values are written in list order without IDs, and `SetParameterData` puts them back by
    // position. Reordering parameters therefore changes which one a saved value goes to.
    for (const ActionParameter& parameter : parameters) {
        parts.push_back(parameter.GetSaveData());
    }
    return Platform::Text::Join(parts, parameterSeparator);
}

void ActionList::SetParameterData(const std::string& data) {
    if (!useParameters || data.empty()) {
        return;
    }
    std::vector<std::string> parts = Platform::Text::Split(data, std::string_view(parameterSeparator));
    // Stops at the shorter side: of three saved values and two parameters the third is ignored,
    // and parameters beyond the saved values keep what they have.
    for (size_t i = 0; i < parts.size() && i < parameters.size(); i++) {
        parameters[i].LoadData(parts[i]);
    }
}

} // namespace Tovel
