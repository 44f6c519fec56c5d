/*
 * Passes a pointer press or entry on to onTrigger, whichever of the two state names; the other is
 * ignored, as are both while onTrigger is empty.
 */
#include "interface/menus/pointer_trigger.h"

namespace Tovel {

void PointerTrigger::Describe(Platform::Type<PointerTrigger>& type) {
    FIELDS(type, state);
}
DEFINE_TYPE(PointerTrigger)

void PointerTrigger::OnPointerDown(Platform::PointerEventData&) {
    if (state == UIPointerState::PointerDown && onTrigger) {
        onTrigger();
    }
}

void PointerTrigger::OnPointerEnter(Platform::PointerEventData&) {
    if (state == UIPointerState::PointerEnter && onTrigger) {
        onTrigger();
    }
}

} // namespace Tovel
