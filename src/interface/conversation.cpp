/*
 * Offers a conversation's options, runs the list behind the chosen one and passes control on: back
 * to this conversation, to another, or to the list that opened it. Interact makes the conversation
 * the active one in PlayerInput and may start a timer; a choice gives that place up, usually waits
 * out the dialog's delay in a routine, and then runs the option. Two records hold the way back to
 * the calling list: `overrideActiveList` reruns it from its action as soon as an option is chosen,
 * while `onFinishActiveList` waits for this conversation's end event. That event therefore has to
 * be raised just when the conversation is really over, not at each choice.
 */
#include "interface/conversation.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "actions/active_list.h"
#include "actions/library/dialogue/dialogue_actions.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_inventory.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "platform/render/render_assets.h"
#include "platform/scene/routine.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace Tovel {

void ButtonDialog::Describe(Platform::Type<ButtonDialog>& type) {
    FIELDS(type, label, lineID, icon, cursorIcon, isOn, isLocked, conversationAction, newConversation, ID,
           hasBeenChosen, autoTurnOff, linkToInventory, linkedInventoryID, dialogueOption, assetFile,
           customScriptObject, customScriptFunction);
}

// Each match moves ID one past it in a single pass, so the ids are expected in ascending order:
// with ID at 0 to begin with, 0, 1, 3 leads to 2.
ButtonDialog::ButtonDialog(const std::vector<int>& idArray) {
    for (int id : idArray) {
        if (ID == id) {
            ID = id + 1;
        }
    }
}

ButtonDialog::ButtonDialog(int id, std::string label, bool isOn, ConversationAction action,
                           DialogueOption* list)
    : label(std::move(label)), isOn(isOn), conversationAction(action), ID(id), dialogueOption(list) {}

ButtonDialog::ButtonDialog(int id, std::string label, bool isOn, ConversationAction action,
                           ActionListAsset* asset)
    : label(std::move(label)), isOn(isOn), conversationAction(action), ID(id), assetFile(asset) {}

ButtonDialog::ButtonDialog(int id, std::string label, bool isOn)
    : label(std::move(label)), isOn(isOn), conversationAction(ConversationAction::Stop), ID(id) {}

bool ButtonDialog::CanShow() const {
    if (!isOn) {
        return false;
    }
    if (!linkToInventory) {
        return true;
    }
    // Without a runtime inventory an option linked to an item stays hidden.
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory && inventory->IsCarryingItem(linkedInventoryID);
}

void ButtonDialog::Upgrade() {
    // A texture already in `cursorIcon` wins over the old icon. Once moved, the icon is empty, so
    // a second call changes nothing.
    if (icon && !cursorIcon.texture) {
        cursorIcon.texture = icon.Get();
        icon.Reset();
    }
}

void Conversation::Describe(Platform::Type<Conversation>& type) {
    FIELDS(type, interactionSource, options, lastOption, autoPlay, isTimed, timer, defaultOption);
    METHODS(type, TurnOn, TurnOff, RunDefault);
}
DEFINE_TYPE(Conversation)

namespace {

/// Runs a recorded list from its start index: an asset's as a fresh copy, a scene list in place.
void RunRecord(const ActiveList& record) {
    if (ActionListAsset* asset = record.actionListAsset.Get()) {
        VundGame::RunActionListAsset(asset, record.startIndex, true);
    } else if (ActionList* list = record.actionList.Get()) {
        list->Interact(record.startIndex, true);
    }
}

/// A record of a list that starts at `startIndex`: a run-time copy's record names its asset.
std::shared_ptr<ActiveList> RecordOf(ActionList& list, int startIndex) {
    return std::make_shared<ActiveList>(list, false, startIndex);
}

std::shared_ptr<ActiveList> RecordOf(ActionListAsset& asset, int startIndex) {
    auto record = std::make_shared<ActiveList>();
    record->actionListAsset = &asset;
    record->startIndex = startIndex;
    return record;
}

} // namespace

// ---- Offering ---------------------------------------------------------------------------------------------

void Conversation::Interact() {
    Interact(nullptr, nullptr);
}

void Conversation::Interact(ActionList* actionList, ActionConversation* actionConversation) {
    overrideActiveList.reset();
    if (actionList) {
        // Dropped only when a list makes the call. An option that returns here calls without one,
        // and the continuation recorded by the first call must last until the conversation ends.
        onFinishActiveList.reset();
        int index = actionList->IndexOf(actionConversation);
        if (index >= 0 && actionConversation) {
            if (!actionConversation->overrideOptions) {
                RecordContinuation(*actionList, *actionConversation, index);
            } else {
                // The list ends as the action returns, and runs again from the action once an option is
                // chosen, so that the action itself branches on the choice; that run resets the list.
                overrideActiveList = RecordOf(*actionList, index);
            }
        }
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnStartConversation(this);
    }
    // A timer from an earlier offer of this same conversation would pass RunDefault's check for
    // the active conversation and cut the new offer short.
    CancelInvoke("RunDefault");

    PlayerInput* input = KickStarter::playerInput();
    int count = GetCount();
    // A sole option is run on the spot, without the conversation becoming active and without the
    // dialog's delay. `autoPlaying` holds the IDs whose run is still on the call stack: if option
    // 4 leads straight back here and is again the only one, the inner call finds 4 listed and
    // offers it as an ordinary choice.
    if (count == 1 && autoPlay) {
        int index = SlotToIndex(0, false);
        int id = options[static_cast<size_t>(index)].ID;
        if (std::find(autoPlaying.begin(), autoPlaying.end(), id) == autoPlaying.end()) {
            autoPlaying.push_back(id);
            RunOption(options[static_cast<size_t>(index)]);
            autoPlaying.erase(std::find(autoPlaying.begin(), autoPlaying.end(), id));
            return;
        }
        // The option led straight back here: playing it again would never end.
    }
    // With nothing to offer, the conversation does not become active and no timer starts.
    if (count == 0) {
        if (input) {
            input->EndConversation();
        }
        return;
    }
    if (input) {
        input->activeConversation = this;
    }
    if (isTimed) {
        // GetTimeRemaining measures from this moment, so it is set together with the timer.
        startTime = static_cast<float>(Platform::Runtime::Current().time.time);
        Invoke("RunDefault", timer);
    }
}

// Works out where the calling list would go after its action, from the action's first ending, and
// keeps that for OnEndConversation. Nothing is recorded for an action that does not wait, or when
// gameplay goes on during conversations.
void Conversation::RecordContinuation(ActionList& actionList, ActionConversation& actionConversation,
                                      int index) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!actionConversation.willWait || (settings && settings->allowGameplayDuringConversations) ||
        actionConversation.endings.empty()) {
        return;
    }
    const ActionEnd& ending = actionConversation.endings.front();
    switch (ending.resultAction) {
    case ResultAction::RunCutscene:
        // A linked asset comes before a linked scene list, and either starts from its first
        // action.
        if (ActionListAsset* asset = ending.linkedAsset.Get()) {
            onFinishActiveList = RecordOf(*asset, 0);
        } else if (ActionList* linked = ending.linkedCutscene.Get()) {
            onFinishActiveList = RecordOf(*linked, 0);
        }
        break;
    case ResultAction::Skip:
        onFinishActiveList = RecordOf(actionList, ending.skipAction);
        break;
    case ResultAction::Continue:
        // In a list of five actions, the action at index 3 records 4; the one at index 4 has
        // nothing after it and records nothing.
        if (index + 1 < static_cast<int>(actionList.Actions().size())) {
            onFinishActiveList = RecordOf(actionList, index + 1);
        }
        break;
    case ResultAction::Stop:
        break;
    }
}

// Gives up the active place without raising the end event. A choice is not yet the end, and the
// event would start the recorded continuation before the chosen option had run.
void Conversation::ClearActiveConversation() {
    PlayerInput* input = KickStarter::playerInput();
    if (input && input->activeConversation.Get() == this) {
        input->activeConversation.Reset();
    }
}

// Does nothing unless this is the active conversation, so a call during the delay after a choice
// has no effect. Otherwise the end event it raises also sets off the recorded continuation.
void Conversation::TurnOff() {
    PlayerInput* input = KickStarter::playerInput();
    if (!input || input->activeConversation.Get() != this) {
        return;
    }
    CancelInvoke("RunDefault");
    // Cleared before the event, so that a conversation its listeners open stays open.
    input->activeConversation.Reset();
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnEndConversation(this);
    }
}

bool Conversation::IsActive(bool includeResponses) const {
    PlayerInput* input = KickStarter::playerInput();
    // The pending reference covers the delay between a choice and its run, when the conversation
    // is no longer the active one.
    if (input &&
        (input->activeConversation.Get() == this || input->pendingOptionConversation.Get() == this)) {
        return true;
    }
    if (!includeResponses) {
        return false;
    }
    ActionListAssetManager* assets = ActionListAssetManager::Instance();
    // Looks at the list of each option, not just the chosen one, so a list that was started by
    // other means counts as a response too.
    for (const ButtonDialog& option : options) {
        bool running =
            interactionSource == InteractionSource::AssetFile
                ? option.assetFile && assets && assets->IsListRunning(option.assetFile.Get())
                : option.dialogueOption && ActionListManager::IsListRunning(option.dialogueOption.Get());
        if (running) {
            return true;
        }
    }
    return false;
}

// ---- Choosing ---------------------------------------------------------------------------------------------

int Conversation::SlotToIndex(int slot, bool force) const {
    if (slot < 0) {
        return -1;
    }
    // Slots count only the options that can show, unless forced. With the first of three options
    // hidden, slot 1 is index 2; forced, slot 1 is index 1.
    int seen = 0;
    for (size_t i = 0; i < options.size(); ++i) {
        if (force || options[i].CanShow()) {
            if (seen == slot) {
                return static_cast<int>(i);
            }
            seen++;
        }
    }
    return -1;
}

void Conversation::RunOption(int slot, bool force) {
    int index = SlotToIndex(slot, force);
    if (index < 0) {
        return;
    }
    // Only a found option ends the timer: a click on an empty slot leaves the conversation timed.
    CancelInvoke("RunDefault");
    RunOptionAtIndex(index);
}

// Takes the first option with the ID that is on. The link to an inventory item is not checked
// here, unlike in a choice by slot.
void Conversation::RunOptionWithID(int id, bool force) {
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i].ID == id && (force || options[i].isOn)) {
            CancelInvoke("RunDefault");
            RunOptionAtIndex(static_cast<int>(i));
            return;
        }
    }
}

void Conversation::RunOptionAtIndex(int index) {
    // Cleared first, so that a conversation the option opens at once stays open.
    ClearActiveConversation();
    // Custom scripts, and options on an inactive object, run at once; the rest go through the
    // delay. The ID goes along with the index so that the routine can find the option again
    // afterwards.
    if (Owner().ActiveInHierarchy() && interactionSource != InteractionSource::CustomScript) {
        StartRoutine(RunOptionCo(index, options[static_cast<size_t>(index)].ID));
    } else {
        RunOption(options[static_cast<size_t>(index)]);
    }
}

Platform::Task<> Conversation::RunOptionCo(int index, int optionID) {
    PlayerInput* input = KickStarter::playerInput();
    if (input) {
        // Lets IsActive keep answering true during the delay.
        input->pendingOptionConversation = this;
    }
    Dialog* dialog = KickStarter::dialog();
    co_await Platform::Seconds(dialog ? dialog->conversationDelay : 0.0f);
    // The options may have changed during the delay: the option is still the one at its place when that
    // one has its ID (options written without IDs all share one), else the one with its ID.
    ButtonDialog* option = nullptr;
    // Say the options have IDs 5, 6, 7 and index 1 was chosen. If the first is removed during the
    // delay, index 1 now holds 7, and the search finds 6 at index 0. If 6 itself is gone, nothing
    // runs.
    if (index < static_cast<int>(options.size()) && options[static_cast<size_t>(index)].ID == optionID) {
        option = &options[static_cast<size_t>(index)];
    } else if (auto found =
                   std::find_if(options.begin(), options.end(),
                                [optionID](const ButtonDialog& each) { return each.ID == optionID; });
               found != options.end()) {
        option = &*found;
    }
    if (option) {
        RunOption(*option);
    }
    // Fetched again, since the wait and the option's run may have changed it. The reference is
    // reset only while it still names this conversation, so that another's pending choice is kept.
    input = KickStarter::playerInput();
    if (input && input->pendingOptionConversation.Get() == this) {
        input->pendingOptionConversation.Reset();
    }
}

// Tries the ways to answer a choice in order and stops at the first that applies: the recorded
// override, the custom script, then the asset or scene list. If none does, the conversation ends
// here. An option that is not an element of `options` does not use the override.
void Conversation::RunOption(ButtonDialog& chosen) {
    // Lists run synchronously and may change the options: the option is read before anything runs.
    int optionID = chosen.ID;
    int index = static_cast<int>(&chosen - options.data());
    bool belongsHere = index >= 0 && index < static_cast<int>(options.size());
    if (chosen.autoTurnOff) {
        // Switched off before anything runs, so that a list which returns here no longer finds
        // this option on offer.
        chosen.isOn = false;
    }
    ButtonDialog option = chosen;
    option.hasBeenChosen = true;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnClickConversation(this, optionID);
    }
    // Marked after the event, whose listeners see whether the option had been chosen before.
    if (!belongsHere) {
        chosen.hasBeenChosen = true;
    } else if (index < static_cast<int>(options.size()) &&
               options[static_cast<size_t>(index)].ID == optionID) {
        options[static_cast<size_t>(index)].hasBeenChosen = true;
    }
    if (belongsHere && overrideActiveList) {
        // Must be set before the list resumes, because the action that runs again branches on it.
        lastOption = index;
        // Taken first: the resumed list may start this conversation again and record a new override.
        std::shared_ptr<ActiveList> record = std::move(overrideActiveList);
        overrideActiveList.reset();
        RunRecord(*record);
        return;
    }
    // Only the override path leaves a choice to be read; the index of an earlier one must not
    // linger.
    lastOption = -1;

    if (interactionSource == InteractionSource::CustomScript) {
        if (Platform::SceneObject* receiver = option.customScriptObject.Get();
            receiver && !option.customScriptFunction.empty()) {
            receiver->SendMessage(option.customScriptFunction);
        }
        return;
    }
    Conversation* next = nullptr;
    // Stop leaves `next` null, so the list that runs has no conversation to go on to.
    switch (option.conversationAction) {
    case ConversationAction::ReturnToConversation:
        next = this;
        break;
    case ConversationAction::Stop:
        break;
    case ConversationAction::RunOtherConversation:
        next = option.newConversation.Get();
        break;
    }
    if (interactionSource == InteractionSource::AssetFile && option.assetFile) {
        VundGame::RunActionListAsset(option.assetFile.Get(), next);
        return;
    }
    if (interactionSource == InteractionSource::InScene && option.dialogueOption) {
        DialogueOption* list = option.dialogueOption.Get();
        // Written even when null, or the list would still hold the target of an earlier run.
        list->conversation = next;
        list->Interact();
        return;
    }
    // Reached when the option has no list of the kind the interaction source calls for. The end
    // event comes before `next`, so a recorded continuation is started ahead of the next
    // conversation.
    TovelDebug::Log("No DialogueOption object found on Conversation '" + Owner().name + "'", &Owner());
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnEndConversation(this);
    }
    if (next) {
        next->Interact();
    }
}

void Conversation::RunDefault() {
    PlayerInput* input = KickStarter::playerInput();
    // A timer left over from an ended offer must not close another conversation.
    if (!input || !input->IsInConversation() || input->activeConversation.Get() != this) {
        return;
    }
    if (defaultOption >= 0 && defaultOption < static_cast<int>(options.size())) {
        // Forced, so that every option counts as a slot and the slot equals the index: a default
        // of 2 runs options[2] even if it is hidden or switched off.
        RunOption(defaultOption, true);
    } else {
        TurnOff();
    }
}

// A fraction of the timer, not seconds: with a timer of 8 started at 100, the result at 106 is
// 0.25. It is not clamped, so it falls below zero once the time has passed. A zero timer returns
// early to avoid the division.
float Conversation::GetTimeRemaining() const {
    if (timer == 0.0f) {
        return 0.0f;
    }
    float now = static_cast<float>(Platform::Runtime::Current().time.time);
    return (startTime + timer - now) / timer;
}

// ---- Events -----------------------------------------------------------------------------------------------

void Conversation::OnEndActionList(ActionList* actionList, ActionListAsset* asset, bool) {
    // While an override is waiting, the calling list decides what follows the choice, so the end
    // of a list does not end the conversation.
    if (overrideActiveList) {
        return;
    }
    // An option that returns here normally keeps the conversation going. If none is left enabled,
    // as after a sole option that turned itself off, there is nothing to return to, and the end of
    // its list ends the conversation too.
    bool anyOn = GetNumEnabledOptions() > 0;
    for (const ButtonDialog& option : options) {
        // The null checks matter: an option without a list would otherwise match an event that
        // carries none.
        bool isItsList = interactionSource == InteractionSource::AssetFile
                             ? asset && option.assetFile.Get() == asset
                             : actionList && option.dialogueOption.Get() == actionList;
        if (isItsList && (option.conversationAction != ConversationAction::ReturnToConversation || !anyOn)) {
            if (EventManager* events = KickStarter::eventManager()) {
                events->Call_OnEndConversation(this);
            }
            return;
        }
    }
}

void Conversation::OnEndConversation(Conversation* conversation) {
    // The event arrives for other conversations as well, and only this one's own end may use up
    // the record.
    if (conversation != this || !onFinishActiveList) {
        return;
    }
    // Taken first: the continuation may start this conversation again and record a new one.
    std::shared_ptr<ActiveList> record = std::move(onFinishActiveList);
    onFinishActiveList.reset();
    RunRecord(*record);
}

void Conversation::OnFinishLoading() {
    // A continuation recorded before the load belongs to the state left behind; if kept, it would
    // run the next time this conversation ends.
    onFinishActiveList.reset();
}

// These subscriptions carry the flow after a choice: without them the end of an option's list
// would not end the conversation, nor would its end start the continuation.
void Conversation::OnEnable() {
    EventManager::OnEndActionList->Subscribe(this, &Conversation::OnEndActionList);
    EventManager::OnEndConversation->Subscribe(this, &Conversation::OnEndConversation);
    EventManager::OnFinishLoading->Subscribe(this, &Conversation::OnFinishLoading);
}

void Conversation::OnDisable() {
    EventManager::OnEndActionList->Unsubscribe(this, &Conversation::OnEndActionList);
    EventManager::OnEndConversation->Unsubscribe(this, &Conversation::OnEndConversation);
    EventManager::OnFinishLoading->Unsubscribe(this, &Conversation::OnFinishLoading);
}

void Conversation::OnFirstFrame() {
    InventoryManager* inventory = KickStarter::inventoryManager();
    for (ButtonDialog& option : options) {
        // Comes before the texture check, so that an icon moved over from the old field counts as
        // the option's own and is not replaced by the item's picture.
        option.Upgrade();
        if (!option.linkToInventory || option.cursorIcon.texture || !inventory) {
            continue;
        }
        // An item the inventory does not know gives the option no icon.
        if (InvItem* item = inventory->GetItem(option.linkedInventoryID)) {
            option.cursorIcon.texture = Platform::Cast<Platform::TextureAsset>(item->tex.Get());
        }
    }
}

} // namespace Tovel
