#pragma once
/// A drop-down: a control that shows its chosen option, and on a click opens a list of every option over
/// the rest of its canvas. Choosing one closes the list; so does a click anywhere outside it.

#include "platform/ui/selectable.h"

#include <string>
#include <vector>

namespace Platform {

class SceneObject;
class UiText;

class Dropdown final : public Selectable, public PointerClickHandler {
    DESCRIBED(Dropdown, Selectable)

public:
    std::vector<std::string> options;
    /// Shows the chosen option's text.
    Ref<UiText> captionText;
    /// In canvas units.
    float itemHeight = 40.0f;
    int fontSize = 20;
    Color listColor{0.95f, 0.95f, 0.95f, 1.0f};
    Color textColor{0.1f, 0.1f, 0.1f, 1.0f};
    CallbackList<int> onValueChanged;

    int Value() const { return value; }
    /// Kept within the options; notifies only on a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Shows the chosen option in the caption, after the options changed.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnCancel() override { Hide(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);
    void Choose(int index);

    int value = 0;
    Ref<SceneObject> list;
    Ref<SceneObject> blocker;
};

} // namespace Platform
