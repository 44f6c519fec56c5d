#include "platform/device/safe_area.h"

#include <algorithm>

namespace Platform {

void DesktopSafeArea::SetInsets(float leftInset, float bottomInset, float rightInset, float topInset) {
    left = std::max(0.0f, leftInset);
    bottom = std::max(0.0f, bottomInset);
    right = std::max(0.0f, rightInset);
    top = std::max(0.0f, topInset);
}

Rect DesktopSafeArea::Area() const {
    // Insets larger than the window leave an empty area at the window's edge, never a negative one.
    float x = std::min(left, screen.x);
    float y = std::min(bottom, screen.y);
    float width = std::max(0.0f, screen.x - left - right);
    float height = std::max(0.0f, screen.y - bottom - top);
    return {x, y, width, height};
}

} // namespace Platform
