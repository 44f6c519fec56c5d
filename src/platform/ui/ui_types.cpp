/*
 * Fills a type registry with the UI's components, from transforms and canvases to controls and
 * event handling, in one call that keeps no state of its own.
 */
#include "platform/ui/ui_types.h"

#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_text.h"

namespace Platform {

void RegisterUiTypes(TypeRegistry& registry) {
    // A new component that content should create needs its own line here. Base classes such as
    // `Graphic`, which `UiText` derives from, are not listed.
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<CanvasScaler>();
    registry.Add<CanvasGroup>();
    registry.Add<UiImage>();
    registry.Add<RawImage>();
    registry.Add<UiText>();
    registry.Add<Mask>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<ContentSizeFitter>();
    registry.Add<ScrollRect>();
    registry.Add<Button>();
    registry.Add<Toggle>();
    registry.Add<Slider>();
    registry.Add<Dropdown>();
    registry.Add<InputField>();
    registry.Add<EventSystem>();
    registry.Add<InputModule>();
}

} // namespace Platform
