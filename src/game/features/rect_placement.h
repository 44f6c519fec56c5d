#pragma once
/// Where a rectangle stands against its parent, kept so that a layout that moves it can put it back.

#include "platform/base/math.h"

namespace Platform {
class RectTransform;
}

namespace Quorrin {

/// A rectangle's anchors, pivot, position and size: everything that places it, and nothing that draws it.
struct RectPlacement {
    Platform::Vector2 anchorMin{0.5f};
    Platform::Vector2 anchorMax{0.5f};
    Platform::Vector2 pivot{0.5f};
    Platform::Vector2 anchoredPosition{0.0f};
    Platform::Vector2 sizeDelta{0.0f};

    /// The placement `rect` has now.
    static RectPlacement Of(const Platform::RectTransform& rect);
    /// Puts `rect` where this placement says.
    void ApplyTo(Platform::RectTransform& rect) const;
};

} // namespace Quorrin
