/*
 * Holds a list for a time, joins several branches into one and logs text. The timed wait takes two
 * Run calls, told apart by isRunning. The join counts arrivals: Reset counts the actions that lead
 * to it, each Run takes one off, and GetNextOutputIndex lets the list go on once none is left, so
 * Reset has to come before the first arrival.
 */
#include "actions/library/flow/wait_actions.h"

#include "actions/action_list.h"
#include "core/vund_game.h"

namespace Tovel {

void ActionPause::Describe(Platform::Type<ActionPause>& type) {
    FIELDS(type, timeToPause, parameterID);
}
DEFINE_TYPE(ActionPause)

void ActionPause::AssignValues(const Parameters* parameters) {
    runtimeTimeToPause = Assign::Float(parameters, parameterID, timeToPause);
}

float ActionPause::Run() {
    if (!isRunning) {
        isRunning = true;
        // A negative time gives one default pause: 2.5 waits 2.5 seconds, -1 waits
        // defaultPauseTime.
        return runtimeTimeToPause < 0.0f ? defaultPauseTime : runtimeTimeToPause;
    }
    isRunning = false;
    return 0.0f;
}

void ActionWaitMultiple::Describe(Platform::Type<ActionWaitMultiple>& type) {
    FIELDS(type, triggersToWait);
}
DEFINE_TYPE(ActionWaitMultiple)

namespace {

/// Whether `action` leads to the action at `target`; legacy outputs count as they will be converted.
bool LeadsTo(Action& action, int index, int target) {
    action.Upgrade();
    // Continue reaches only the next index, so the action at 3 leads to target 4, while Skip
    // reaches whatever skipAction names. One match is enough: an action with two endings leading
    // here counts once.
    for (const ActionEnd& end : action.endings) {
        if ((end.resultAction == ResultAction::Skip && end.skipAction == target) ||
            (end.resultAction == ResultAction::Continue && index == target - 1)) {
            return true;
        }
    }
    return false;
}

} // namespace

void ActionWaitMultiple::Reset(ActionList* actionList) {
    triggersToWait = 0;
    int self = actionList ? actionList->IndexOf(this) : -1;
    if (self == 0) {
        LogWarning(
            "This Action should not be first in an ActionList, as it will prevent others from running!");
        return;
    }
    if (actionList && self > 0) {
        const auto& actions = actionList->Actions();
        for (int i = 0; i < static_cast<int>(actions.size()); i++) {
            // The action itself is left out, so an ending that loops back to it adds no arrival to
            // wait for.
            if (i != self && actions[i] && LeadsTo(*actions[i], i, self)) {
                triggersToWait++;
            }
        }
    }
    Action::Reset(actionList);
}

float ActionWaitMultiple::Run() {
    triggersToWait--;
    return 0.0f;
}

// With three branches the count falls from 3 to 2, 1 and 0: the first two arrivals get -1, which
// ends their branch, and the third gets output 0.
int ActionWaitMultiple::GetNextOutputIndex() {
    if (triggersToWait > 0) {
        return -1;
    }
    // Later arrivals in the same run end their branch here.
    triggersToWait = 100;
    return 0;
}

void ActionComment::Describe(Platform::Type<ActionComment>& type) {
    FIELDS(type, commentText, logType);
}
DEFINE_TYPE(ActionComment)

void ActionComment::AssignValues(const Parameters* parameters) {
    // Tokens are expanded here, so Run logs the text as it stood when values were assigned.
    convertedText = VundGame::ConvertTokens(commentText, 0, nullptr, parameters);
}

float ActionComment::Run() {
    if (convertedText.empty()) {
        return 0.0f;
    }
    switch (logType) {
    case TovelLogType::AsInfo:
        Log(convertedText);
        break;
    case TovelLogType::AsWarning:
        LogWarning(convertedText);
        break;
    case TovelLogType::AsError:
        LogError(convertedText);
        break;
    case TovelLogType::No:
        break;
    }
    return 0.0f;
}

} // namespace Tovel
