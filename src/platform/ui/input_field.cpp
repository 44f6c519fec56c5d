/*
 * Keeps one string filtered and mirrors it in a text and a placeholder while the on-screen
 * keyboard edits it. Text from code, from the keyboard or from the described fields passes through
 * Set, which filters, stores, shows and then perhaps notifies. An edit opens with
 * ActivateInputField, is polled in OnUpdate and closes in End, with `focused` marking the time
 * between.
 */
#include "platform/ui/input_field.h"

#include "platform/base/strings.h"
#include "platform/input/input_service.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_text.h"

namespace Platform {

void InputField::Describe(Type<InputField>& type) {
    FIELDS(type, textComponent, placeholder, contentType, characterLimit, onValueChanged, onEndEdit, text);
    METHODS(type, SetText, ActivateInputField, DeactivateInputField);
}
DEFINE_TYPE(InputField)

namespace {

bool Allowed(ContentType type, char32_t character, const std::u32string& sofar) {
    switch (type) {
    case ContentType::Standard:
        return character >= 0x20 && character != 0x7f;
    case ContentType::IntegerNumber:
        return (character >= '0' && character <= '9') || (character == '-' && sofar.empty());
    case ContentType::DecimalNumber:
        return (character >= '0' && character <= '9') || (character == '-' && sofar.empty()) ||
               (character == '.' && sofar.find(U'.') == std::u32string::npos);
    case ContentType::Alphanumeric:
        return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z') ||
               (character >= 'A' && character <= 'Z');
    }
    return false;
}

} // namespace

// The limit counts kept characters, so dropped ones use none of it: with a limit of 3, an integer
// field turns "a1b2c3" into "123". A decimal field turns "1-2.5.0" into "12.50", as the minus may
// only come first and the point only once.
std::string InputField::Filter(std::string_view value) const {
    std::u32string kept;
    for (char32_t character : Text::Decode(value)) {
        if (characterLimit > 0 && static_cast<int>(kept.size()) >= characterLimit) {
            break;
        }
        if (Allowed(contentType, character, kept)) {
            kept.push_back(character);
        }
    }
    return Text::Encode(std::vector<char32_t>(kept.begin(), kept.end()));
}

void InputField::SetText(std::string_view value) {
    Set(value, true);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    Set(value, false);
}

// Compares the filtered text, so input whose extra characters are all dropped does not notify. The
// text is stored and shown before the callbacks run, so they find the field up to date.
void InputField::Set(std::string_view value, bool notify) {
    std::string next = Filter(value);
    bool changed = next != text;
    text = std::move(next);
    Show();
    if (changed && notify) {
        onValueChanged.Invoke(text);
    }
}

void InputField::Show() {
    if (UiText* shown = textComponent.Get()) {
        shown->text = text;
        // What the player types is shown as typed, never read as tags.
        shown->richText = false;
    }
    if (Graphic* hint = placeholder.Get()) {
        hint->SetEnabled(text.empty());
    }
}

// The stored text may not have been through the filter yet, so it is filtered and shown here,
// without telling listeners.
void InputField::OnEnable() {
    Selectable::OnEnable();
    Set(text, false);
}

void InputField::OnDisable() {
    if (focused) {
        End(true);
    }
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSubmit() {
    if (focused) {
        DeactivateInputField();
    } else {
        ActivateInputField();
    }
}

void InputField::ActivateInputField() {
    if (focused || !IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    InputState* input = InputService::Current();
    if (!input) {
        return;
    }
    focused = true;
    // Kept for End, which restores it when the keyboard is cancelled.
    before = text;
    bool numbers = contentType == ContentType::IntegerNumber || contentType == ContentType::DecimalNumber;
    input->OpenKeyboard(text, numbers ? KeyboardKind::NumberPad : KeyboardKind::Text, characterLimit);
}

void InputField::DeactivateInputField() {
    if (focused) {
        End(true);
    }
}

void InputField::End(bool keep) {
    // Cleared before the callbacks below, so one that calls DeactivateInputField does not end the
    // edit a second time.
    focused = false;
    if (InputState* input = InputService::Current(); input && input->Keyboard().Visible()) {
        input->CloseKeyboard();
    }
    // Going back to the old text is a change like any other: onValueChanged fires first if the
    // text differs, then onEndEdit.
    if (!keep) {
        SetText(before);
    }
    onEndEdit.Invoke(text);
}

// While the keyboard is visible its text replaces the field's on each update, so a SetText from
// elsewhere does not last during an edit. On Done the final text is taken before End reports it.
void InputField::OnUpdate() {
    InputState* input = InputService::Current();
    if (!focused || !input) {
        return;
    }
    const OnScreenKeyboard& keyboard = input->Keyboard();
    if (keyboard.status == KeyboardStatus::Visible || keyboard.status == KeyboardStatus::Done) {
        SetText(keyboard.text);
    }
    // Closed by someone else, the edit ends with what was typed, as when it is done.
    if (keyboard.status == KeyboardStatus::Done || keyboard.status == KeyboardStatus::Closed) {
        End(true);
    } else if (keyboard.status == KeyboardStatus::Canceled) {
        End(false);
    }
}

} // namespace Platform
