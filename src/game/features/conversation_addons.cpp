/*
 * Ties the conversation menu to global variables and to components on the conversation that is
 * open. When the menu's canvas is enabled, the controller sets the slot locks, then the icons,
 * then the add-ons; when it is disabled, it hides the icons and starts a task that removes the
 * add-ons one by one, which a quick reopening can cancel. The other components listen to
 * conversation and menu events while enabled, and mostly work by clearing `hasBeenChosen` on
 * options. Where a mark is cleared with the menu already up, the menu is recalculated.
 */
#include "game/features/conversation_addons.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_variables.h"
#include "game/features/conversation_event.h"
#include "interface/conversation.h"
#include "interface/dialog.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_dialog_list.h"
#include "platform/base/log.h"
#include "platform/render/render_assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;

void OptionSlot::Describe(Type<OptionSlot>& type) {
    FIELDS(type, buttonImage, buttonComponent, buttonText, disabledButtonObj, targetVariableId, buttonIcon);
}

void IconInfo::Describe(Type<IconInfo>& type) {
    FIELDS(type, scale, icon);
}

void ConversationIconsContainer::Describe(Type<ConversationIconsContainer>& type) {
    FIELDS(type, icons);
}
DEFINE_TYPE(ConversationIconsContainer)

void ConversationAdditiveTemplateContainer::Describe(Type<ConversationAdditiveTemplateContainer>& type) {
    FIELDS(type, addiveEvents);
}
DEFINE_TYPE(ConversationAdditiveTemplateContainer)

void ConversationButtonInteractableController::Describe(
    Type<ConversationButtonInteractableController>& type) {
    FIELDS(type, slots);
}
DEFINE_TYPE(ConversationButtonInteractableController)

namespace {

template <class T>
void Enable(const Ref<T>& component, bool enabled) {
    if (component) {
        component->SetEnabled(enabled);
    }
}

// Switches the icon's object, while the slot lock switches the image component on it; the icon
// shows only with both on.
void ShowIcon(const OptionSlot& slot, bool shown) {
    if (slot.buttonIcon) {
        slot.buttonIcon->Owner().SetActive(shown);
    }
}

} // namespace

void ConversationButtonInteractableController::OnEnable() {
    Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
    Tovel::Conversation* conversation = input ? input->activeConversation.Get() : nullptr;
    // The locks come first because `SetIcons` reads whether each button image is enabled. A slot
    // without its variable ends the opening here, with no icons set and no add-ons created.
    if (!SetButtonInteractables()) {
        return;
    }
    SetIcons(conversation);
    AddTemplates(conversation);
}

void ConversationButtonInteractableController::OnDisable() {
    ResetIcons();
    // Removal can wait on an add-on, so it runs as a task that may outlast this call and still be
    // going when the menu opens again.
    StartTask(DestroyChildren());
}

bool ConversationButtonInteractableController::SetButtonInteractables() {
    for (const OptionSlot& slot : slots) {
        Tovel::GVar* variable = Tovel::GlobalVariables::GetVariable(slot.targetVariableId, false);
        if (!variable) {
            Log::Error(
                "ConversationButtonInteractableController on '{}': no global variable {} unlocks a slot.",
                Owner().name, slot.targetVariableId);
            // The slots before this one have already been set and stay so; this one and those
            // after it keep the state they had.
            return false;
        }
        bool unlocked = variable->BooleanValue();
        Enable(slot.buttonImage, unlocked);
        Enable(slot.buttonComponent, unlocked);
        Enable(slot.buttonText, unlocked);
        Enable(slot.buttonIcon, unlocked);
        if (slot.disabledButtonObj) {
            slot.disabledButtonObj->SetActive(!unlocked);
        }
    }
    return true;
}

void ConversationButtonInteractableController::ResetIcons() {
    for (const OptionSlot& slot : slots) {
        ShowIcon(slot, false);
    }
}

void ConversationButtonInteractableController::SetIcons(Tovel::Conversation* conv) {
    ResetIcons();
    auto* container = conv ? conv->GetComponent<ConversationIconsContainer>() : nullptr;
    if (!container) {
        return;
    }
    std::vector<int> ids = conv->GetIDArray();
    // Two counters run side by side: with three options and the second hidden, the first option
    // puts icon 0 in slot 0 and the third puts icon 2 in slot 1.
    size_t slot = 0;
    // Position `a` counts hidden options too, since the icons are listed by option; the slots count only
    // the options shown.
    for (size_t a = 0; a < ids.size() && a < container->icons.size() && slot < slots.size(); a++) {
        if (!conv->OptionWithIDIsActive(ids[a])) {
            continue;
        }
        const OptionSlot& target = slots[slot];
        const IconInfo& info = container->icons[a];
        // Counted up before the checks below, so that a shown option uses up its slot even when
        // that slot is locked or the option has no icon. Otherwise the later icons would stand
        // beside the wrong rows.
        slot++;
        if (!target.buttonImage || !target.buttonImage->Enabled() || !target.buttonIcon || !info.icon) {
            continue;
        }
        ShowIcon(target, true);
        target.buttonIcon->sprite = info.icon;
        if (RectTransform* rect = target.buttonIcon->GetRectTransform()) {
            Rect pixels = info.icon->PixelRect();
            // A picture of 100 by 80 pixels at a scale of 0.5 gives a size of 50 by 40.
            rect->sizeDelta = Vector2(pixels.width, pixels.height) * info.scale;
        }
    }
}

void ConversationButtonInteractableController::DropDeadEvents() {
    std::erase_if(events, [](const Ref<ConversationEvent>& event) {
        return !event || event->Owner().DestroyRequested();
    });
}

void ConversationButtonInteractableController::AddTemplates(Tovel::Conversation* conv) {
    auto* container = conv ? conv->GetComponent<ConversationAdditiveTemplateContainer>() : nullptr;
    if (!container) {
        return;
    }
    DropDeadEvents();
    for (const Ref<ConversationEvent>& addOn : container->addiveEvents) {
        if (!addOn) {
            continue;
        }
        // Add-ons are matched by event ID. One that is already closing does not count as live, so
        // a new instance is made while the old one finishes going.
        auto live = std::find_if(events.begin(), events.end(), [&](const Ref<ConversationEvent>& event) {
            return event && !event->IsClosing() && event->EventID() == addOn->EventID();
        });
        if (live != events.end()) {
            // The add-on of the last opening stays: its pending removal ends without destroying it.
            (*live)->CancelRemove();
            continue;
        }
        SceneObject& instance = Instantiate(addOn->Owner());
        events.emplace_back(instance.GetComponent<ConversationEvent>());
    }
}

Task<> ConversationButtonInteractableController::DestroyChildren() {
    // The component may be destroyed while the task waits. The loops therefore use only the local
    // copy, and `self` is checked before `events` is touched again.
    Ref<ConversationButtonInteractableController> self = this;
    // A copy: a reopening adds to `events` while this pass waits. Every flag is cleared once, here, so
    // that a cancel that comes in during the pass is kept for the add-ons not reached yet.
    std::vector<Ref<ConversationEvent>> pass = events;
    for (const Ref<ConversationEvent>& event : pass) {
        if (event) {
            event->cancelRemove = false;
        }
    }
    for (const Ref<ConversationEvent>& event : pass) {
        // Looked at only when its turn comes: if the menu reopens while the first add-on is being
        // removed, the second has been marked by then and is passed over.
        if (!event || event->cancelRemove) {
            continue;
        }
        co_await event->RemoveUnlessCancelled();
    }
    if (self) {
        DropDeadEvents();
    }
}

void CurrentOptionMark::Describe(Type<CurrentOptionMark>& type) {
    FIELDS(type, variableID, optionIDOffset);
}
DEFINE_TYPE(CurrentOptionMark)

void CurrentOptionMark::OnEnable() {
    Tovel::EventManager::OnMenuTurnOn->Subscribe(this, &CurrentOptionMark::OnMenuTurnOn);
}

void CurrentOptionMark::OnDisable() {
    Tovel::EventManager::OnMenuTurnOn->Unsubscribe(this, &CurrentOptionMark::OnMenuTurnOn);
}

// Counts only the options that can show, to match the menu's rows. With a value of 3 and an offset
// of 1 the current ID is 4; if the shown options are 2, 4 and 5, the result is 1. A current option
// that is hidden gives -1.
int CurrentOptionMark::CurrentSlot() const {
    auto* conversation = GetComponent<Tovel::Conversation>();
    if (!conversation) {
        return -1;
    }
    int current = Tovel::GlobalVariables::GetIntegerValue(variableID) + optionIDOffset;
    int slot = 0;
    for (const Tovel::ButtonDialog& option : conversation->options) {
        if (!option.CanShow()) {
            continue;
        }
        if (option.ID == current) {
            return slot;
        }
        ++slot;
    }
    return -1;
}

void CurrentOptionMark::OnMenuTurnOn(Tovel::Menu* menu, bool) {
    Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
    auto* conversation = GetComponent<Tovel::Conversation>();
    if (!menu || !input || !conversation || input->activeConversation.Get() != conversation) {
        return;
    }
    // The marks of hidden options are cleared too. The menu is recalculated only when a mark was
    // really set, and before the selection is given, so that the selection is made on the updated
    // menu.
    bool forgot = false;
    for (Tovel::ButtonDialog& option : conversation->options) {
        forgot = forgot || option.hasBeenChosen;
        option.hasBeenChosen = false;
    }
    if (forgot) {
        menu->Recalculate();
    }
    SelectCurrent(*menu);
}

void CurrentOptionMark::SelectCurrent(Tovel::Menu& menu) {
    int slot = CurrentSlot();
    if (slot < 0) {
        return;
    }
    // The menu that lists this conversation's options is the one with a dialogue list.
    for (const std::unique_ptr<Tovel::MenuElement>& element : menu.elements) {
        if (dynamic_cast<Tovel::MenuDialogList*>(element.get()) && element->IsVisible()) {
            // Kept only once a visible list is found, so that `OnLateUpdate` gives the selection
            // back in this menu and not in another that happened to turn on.
            shownIn = &menu;
            menu.Select(element.get(), slot);
            return;
        }
    }
}

void CurrentOptionMark::OnLateUpdate() {
    // A press on nothing that can be selected, such as the question, lets go of the selection.
    Tovel::Menu* menu = shownIn.Get();
    Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    Platform::EventSystem* events = Platform::EventSystem::Current();
    // `shownIn` outlives the closing of the options, so the game state, the active conversation
    // and the menu are checked again each frame. A selection that exists is left alone, which lets
    // keys move to another row; only an empty one is filled.
    if (!menu || !input || !state || !events || state->gameState() != Tovel::GameState::DialogOptions ||
        input->activeConversation.Get() != GetComponent<Tovel::Conversation>() || !menu->IsEnabled() ||
        menu->IsFadingOut() || events->CurrentSelected() != nullptr) {
        return;
    }
    SelectCurrent(*menu);
}

void EndHoldOnConversation::Describe(Type<EndHoldOnConversation>&) {}
DEFINE_TYPE(EndHoldOnConversation)

void EndHoldOnConversation::OnEnable() {
    Tovel::EventManager::OnClickConversation->Subscribe(this, &EndHoldOnConversation::OnClickConversation);
}

void EndHoldOnConversation::OnDisable() {
    Tovel::EventManager::OnClickConversation->Unsubscribe(this, &EndHoldOnConversation::OnClickConversation);
}

// Both arguments are ignored: a pick in any conversation ends the speech, not only one on this
// object.
void EndHoldOnConversation::OnClickConversation(Tovel::Conversation*, int) {
    if (Tovel::Dialog* dialog = Tovel::KickStarter::dialog()) {
        dialog->KillDialog(true, false, Tovel::SpeechMenuLimit::All, Tovel::SpeechMenuType::All, "");
    }
}

void FreshWayOut::Describe(Type<FreshWayOut>&) {}
DEFINE_TYPE(FreshWayOut)

void FreshWayOut::OnEnable() {
    Tovel::EventManager::OnEndConversation->Subscribe(this, &FreshWayOut::OnEndConversation);
}

void FreshWayOut::OnDisable() {
    Tovel::EventManager::OnEndConversation->Unsubscribe(this, &FreshWayOut::OnEndConversation);
}

// Runs for whichever conversation ends. Only options whose action is `Stop` lose their mark; the
// questions keep theirs.
void FreshWayOut::OnEndConversation(Tovel::Conversation* conversation) {
    if (!conversation) {
        return;
    }
    for (Tovel::ButtonDialog& option : conversation->options) {
        if (option.conversationAction == Tovel::ConversationAction::Stop) {
            option.hasBeenChosen = false;
        }
    }
}

void AnswerFollows::Describe(Type<AnswerFollows>& type) {
    FIELDS(type, optionID, answerVariableID, heardVariableID);
}
DEFINE_TYPE(AnswerFollows)

void AnswerFollows::OnEnable() {
    Tovel::EventManager::OnClickConversation->Subscribe(this, &AnswerFollows::OnClickConversation);
    Tovel::EventManager::OnMenuTurnOn->Subscribe(this, &AnswerFollows::OnMenuTurnOn);
}

void AnswerFollows::OnDisable() {
    Tovel::EventManager::OnClickConversation->Unsubscribe(this, &AnswerFollows::OnClickConversation);
    Tovel::EventManager::OnMenuTurnOn->Unsubscribe(this, &AnswerFollows::OnMenuTurnOn);
}

// Copies the answer as it stands at the click. If the story later moves `answerVariableID` from 1
// to 2, the heard value stays 1, and that difference is what `OnMenuTurnOn` looks for.
void AnswerFollows::OnClickConversation(Tovel::Conversation* conversation, int clickedID) {
    if (conversation == GetComponent<Tovel::Conversation>() && clickedID == optionID) {
        Tovel::GlobalVariables::SetIntegerValue(heardVariableID,
                                                Tovel::GlobalVariables::GetIntegerValue(answerVariableID));
    }
}

void AnswerFollows::OnMenuTurnOn(Tovel::Menu* menu, bool) {
    Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
    auto* conversation = GetComponent<Tovel::Conversation>();
    if (!menu || !input || !conversation || input->activeConversation.Get() != conversation) {
        return;
    }
    Tovel::ButtonDialog* question = conversation->GetOptionWithID(optionID);
    // A question not yet chosen needs nothing, even when the two values differ. Once the mark is
    // cleared, later openings skip this step until the question is chosen again, which also makes
    // the values equal.
    if (question && question->hasBeenChosen &&
        Tovel::GlobalVariables::GetIntegerValue(heardVariableID) !=
            Tovel::GlobalVariables::GetIntegerValue(answerVariableID)) {
        question->hasBeenChosen = false;
        menu->Recalculate();
    }
}

} // namespace Quorrin
