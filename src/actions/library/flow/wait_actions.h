/*
 * Declares actions that hold a list for a time, join its branches and log a comment. AssignValues
 * resolves the wait time and the comment text into private fields that Run then uses, while the
 * join keeps a count shared by Reset, Run and GetNextOutputIndex.
 */
#pragma once
/// Waiting, joining branches, and comments.

#include "actions/action.h"

namespace Tovel {

class ActionPause : public Action {
    DESCRIBED(ActionPause, Action)

public:
    ActionPause() : Action(ActionCategory::Engine, "Wait", "Waits a number of seconds.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    // A negative value makes Run wait defaultPauseTime instead.
    float timeToPause = 0.0f;
    int parameterID = -1;

private:
    float runtimeTimeToPause = 0.0f;
};

/// Lets the list go on only once every branch that leads here has arrived.
class ActionWaitMultiple : public Action {
    DESCRIBED(ActionWaitMultiple, Action)

public:
    ActionWaitMultiple()
        : Action(ActionCategory::ActionList, "Wait for preceding",
                 "Continues only once every branch leading to it has arrived.") {}
    void Reset(ActionList* actionList) override;
    float Run() override;
    int GetNextOutputIndex() override;

    // Arrivals still to come. Reset counts it anew, and it is set high once the join has let one
    // through.
    int triggersToWait = 0;
};

// With No the comment stays in the list but nothing is logged.
enum class TovelLogType { No, AsInfo, AsWarning, AsError };

class ActionComment : public Action {
    DESCRIBED(ActionComment, Action)

public:
    ActionComment()
        : Action(ActionCategory::ActionList, "Comment",
                 "Logs a token-expanded comment as info, warning or error.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    std::string commentText;
    TovelLogType logType = TovelLogType::AsInfo;

private:
    std::string convertedText;
};

} // namespace Tovel
