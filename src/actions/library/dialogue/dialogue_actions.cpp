/*
 * Opens conversations from an action list and switches or renames their options. When the options
 * are overridden, control passes through the conversation and back: the first run hands over the
 * list and the action, the choice is left in the conversation's lastOption, and the next run lets
 * the list go on along the matching output. The two visits are told apart by lastOption, and the
 * list manager's ignoreNextConversationSkip flag carries the result to Skip.
 */
#include "actions/library/dialogue/dialogue_actions.h"

#include "actions/action_list.h"
#include "actions/action_list_manager.h"
#include "core/kick_starter.h"
#include "interface/conversation.h"

namespace Tovel {

void ActionConversation::Describe(Platform::Type<ActionConversation>& type) {
    FIELDS(type, conversation, constantID, parameterID, overrideOptions, numSockets);
}
DEFINE_TYPE(ActionConversation)

void ActionConversation::AssignParentList(ActionList* actionList) {
    parentActionList = actionList;
}

void ActionConversation::AssignValues(const Parameters* parameters) {
    runtimeConversation = Assign::File<Conversation>(parameters, parameterID, constantID, conversation.Get());
}

float ActionConversation::Run() {
    isRunning = false;
    Conversation* target = runtimeConversation.Get();
    if (!target) {
        return 0.0f;
    }
    ActionListManager* lists = KickStarter::actionListManager();
    // A lastOption of 0 or more means a choice is waiting to be collected by GetNextOutputIndex;
    // starting the conversation again here would ask twice.
    if (overrideOptions && target->lastOption >= 0) {
        // The list has come back here with the choice made: skipping it must not offer the options again.
        if (lists) {
            lists->ignoreNextConversationSkip = true;
        }
        return 0.0f;
    }
    if (lists) {
        lists->ignoreNextConversationSkip = false;
    }
    target->Interact(parentActionList.Get(), this);
    return 0.0f;
}

void ActionConversation::Skip() {
    ActionListManager* lists = KickStarter::actionListManager();
    // The flag is good for one skip: it is cleared as it is used, so a later skip starts the
    // conversation through Run.
    if (lists && lists->ignoreNextConversationSkip) {
        lists->ignoreNextConversationSkip = false;
        return;
    }
    Run();
}

int ActionConversation::GetNextOutputIndex() {
    Conversation* target = runtimeConversation.Get();
    if (!target) {
        return -1;
    }
    // Reading the choice also uses it up, even if it is then rejected; otherwise the next Run
    // would take it for a new answer. With three endings, 2 is returned as it is, while 3 is out
    // of range and gives -1.
    int chosen = target->lastOption;
    target->lastOption = -1;
    if (overrideOptions && chosen >= 0 && chosen < static_cast<int>(endings.size())) {
        return chosen;
    }
    // The conversation takes over; with a wait, it runs the rest of the list when it ends.
    return -1;
}

void ActionDialogOption::Describe(Platform::Type<ActionDialogOption>& type) {
    FIELDS(type, linkedConversation, constantID, optionNumber, switchType);
}
DEFINE_TYPE(ActionDialogOption)

void ActionDialogOption::AssignValues(const Parameters*) {
    runtimeLinkedConversation = Assign::File<Conversation>(constantID, linkedConversation.Get());
}

float ActionDialogOption::Run() {
    if (Conversation* target = runtimeLinkedConversation.Get()) {
        // The four switch types hold two separate answers: OffForever, for example, gives on =
        // false and locked = true.
        bool on = switchType == SwitchType::On || switchType == SwitchType::OnForever;
        bool locked = switchType == SwitchType::OnForever || switchType == SwitchType::OffForever;
        target->SetOptionState(optionNumber + 1, on, locked);
    }
    return 0.0f;
}

void ActionDialogOptionRename::Describe(Platform::Type<ActionDialogOptionRename>& type) {
    FIELDS(type, linkedConversation, constantID, optionID, newLabel, lineID);
}
DEFINE_TYPE(ActionDialogOptionRename)

void ActionDialogOptionRename::AssignValues(const Parameters*) {
    runtimeLinkedConversation = Assign::File<Conversation>(constantID, linkedConversation.Get());
}

float ActionDialogOptionRename::Run() {
    if (Conversation* target = runtimeLinkedConversation.Get()) {
        target->RenameOption(optionID, newLabel, lineID);
    }
    return 0.0f;
}

} // namespace Tovel
