/*
 * Copies five layout fields out of a rectangle and back.
 */
#include "game/features/rect_placement.h"

#include "platform/ui/rect_transform.h"

namespace Quorrin {

RectPlacement RectPlacement::Of(const Platform::RectTransform& rect) {
    // Follows the order of the struct's members; as all five are the same type, a swapped pair
    // would still compile.
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.anchoredPosition, rect.sizeDelta};
}

void RectPlacement::ApplyTo(Platform::RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = anchoredPosition;
    rect.sizeDelta = sizeDelta;
}

} // namespace Quorrin
