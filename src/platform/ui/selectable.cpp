/*
 * Three flags, fed by pointer and selection events, are reduced to one state that picks the tint
 * of a graphic. The base handlers set their flag and then call Refresh, while OnLateUpdate
 * compares the state with the one last shown and so picks up changes no event announces. Clicks
 * and submits on a button or toggle meet in one guarded method. Slider changes, whether from a
 * finger, a key or code, meet in Set. Overrides of OnEnable and OnPointerDown call the base first,
 * since it keeps the flags.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

#include <cmath>
#include <limits>

namespace Platform {

void ColorBlock::Describe(Type<ColorBlock>& type) {
    FIELDS(type, normalColor, highlightedColor, pressedColor, selectedColor, disabledColor);
}

void Selectable::Describe(Type<Selectable>& type) {
    FIELDS(type, interactable, targetGraphic, colors);
    METHODS(type, Select);
}
DEFINE_TYPE(Selectable)

void Button::Describe(Type<Button>& type) {
    FIELDS(type, onClick);
    METHODS(type, Press);
}
DEFINE_TYPE(Button)

void Toggle::Describe(Type<Toggle>& type) {
    FIELDS(type, graphic, onValueChanged, isOn);
    METHODS(type, SetIsOn);
}
DEFINE_TYPE(Toggle)

void Slider::Describe(Type<Slider>& type) {
    FIELDS(type, fillRect, handleRect, direction, minValue, maxValue, wholeNumbers, onValueChanged, value);
    METHODS(type, SetValue);
}
DEFINE_TYPE(Slider)

bool Selectable::IsInteractable() const {
    return interactable && GroupStateOf(*this).interactable;
}

// The order of the tests is the priority: disabled hides everything, a press beats the selection,
// and the selection beats hovering. A control that is both selected and hovered therefore shows
// the selected tint.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    // A finger that slides off a pressed control takes the press look with it, and brings it back on
    // return, since a release there would still click.
    if (pressed && hovered) {
        return SelectionState::Pressed;
    }
    if (selected) {
        return SelectionState::Selected;
    }
    return hovered ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::OnLateUpdate() {
    if (CurrentState() != shown) {
        Refresh();
    }
}

void Selectable::Refresh() {
    Graphic* target = targetGraphic.Get();
    if (!target) {
        target = GetComponent<Graphic>();
    }
    // Leaving before `shown` is updated keeps the mismatch alive, so OnLateUpdate tries again
    // while the state differs and tints a graphic that turns up later.
    if (!target) {
        return;
    }
    shown = CurrentState();
    switch (shown) {
    case SelectionState::Normal:
        target->tint = colors.normalColor;
        break;
    case SelectionState::Highlighted:
        target->tint = colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        target->tint = colors.pressedColor;
        break;
    case SelectionState::Selected:
        target->tint = colors.selectedColor;
        break;
    case SelectionState::Disabled:
        target->tint = colors.disabledColor;
        break;
    }
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::Current()) {
        system->SetSelected(&Owner());
    }
}

void Selectable::OnEnable() {
    // The navigation may have taken or dropped this control while it was hidden, and told it nothing.
    EventSystem* system = EventSystem::Current();
    selected = system && system->CurrentSelected() == &Owner();
    Refresh();
}

void Selectable::OnDisable() {
    // OnEnable recomputes only `selected`, so a press or hover left standing here would still show
    // when the control comes back.
    pressed = false;
    hovered = false;
    selected = false;
    Refresh();
}

void Selectable::OnPointerDown(PointerEventData&) {
    // A press that lands while the control is refused is not remembered, so turning the control on
    // under a resting finger does not make it look pressed.
    pressed = IsInteractable();
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered = true;
    Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered = false;
    Refresh();
}

void Selectable::OnSelect() {
    selected = true;
    Refresh();
}

void Selectable::OnDeselect() {
    selected = false;
    Refresh();
}

void Selectable::OnMove(MoveDirection direction) {
    const RectTransform* own = GetComponent<RectTransform>();
    if (!own) {
        return;
    }
    // Indexed by the direction's integer value, so the rows must stay in the order of the
    // MoveDirection enumerators. Up is positive y.
    static constexpr Vector2 axes[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    Vector2 axis = axes[static_cast<int>(direction)];
    Vector3 from = own->LocalToWorld() * Vector4(Vector3(own->GetRect().center(), 0.0f), 1.0f);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* other : Runtime::Current().FindComponents<Selectable>()) {
        const RectTransform* rect = other->GetComponent<RectTransform>();
        if (other == this || !rect || !other->IsInteractable() || !other->IsActiveAndEnabled()) {
            continue;
        }
        Vector3 to = rect->LocalToWorld() * Vector4(Vector3(rect->GetRect().center(), 0.0f), 1.0f);
        Vector2 offset = Vector2(to - from);
        float along = glm::dot(offset, axis);
        // Controls level with this one or behind it are no candidates. Without one ahead, the
        // selection stays where it is.
        if (along <= 0.0f) {
            continue;
        }
        // Prefer what lies straight ahead: sideways distance counts double.
        float across = std::abs(glm::dot(offset, Vector2{axis.y, -axis.x}));
        // A control 100 ahead and 30 aside scores 160 and loses to one 150 straight ahead, which
        // scores 150. On a tie the first one found stays.
        float score = along + across * 2.0f;
        if (score < bestScore) {
            bestScore = score;
            best = other;
        }
    }
    if (best) {
        best->Select();
    }
}

void Button::Press() {
    // Clicks, submits and calls from code all pass this test, so a disabled or hidden button never
    // raises its list.
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::OnSubmit() {
    Press();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    Show();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    // The new value is stored and the mark shown before the listeners run, so a listener that
    // reads IsOn gets the new state, and one that sets the same value again ends at the early
    // return.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    Show();
}

void Toggle::Show() {
    if (Graphic* mark = graphic.Get()) {
        mark->SetEnabled(isOn);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    OnSubmit();
}

void Toggle::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        SetIsOn(!isOn);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Passing the value through Set brings one written from outside into the range and places fill
    // and handle, without telling listeners.
    Set(value, false);
}

float Slider::NormalizedValue() const {
    // An empty range has no proportion to compute, so it counts as the start and avoids a division
    // by zero.
    if (maxValue == minValue) {
        return 0.0f;
    }
    return Math::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Math::Lerp(minValue, maxValue, normalized));
}

void Slider::SetValue(float input) {
    Set(input, true);
}

void Slider::SetValueWithoutNotify(float input) {
    Set(input, false);
}

void Slider::Set(float input, bool notify) {
    // The ends may be given in either order: a range from 10 down to 0 still clamps between 0 and
    // 10, while the normalised value runs from minValue to maxValue.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float next = Math::Clamp(input, low, high);
    if (wholeNumbers) {
        next = static_cast<float>(Math::RoundToInt(next));
    }
    bool changed = next != value;
    value = next;
    // Runs even when the value is unchanged, because the range or direction may have changed since
    // the last call. Listeners come last and find the slider already up to date.
    Show();
    if (changed && notify) {
        onValueChanged.Invoke(value);
    }
}

void Slider::Show() {
    float normalized = NormalizedValue();
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        // Only the anchors along the slider's axis are written. At a normalised 0.3 the fill
        // covers 0 to 0.3, or 0.7 to 1 when reversed, with the handle at 0.3 or 0.7.
        fill->anchorMin[axis] = reversed ? 1.0f - normalized : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : normalized;
        fill->SyncTransform();
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed ? 1.0f - normalized : normalized;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
        handle->SyncTransform();
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    const RectTransform* area = GetComponent<RectTransform>();
    if (!area) {
        return;
    }
    Vector2 local;
    if (!area->ScreenPointToLocal(data.position, nullptr, local)) {
        return;
    }
    Rect rect = area->GetRect();
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    float length = rect.size()[axis];
    if (length <= 0.0f) {
        return;
    }
    // The rectangle's minimum is subtracted because local coordinates start at the pivot. With a
    // rectangle from -50 to 50, a finger at 25 gives 75 / 100 = 0.75, or 0.25 on a reversed
    // slider. Beyond the ends the result stays at 0 or 1.
    float normalized = Math::Clamp01((local[axis] - rect.min()[axis]) / length);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        normalized = 1.0f - normalized;
    }
    SetNormalizedValue(normalized);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) {
        FollowPointer(data);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    // A slider follows the finger from the first pixel, so its drag needs no threshold.
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) {
        FollowPointer(data);
    }
}

void Slider::OnMove(MoveDirection move) {
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool alongAxis = horizontal ? (move == MoveDirection::Left || move == MoveDirection::Right)
                                : (move == MoveDirection::Up || move == MoveDirection::Down);
    // Moves across the slider's axis, and all moves while it is refused, go on to the neighbouring
    // control. Moves along it change the value, even at an end, so they never leave the slider.
    if (!alongAxis || !IsInteractable()) {
        Selectable::OnMove(move);
        return;
    }
    bool increase = move == MoveDirection::Right || move == MoveDirection::Up;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        increase = !increase;
    }
    // A range of 0 to 5 moves by 0.5 a step. Whole numbers need a full 1, since rounding could
    // swallow a smaller step.
    float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
    SetValue(value + (increase ? step : -step));
}

} // namespace Platform
