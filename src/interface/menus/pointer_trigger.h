#pragma once
/// Turns a pointer pressing on, or moving onto, a canvas control into a menu element's click, for
/// elements that act before the pointer lets go.

#include "interface/menus/menu_element.h"
#include "platform/scene/component.h"
#include "platform/ui/event_system.h"

#include <functional>

namespace Tovel {

class PointerTrigger : public Platform::Component,
                       public Platform::PointerDownHandler,
                       public Platform::PointerEnterHandler {
    DESCRIBED(PointerTrigger, Platform::Component)

public:
    UIPointerState state = UIPointerState::PointerDown;
    std::function<void()> onTrigger;

    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnPointerEnter(Platform::PointerEventData& data) override;
};

} // namespace Tovel
