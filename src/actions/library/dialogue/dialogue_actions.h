#pragma once
/// Scripts open conversations and change their options.

#include "actions/action.h"

namespace Tovel {

class Conversation;

/// "Start conversation": offers a conversation's options. With `overrideOptions` the chosen option's
/// result is this action's output, so the list itself goes on along it.
class ActionConversation : public Action {
    DESCRIBED(ActionConversation, Action)

public:
    ActionConversation()
        : Action(ActionCategory::Dialogue, "Start conversation", "Offers the options of a conversation.") {}
    int NumSockets() const override { return overrideOptions ? numSockets : 1; }
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    void Skip() override;
    int GetNextOutputIndex() override;

    Platform::Ref<Conversation> conversation;
    int constantID = 0;
    int parameterID = -1;
    bool overrideOptions = false;
    /// One output per option, with `overrideOptions`.
    int numSockets = 1;

private:
    Platform::Ref<Conversation> runtimeConversation;
    Platform::Ref<ActionList> parentActionList;
};

enum class SwitchType : int { On, Off, OnForever, OffForever };

/// "Toggle option": turns an option on or off, and may lock it so.
class ActionDialogOption : public Action {
    DESCRIBED(ActionDialogOption, Action)

public:
    ActionDialogOption()
        : Action(ActionCategory::Dialogue, "Toggle option",
                 "Turns a dialogue option on or off, and may lock it so.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<Conversation> linkedConversation;
    int constantID = 0;
    /// From 0: the option whose ID is one more.
    int optionNumber = 0;
    SwitchType switchType = SwitchType::On;

private:
    Platform::Ref<Conversation> runtimeLinkedConversation;
};

/// "Rename option": gives an option a new label.
class ActionDialogOptionRename : public Action {
    DESCRIBED(ActionDialogOptionRename, Action)

public:
    ActionDialogOptionRename()
        : Action(ActionCategory::Dialogue, "Rename option", "Gives a dialogue option a new label.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    Platform::Ref<Conversation> linkedConversation;
    int constantID = 0;
    int optionID = 0;
    std::string newLabel;
    int lineID = -1;

private:
    Platform::Ref<Conversation> runtimeLinkedConversation;
};

} // namespace Tovel
