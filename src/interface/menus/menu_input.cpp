/*
 * Keeps a text the player can edit, in one of two places. On a canvas menu the linked input field
 * holds it and takes the typing; otherwise label holds it and keys arrive through CheckForInput,
 * which CheckForGuiKeys feeds from the immediate-mode pass. A key there is a Backspace, a Return,
 * or a candidate that is filtered by inputType, turned into text and added within characterLimit.
 * A click marks the box as selected and reports it to PlayerMenus.
 */
#include "interface/menus/menu_input.h"

#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/base/strings.h"
#include "platform/gui/gui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "save/options.h"

#include <cctype>

namespace Tovel {

void MenuInput::Describe(Platform::Type<MenuInput>& type) {
    FIELDS(type, label, inputType, characterLimit, linkedButton, allowDecimals, allowSpaces,
           requireSelection);
}
DEFINE_TYPE(MenuInput)

MenuInput::MenuInput() {
    title = "Input";
    label = "Element";
    isClickable = true;
    numSlots = 1;
    slotSize = {10.0f, 5.0f};
}

std::unique_ptr<MenuElement> MenuInput::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuInput>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->inputType = inputType;
    copy->characterLimit = characterLimit;
    copy->linkedButton = linkedButton;
    copy->allowDecimals = allowDecimals;
    copy->allowSpaces = allowSpaces;
    copy->requireSelection = requireSelection;
    return copy;
}

void MenuInput::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    (void)menu;
    (void)addEventListeners;
    uiInput = LinkUIElement<Platform::InputField>(canvas);
}

// A null or unclickable menu refuses the click before anything changes. Otherwise the box is
// selected first, so the click event raised by the base already finds it selected.
bool MenuInput::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (!menu || !menu->IsClickable()) {
        return false;
    }
    isSelected = true;
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->SelectInputBox(this);
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

std::string MenuInput::GetContents() const {
    // A linked field wins over label, since typing in the field does not pass through
    // CheckForInput and leaves label as it was.
    if (Platform::InputField* field = uiInput.Get()) {
        return field->GetText();
    }
    return label;
}

std::string MenuInput::GetLabel(int slot, int languageNumber) {
    (void)slot;
    (void)languageNumber;
    return GetContents();
}

void MenuInput::SetLabel(const std::string& text) {
    label = text;
    if (Platform::InputField* field = uiInput.Get()) {
        field->SetTextWithoutNotify(text);
    }
}

void MenuInput::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)languageNumber;
    (void)isActive;
    if (Platform::InputField* field = uiInput.Get()) {
        field->Owner().SetActive(IsVisible());
    }
}

void MenuInput::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    std::string shown = label;
    if (isSelected) {
        // A caret, so the player sees where typing goes.
        shown += "|";
    }
    Platform::Gui::Label(ZoomRect(relativeRect, zoom), shown, LabelStyle(style, zoom));
}

void MenuInput::AutoSize() {
    // The caret is measured too, so selecting the box does not make its text outgrow it. The call
    // is qualified because this override hides the base overload that takes a string.
    MenuElement::AutoSize(label + "|");
}

void MenuInput::SetUIInteractableState(bool state) {
    if (Platform::InputField* field = uiInput.Get()) {
        field->interactable = state;
    }
}

void MenuInput::ProcessReturn(const std::string& menuName) {
    if (linkedButton.empty() || menuName.empty()) {
        return;
    }
    Menu* menu = PlayerMenus::GetMenuWithName(menuName);
    MenuElement* button = menu ? menu->GetElementWithName(linkedButton) : nullptr;
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menu && button && menus) {
        // Delivered whatever the click state, so that it also works when menus react on release.
        menus->SimulateClick(menuName, button, 0);
    }
}

namespace {

/// Text typed in a language read from right to left grows, and is taken back, at its start.
bool TypesRightToLeft() {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages && languages->LanguageReadsRightToLeft(Options::GetLanguageName());
}

} // namespace

void MenuInput::CheckForInput(const std::string& keycode, const std::string& character, bool shift,
                              const std::string& menuName) {
    // A linked field edits its own text; handling the key here as well would change label behind
    // it.
    if (uiInput) {
        return;
    }
    bool isReturn = keycode == "KeypadEnter" || keycode == "Return" || keycode == "Enter";
    std::string key = keycode;
    // This type judges what the press types rather than the name of the key, so Alpha1 with an
    // exclamation mark as its character counts as the mark.
    if (inputType == Tovel_InputType::AllowSpecialCharacters && !isReturn && keycode != "Backspace") {
        key = character;
    }
    if (keycode == "Backspace") {
        // Nothing to remove from an empty text.
        std::vector<char32_t> text = Platform::Text::Decode(label);
        if (!text.empty()) {
            // One decoded character goes, not one byte, so a letter stored in several bytes is not
            // cut apart. From abc, left-to-right typing leaves ab and right-to-left typing leaves
            // bc.
            text.erase(TypesRightToLeft() ? text.begin() : text.end() - 1);
            label = Platform::Text::Encode(text);
        }
        return;
    }
    if (isReturn) {
        ProcessReturn(menuName);
        return;
    }
    bool accepted = false;
    bool single = Platform::Text::Length(key) == 1;
    switch (inputType) {
    case Tovel_InputType::AlphaNumeric:
        // Only the length of the name is tested by single, so F passes and F1 does not. Digits
        // pass by names such as Alpha7.
        accepted = single || key.find("Alpha") != std::string::npos || (key == "Space" && allowSpaces);
        break;
    case Tovel_InputType::NumbericOnly:
        // At most one decimal point gets in: with 35 in label a Period is accepted, with 3.5 it is
        // refused.
        accepted =
            key.find("Alpha") != std::string::npos || ((key == "Period" || key == "KeypadPeriod") &&
                                                       allowDecimals && label.find('.') == std::string::npos);
        break;
    case Tovel_InputType::AllowSpecialCharacters:
        accepted = (single || key == "Space") && key != "None";
        break;
    }
    if (!accepted) {
        if (key != "None") {
            TovelDebug::LogWarning("Invalid character: '" + key + "'");
        }
        return;
    }
    std::string typed = Platform::Text::Replace(key, "Alpha", "");
    if (typed == "Space") {
        typed = " ";
    } else if (typed == "KeypadPeriod" || typed == "Period") {
        typed = ".";
    }
    // Key names carry no case, so shift decides it: A adds a without shift and A with it. Special
    // characters keep the case they arrived in.
    if (inputType != Tovel_InputType::AllowSpecialCharacters) {
        typed = shift ? Platform::Text::ToUpper(typed) : Platform::Text::ToLower(typed);
    }
    // A limit of 1 replaces the character, so the player can retype it without Backspace. Above
    // that a full text ignores the key silently: with a limit of 10 the tenth character is added
    // and the eleventh dropped.
    if (characterLimit == 1) {
        label = typed;
    } else if (Platform::Text::Length(label) < characterLimit) {
        label = TypesRightToLeft() ? typed + label : label + typed;
    }
}

void MenuInput::CheckForGuiKeys(const std::string& menuName) {
    // The pass gives key names as the platform has them; each press reaches one caller.
    static const char* const keys[] = {"Backspace", "Return", "KeypadEnter", "Space", "Period"};
    for (const char* key : keys) {
        if (Platform::Gui::KeyDown(key)) {
            CheckForInput(key, "", false, menuName);
        }
    }
    for (char c = 'A'; c <= 'Z'; c++) {
        std::string name(1, c);
        if (Platform::Gui::KeyDown(name)) {
            CheckForInput(name, name, false, menuName);
        }
    }
    for (char c = '0'; c <= '9'; c++) {
        // The pass reports a bare digit while CheckForInput expects the Alpha name, so a press of
        // 7 is sent as Alpha7. NumbericOnly would refuse the bare 7.
        std::string name = std::string("Alpha") + c;
        if (Platform::Gui::KeyDown(std::string(1, c))) {
            CheckForInput(name, std::string(1, c), false, menuName);
        }
    }
}

Platform::SceneObject* MenuInput::GetObjectToSelect(int slot) const {
    (void)slot;
    return uiInput ? &uiInput->Owner() : nullptr;
}

bool MenuInput::IsSelectedByUINavigation(int slot) const {
    (void)slot;
    Platform::EventSystem* navigation = Platform::EventSystem::Current();
    // Compares the objects that own the controls, as the event system selects objects; without an
    // event system or a linked field the answer is false.
    return navigation && uiInput && navigation->CurrentSelected() == &uiInput->Owner();
}

bool MenuInput::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiInput.Get(), object) || LinksID(id);
}

} // namespace Tovel
