#pragma once
/// A one-line text entry. A click focuses it and opens the on-screen keyboard, whose text it shows as it
/// changes; return ends the edit and escape puts back what was there before.

#include "platform/ui/selectable.h"

#include <string>
#include <string_view>

namespace Platform {

class UiText;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField final : public Selectable, public PointerClickHandler {
    DESCRIBED(InputField, Selectable)

public:
    /// Shows the text as typed.
    Ref<UiText> textComponent;
    /// Shown while the text is empty.
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    /// In characters; 0 for no limit.
    int characterLimit = 0;
    CallbackList<std::string> onValueChanged;
    CallbackList<std::string> onEndEdit;

    const std::string& GetText() const { return text; }
    /// Filtered by the content type and cut to the limit; notifies only on a change.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    /// Ends the edit, keeping the text.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Set(std::string_view value, bool notify);
    std::string Filter(std::string_view value) const;
    void Show();
    void End(bool keep);

    std::string text;
    std::string before;
    bool focused = false;
};

} // namespace Platform
