#include "platform/ui/dropdown.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

namespace Platform {

void Dropdown::Describe(Type<Dropdown>& type) {
    FIELDS(type, options, captionText, itemHeight, fontSize, listColor, textColor, onValueChanged, value);
    METHODS(type, SetValue, Show, Hide);
}
DEFINE_TYPE(Dropdown)

namespace {

/// A rectangle under `parent` placed in the parent's own units, its top left at `topLeft`.
RectTransform& AddRect(SceneObject& parent, std::string name, Vector2 topLeft, Vector2 size) {
    SceneObject& object = SceneObject::Create(std::move(name), parent.GetScene());
    object.SetParent(&parent, false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.pivot = {0.0f, 1.0f};
    rect.anchoredPosition = topLeft;
    rect.sizeDelta = size;
    rect.SyncTransform();
    return rect;
}

} // namespace

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    Set(value, false);
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::SetValue(int index) {
    Set(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    int last = static_cast<int>(options.size()) - 1;
    int next = last < 0 ? 0 : Math::Clamp(index, 0, last);
    bool changed = next != value;
    value = next;
    RefreshShownValue();
    if (changed && notify) {
        onValueChanged.Invoke(value);
    }
}

void Dropdown::RefreshShownValue() {
    if (UiText* caption = captionText.Get()) {
        caption->text = value < static_cast<int>(options.size()) ? options[static_cast<size_t>(value)] : "";
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    OnSubmit();
}

void Dropdown::OnSubmit() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    const auto* own = GetComponent<RectTransform>();
    Canvas* canvas = own ? own->GetCanvas() : nullptr;
    if (IsExpanded() || !canvas) {
        return;
    }
    while (!canvas->IsRoot()) {
        canvas = canvas->Owner().Parent()->GetComponentInParent<Canvas>(IncludeInactive::Yes);
    }
    SceneObject& root = canvas->Owner();
    Rect area = root.GetComponent<RectTransform>()->GetRect();
    // The blocker covers the whole canvas under the list, so a click outside the list closes it.
    RectTransform& cover = AddRect(root, "Blocker", {area.xMin(), area.yMax()}, area.size());
    cover.anchorMin = cover.anchorMax = {0.5f, 0.5f};
    cover.Owner().AddComponent<UiImage>().color = Color::Clear();
    cover.Owner().AddComponent<Button>().onClick.AddListener(this, [this] { Hide(); });
    blocker = &cover.Owner();

    Rect at = own->CanvasRect();
    float height = itemHeight * static_cast<float>(options.size());
    // Below the control, or above it where the canvas ends first.
    float top = at.yMin() - height >= area.yMin() ? at.yMin() : at.yMax() + height;
    RectTransform& panel = AddRect(root, "List", {at.xMin(), top}, {at.width, height});
    panel.Owner().AddComponent<UiImage>().color = listColor;
    list = &panel.Owner();
    for (size_t i = 0; i < options.size(); ++i) {
        int index = static_cast<int>(i);
        RectTransform& item = AddRect(panel.Owner(), options[i], {0.0f, -itemHeight * static_cast<float>(i)},
                                      {at.width, itemHeight});
        item.anchorMin = item.anchorMax = {0.0f, 1.0f};
        item.SyncTransform();
        item.Owner().AddComponent<UiImage>().color =
            index == value ? listColor * Color{0.85f, 0.85f, 0.85f, 1.0f} : listColor;
        item.Owner().AddComponent<Button>().onClick.AddListener(this, [this, index] { Choose(index); });
        RectTransform& label = AddRect(item.Owner(), "Label", {}, {});
        label.Stretch();
        label.sizeDelta = {-16.0f, 0.0f};
        auto& text = label.Owner().AddComponent<UiText>();
        text.text = options[i];
        text.fontSize = fontSize;
        text.color = textColor;
        text.alignment = TextAnchor::MiddleLeft;
        text.raycastTarget = false;
    }
}

void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::Hide() {
    if (SceneObject* shown = list.Get()) {
        DestroyNow(shown);
    }
    if (SceneObject* cover = blocker.Get()) {
        DestroyNow(cover);
    }
    list.Reset();
    blocker.Reset();
}

} // namespace Platform
