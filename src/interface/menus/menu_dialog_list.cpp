/*
 * Shows a conversation's options as slots and runs the one that is clicked. OnMenuTurnOn fixes the
 * linked conversation and notes the last press before opening. RecalculateSize then copies the
 * options in view into optionReferences, from which labels, icons and colours are shown. In a
 * list, slot and option differ by offset, so the sizes must be worked out again after offset
 * changes. ProcessClick refuses clicks outside the dialogue options state, on a conversation no
 * longer current, or by touches meant for the line before.
 */
#include "interface/menus/menu_dialog_list.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/conversation.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "platform/ui/selectable.h"

#include <algorithm>
#include <optional>

namespace Tovel {

void MenuDialogList::Describe(Platform::Type<MenuDialogList>& type) {
    FIELDS(type, alreadyChosenFontColour, alreadyChosenFontHighlightedColour, displayType, maxSlots,
           elementSlotMapping, optionToShow, markAlreadyChosen, indexPrefixDisplay, resetOffsetWhenRestart,
           limitMaxScroll, uiHideStyle, uiSlots);
}
DEFINE_TYPE(MenuDialogList)

MenuDialogList::~MenuDialogList() = default;

MenuDialogList::MenuDialogList() {
    title = "DialogList";
    isClickable = true;
    // There are no slots until RecalculateSize has found options to fill them.
    numSlots = 0;
}

std::unique_ptr<MenuElement> MenuDialogList::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    auto copy = std::make_unique<MenuDialogList>();
    copy->CopyFrom(*this);
    copy->displayType = displayType;
    copy->maxSlots = maxSlots;
    copy->elementSlotMapping = elementSlotMapping;
    copy->optionToShow = optionToShow;
    copy->markAlreadyChosen = markAlreadyChosen;
    copy->alreadyChosenFontColour = alreadyChosenFontColour;
    copy->alreadyChosenFontHighlightedColour = alreadyChosenFontHighlightedColour;
    copy->indexPrefixDisplay = indexPrefixDisplay;
    copy->resetOffsetWhenRestart = resetOffsetWhenRestart;
    copy->limitMaxScroll = limitMaxScroll;
    copy->uiHideStyle = uiHideStyle;
    // Only the button IDs go across. The copy's links start as null, so that it finds its own
    // controls in LoadCanvasUI and does not drive those of the original.
    if (!ignoreCanvasFields) {
        for (const UISlot& slot : uiSlots) {
            copy->uiSlots.push_back({slot.uiButtonID, nullptr, nullptr});
        }
    }
    return copy;
}

// An override set through OverrideConversation wins over the player's active conversation. With
// neither, the result is null and the list is empty.
Conversation* MenuDialogList::CurrentConversation() const {
    if (Conversation* chosen = overrideConversation.Get()) {
        return chosen;
    }
    PlayerInput* input = KickStarter::playerInput();
    return input ? input->activeConversation.Get() : nullptr;
}

void MenuDialogList::OverrideConversation(Conversation* conversation) {
    overrideConversation = conversation;
}

// Links the conversation for as long as the menu stays on: a later change of the current one is
// not taken up here, and ProcessClick compares the two.
void MenuDialogList::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    Conversation* previous = linkedConversation.Get();
    linkedConversation = CurrentConversation();
    if (Conversation* conversation = linkedConversation.Get()) {
        conversation->SetLinkedDialogList(this);
    }
    // A different conversation starts at its first option. The same one keeps its scroll position
    // unless resetOffsetWhenRestart is set.
    if (previous != linkedConversation.Get() || resetOffsetWhenRestart) {
        offset = 0;
    }
    if (elementSlotMapping == ElementSlotMapping::List) {
        // The conversation may have fewer options than when the list was last scrolled. With 10
        // options and 4 slots an offset of 8 becomes 6; with 3 options the inner max gives 0, so
        // clamp's upper bound never falls below its lower one.
        offset = std::clamp(offset, 0, std::max(0, OptionCount() - maxSlots));
    }
    PlayerInput* input = KickStarter::playerInput();
    // Notes when and where the last press before opening landed, for TappedOnThrough. A time of -1
    // means there is none to compare with.
    pressedBefore = input ? input->PressedAt() : -1.0;
    pressedBeforeAt = input ? input->PressedPosition() : Platform::Vector2{0.0f};
}

void MenuDialogList::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    for (int i = 0; i < static_cast<int>(uiSlots.size()); i++) {
        uiSlots[i].LinkUIElements(canvas);
        if (addEventListeners) {
            // The index given to the click is the slot's place in uiSlots, not the option's;
            // ProcessClick adds the offset.
            ConnectClick(uiSlots[i].uiButton.Get(), menu, i);
        }
    }
}

int MenuDialogList::OptionCount() const {
    Conversation* conversation = linkedConversation.Get();
    return conversation ? conversation->GetCount() : 0;
}

// Takes a fresh copy of the options to be shown and sets numSlots from it. Labels, icons and
// chosen marks come from this copy, so a change in the conversation shows only after the next
// call.
void MenuDialogList::RecalculateSize(MenuSource source) {
    optionReferences.clear();
    Conversation* conversation = linkedConversation.Get();
    if (!conversation) {
        numSlots = 0;
    } else if (elementSlotMapping == ElementSlotMapping::FixedSlotIndex) {
        // optionToShow counts from 1 here, so 1 means index 0. A number outside the conversation
        // leaves the list empty.
        int index = optionToShow - 1;
        if (index >= 0 && index < conversation->GetCount()) {
            optionReferences.push_back(ReferenceTo(*conversation, index));
        }
    } else if (elementSlotMapping == ElementSlotMapping::FixedOptionID) {
        // Here optionToShow is an option's ID, not its position, and the first option with that ID
        // is taken.
        for (int index = 0; index < conversation->GetCount(); index++) {
            if (conversation->GetOptionID(index) == optionToShow) {
                optionReferences.push_back(ReferenceTo(*conversation, index));
                break;
            }
        }
    } else {
        int count = conversation->GetCount();
        // Stops at the end of the options or of the slots, whichever comes first. With 6 options,
        // an offset of 4 and 3 slots, it takes indices 4 and 5, and numSlots becomes 2.
        for (int index = offset; index < count && index < offset + maxSlots; index++) {
            optionReferences.push_back(ReferenceTo(*conversation, index));
        }
    }
    numSlots = static_cast<int>(optionReferences.size());
    LimitUISlotVisibility(uiSlots, numSlots, IsVisible(), uiHideStyle);
    MenuElement::RecalculateSize(source);
}

// The number prefix is made part of the label here, so GetLabel and AutoSize see it too. The icon
// stays null when the option has none.
DialogueOptionReference MenuDialogList::ReferenceTo(const Conversation& conversation, int index) const {
    DialogueOptionReference reference{AddIndexNumber(conversation.GetOptionName(index), index),
                                      conversation.OptionHasBeenChosen(index), nullptr};
    if (const CursorIconBase* icon = conversation.GetOptionIcon(index)) {
        reference.icon = icon->texture;
    }
    return reference;
}

// Shows the option's picture through a sprite that this list owns, one for each slot, made on
// first use and then given new textures. The slot must lie within uiSlots; PreDisplay checks that
// before calling.
void MenuDialogList::ShowIcon(int slot) {
    Platform::UiImage* image = uiSlots[static_cast<size_t>(slot)].uiImage.Get();
    if (!image) {
        return;
    }
    // The sprites sit behind unique_ptr, so growing the vector does not move those that images
    // already point to.
    if (iconSprites.size() < uiSlots.size()) {
        iconSprites.resize(uiSlots.size());
    }
    std::unique_ptr<Platform::Sprite>& sprite = iconSprites[static_cast<size_t>(slot)];
    if (!sprite) {
        sprite = std::make_unique<Platform::Sprite>();
        sprite->name = title + " icon " + std::to_string(slot);
    }
    Platform::TextureAsset* picture = slot < static_cast<int>(optionReferences.size())
                                          ? optionReferences[static_cast<size_t>(slot)].icon.Get()
                                          : nullptr;
    sprite->texture = picture;
    // With no picture the image loses its sprite and is switched off, so a reused slot does not
    // keep the icon of an earlier option.
    image->sprite = picture ? sprite.get() : nullptr;
    image->Owner().SetActive(picture != nullptr);
}

std::string MenuDialogList::AddIndexNumber(const std::string& label, int index) const {
    switch (indexPrefixDisplay) {
    case IndexPrefixDisplay::GlobalOrder:
        return std::to_string(index + 1) + ". " + label;
    case IndexPrefixDisplay::DisplayOrder:
        // For the option at index 5 with an offset of 4, DisplayOrder gives "2. " and GlobalOrder
        // gives "6. ".
        return std::to_string(index - offset + 1) + ". " + label;
    case IndexPrefixDisplay::None:
        break;
    }
    return label;
}

std::string MenuDialogList::GetLabel(int slot, int languageNumber) {
    (void)languageNumber;
    if (slot < 0 || slot >= static_cast<int>(optionReferences.size())) {
        return {};
    }
    return optionReferences[slot].label;
}

void MenuDialogList::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    // The slot is checked against the linked controls, not the options: a control with no option
    // still gets an empty text and no icon.
    if (slot < 0 || slot >= static_cast<int>(uiSlots.size())) {
        return;
    }
    if (displayType != ConversationDisplayType::TextOnly) {
        ShowIcon(slot);
    }
    UISlot& shown = uiSlots[slot];
    shown.SetText(displayType == ConversationDisplayType::IconOnly ? std::string()
                                                                   : GetLabel(slot, languageNumber));
    Platform::UiText* text = shown.uiText.Get();
    if (!text) {
        return;
    }
    // The colours set on the controls are read for all slots at once, before the line below
    // changes one. Read later, a slot already marked as chosen would pass its marked colour off as
    // its own.
    if (authoredColours.size() != uiSlots.size()) {
        authoredColours.clear();
        for (UISlot& each : uiSlots) {
            authoredColours.push_back(each.uiText ? each.uiText->color : Platform::Color::White());
        }
    }
    bool chosen = slot < static_cast<int>(optionReferences.size()) && optionReferences[slot].chosen;
    text->color = markAlreadyChosen && chosen ? alreadyChosenFontColour : authoredColours[slot];
}

void MenuDialogList::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::GuiStyle shown = LabelStyle(style, zoom);
    shown.horizontal = Platform::HorizontalAlignment::Left;
    bool chosen =
        slot >= 0 && slot < static_cast<int>(optionReferences.size()) && optionReferences[slot].chosen;
    // The highlight colour for options already chosen is used here only; PreDisplay has a single
    // colour for them.
    if (markAlreadyChosen && chosen) {
        shown.textColor = isActive ? alreadyChosenFontHighlightedColour : alreadyChosenFontColour;
    }
    Platform::Rect area = GetSlotRectRelative(slot);
    area.x += relativeRect.x;
    area.y += relativeRect.y;
    area = ZoomRect(area, zoom);
    Platform::TextureAsset* icon = slot >= 0 && slot < static_cast<int>(optionReferences.size())
                                       ? optionReferences[slot].icon.Get()
                                       : nullptr;
    if (displayType != ConversationDisplayType::TextOnly && icon) {
        // The picture takes a square at the slot's start; the text, if shown, follows it.
        Platform::Rect square{area.x, area.y, area.height, area.height};
        Platform::Gui::DrawTexture(square, *icon, Platform::ImageScaling::ScaleToFit);
        // In a slot 100 wide and 20 high the picture takes the first 20, and the text gets the
        // remaining 80. A slot narrower than its height leaves a text width of 0, not a negative
        // one.
        area.x += area.height;
        area.width = std::max(0.0f, area.width - area.height);
    }
    if (displayType != ConversationDisplayType::IconOnly) {
        Platform::Gui::Label(area, GetLabel(slot, 0), shown);
    }
}

void MenuDialogList::AutoSize() {
    std::string widest;
    for (const DialogueOptionReference& option : optionReferences) {
        // Picks the label with the most characters in its string; on a tie the earlier one stays.
        // With no options the size is worked out from an empty text.
        if (option.label.size() > widest.size()) {
            widest = option.label;
        }
    }
    MenuElement::AutoSize(widest);
}

Platform::SceneObject* MenuDialogList::GetObjectToSelect(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(uiSlots.size()) || !uiSlots[slot].uiButton) {
        return nullptr;
    }
    return &uiSlots[slot].uiButton->Owner();
}

// Goes through GetObjectToSelect, so a slot out of range or without a linked button gives null.
Platform::RectTransform* MenuDialogList::GetCanvasRect(int slot) const {
    Platform::SceneObject* object = GetObjectToSelect(slot);
    return object ? object->GetComponent<Platform::RectTransform>() : nullptr;
}

bool MenuDialogList::IsSelectedByUINavigation(int slot) const {
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    Platform::SceneObject* object = GetObjectToSelect(slot);
    return navigation && object && navigation->CurrentSelected() == object;
}

// Runs the option behind a slot once each guard has let the click through. False means that no
// option was run.
bool MenuDialogList::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    StateHandler* state = KickStarter::stateHandler();
    if (!state || state->gameState() != GameState::DialogOptions) {
        return false;
    }
    // A menu that is not on a canvas chooses only on a single click; other mouse states are turned
    // away before the touch tests.
    if (menu && !menu->IsCanvasUI() && mouseState != MouseState::SingleClick) {
        return false;
    }
    if (menu && (TouchedBeforeOpened(*menu) || TappedOnThrough(*menu, slot))) {
        return false;
    }
    Conversation* conversation = linkedConversation.Get();
    // The link dates from when the menu was turned on. If another conversation has become current
    // since, the slots show options that no longer apply, so none of them is run.
    bool linkedIsCurrent = conversation && conversation == CurrentConversation();
    // A slot past the options shows nothing, so a click on it does nothing.
    if (!linkedIsCurrent || slot < 0 || slot >= numSlots) {
        return false;
    }
    switch (elementSlotMapping) {
    case ElementSlotMapping::FixedOptionID:
        conversation->RunOptionWithID(optionToShow);
        break;
    case ElementSlotMapping::FixedSlotIndex:
        conversation->RunOption(optionToShow - 1);
        break;
    case ElementSlotMapping::List:
        // The same sum as in RecalculateSize: with an offset of 4, slot 1 runs option 5. The fixed
        // mappings use optionToShow instead and ignore the slot.
        conversation->RunOption(offset + slot);
        break;
    }
    MenuElement::ProcessClick(menu, slot, mouseState);
    return true;
}

bool MenuDialogList::TouchedBeforeOpened(const Menu& menu) {
    // Options often come up where the line before them was shown: the second of two quick taps, or a
    // finger still on the glass, was meant for that line, and choosing for the player would be a surprise
    // that cannot be taken back. A key, or a touch that landed once the options were up, chooses.
    PlayerInput* input = KickStarter::playerInput();
    // Only a press lifted in this frame is held back; a choice made by key has no such lift and
    // passes.
    if (!input || !input->PressLiftedThisFrame()) {
        return false;
    }
    // The time compared is when the finger went down, not when it lifted, so a finger held since
    // before the menu was shown is caught however late it lifts.
    return input->PressedAt() < menu.ShownAt() + OpeningSeconds;
}

bool MenuDialogList::TappedOnThrough(const Menu& menu, int slot) const {
    // The options come up where the talk's lines stood, and a player tapping on through a talk puts the
    // next finger down where the last one was, as the beat goes, well after the opening moment: on the
    // option under that spot that tap was meant for a line, not for a choice still unread. Elsewhere, or
    // once the beat has passed, a tap chooses.
    PlayerInput* input = KickStarter::playerInput();
    if (!input || !input->PressLiftedThisFrame() || pressedBefore < 0.0) {
        return false;
    }
    // Both presses must lie close to the opening. For a menu shown at 10.0, the earlier one must
    // come after 10.0 less TapOnSeconds, and the new one before 10.0 plus TapOnSeconds.
    bool tappingOn = menu.ShownAt() - pressedBefore < TapOnSeconds;
    if (!tappingOn || input->PressedAt() >= menu.ShownAt() + TapOnSeconds) {
        return false;
    }
    Platform::RectTransform* row = GetCanvasRect(slot);
    Platform::Canvas* canvas = row ? row->GetCanvas() : nullptr;
    std::optional<Platform::CameraView> view = canvas ? canvas->EventCamera() : std::nullopt;
    // The place tested is that of the press before the menu opened, against the row now clicked. A
    // slot with no linked button has no row, and its click is let through.
    return row && row->ContainsScreenPoint(pressedBeforeAt, view ? &*view : nullptr);
}

int MenuDialogList::MaxSlotsForOffset() const {
    return OptionCount();
}

void MenuDialogList::Shift(Tovel_ShiftInventory shiftType, int amount) {
    if (!linkedConversation) {
        return;
    }
    int count = OptionCount();
    // Without limitMaxScroll the size is padded so that the last option can reach the top slot: 10
    // options and 4 slots give 13, and 13 - 4 = 9 is that option's index. The max keeps the size
    // from falling below count when maxSlots is 0.
    int arraySize = limitMaxScroll ? count : std::max(count, count + maxSlots - 1);
    MenuElement::Shift(shiftType, maxSlots, arraySize, amount);
}

bool MenuDialogList::CanBeShifted(Tovel_ShiftInventory shiftType) const {
    if (shiftType == Tovel_ShiftInventory::ShiftPrevious) {
        return offset > 0;
    }
    int count = OptionCount();
    // The last offset that can be reached. With 10 options and 4 slots it is 6 when scrolling is
    // limited, which fills every slot, and 9 when it is not. With fewer options than slots the
    // limited value is negative, so no shift is offered.
    int last = limitMaxScroll ? count - maxSlots : count - 1;
    return offset < last;
}

void MenuDialogList::SetUIInteractableState(bool state) {
    for (UISlot& slot : uiSlots) {
        // A slot whose button was not found is passed over.
        if (Platform::Button* button = slot.uiButton.Get()) {
            button->interactable = state;
        }
    }
}

void MenuDialogList::HideAllUISlots() {
    // A count of 0 hides the slots by the same routine, and in the same uiHideStyle, as
    // RecalculateSize uses for those left over.
    LimitUISlotVisibility(uiSlots, 0, IsVisible(), uiHideStyle);
}

bool MenuDialogList::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    for (const UISlot& slot : uiSlots) {
        // An ID of 0 matches no slot; without that test, a search for 0 would find any slot whose
        // button ID is 0.
        if (Refers(slot.uiButton.Get(), object) || (id != 0 && slot.uiButtonID == id)) {
            return true;
        }
    }
    return false;
}

} // namespace Tovel
