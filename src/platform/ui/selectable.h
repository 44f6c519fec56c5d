#pragma once
/// The controls: a button, a toggle and a slider, on a shared base that takes the selection and shows its
/// state (normal, highlighted, pressed, selected, disabled) by tinting its target graphic at once, so a
/// finger sees the press the moment it lands. A control looks selected only while the event system holds
/// it: one hidden meanwhile shows, when it comes back, what the selection then is.

#include "platform/ui/callback_list.h"
#include "platform/ui/event_system.h"

namespace Platform {

class Graphic;
class RectTransform;

/// The tints of a control's states.
struct ColorBlock {
    static void Describe(Type<ColorBlock>& type);

    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public NavigationHandler {
    DESCRIBED(Selectable, Component)

public:
    /// Off refuses clicks and shows the disabled tint; a canvas group above can turn it off too.
    bool interactable = true;
    /// The graphic tinted by the state; the one on this object when empty.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    bool IsInteractable() const;
    SelectionState CurrentState() const;
    /// Makes this the event system's selection.
    void Select();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    /// Moves the selection to the nearest control in that direction.
    void OnMove(MoveDirection direction) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Catches a change that no event of its own reports: `interactable` set by hand, or a canvas group
    /// above turned on or off.
    void OnLateUpdate() override;
    /// Shows the current state on the target graphic.
    void Refresh();

private:
    bool pressed = false;
    bool hovered = false;
    bool selected = false;
    /// The state the target graphic was last tinted for.
    SelectionState shown = SelectionState::Normal;
};

/// Fires its click list on a release over itself after a press on itself, and on submit.
class Button : public Selectable, public PointerClickHandler {
    DESCRIBED(Button, Selectable)

public:
    CallbackList<> onClick;

    /// Clicks by hand, as a release would.
    void Press();
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
};

/// A switch that flips on a click and shows its mark while on.
class Toggle : public Selectable, public PointerClickHandler {
    DESCRIBED(Toggle, Selectable)

public:
    /// Shown while on.
    Ref<Graphic> graphic;
    CallbackList<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    /// Notifies only on a change.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

protected:
    void OnEnable() override;

private:
    void Show();
    bool isOn = true;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value in a range, set by pressing or dragging along the control and shown by a fill and a handle.
class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
    DESCRIBED(Slider, Selectable)

public:
    /// Stretched from the start to the value.
    Ref<RectTransform> fillRect;
    /// Stands at the value.
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    CallbackList<float> onValueChanged;

    float Value() const { return value; }
    /// Clamped to the range and rounded when whole; notifies only on a change.
    void SetValue(float input);
    void SetValueWithoutNotify(float input);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnMove(MoveDirection direction) override;

protected:
    void OnEnable() override;

private:
    void Set(float input, bool notify);
    void FollowPointer(const PointerEventData& data);
    void Show();
    float value = 0.0f;
};

} // namespace Platform
