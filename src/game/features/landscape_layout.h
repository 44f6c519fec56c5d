#pragma once
/// The arrangement of a menu's canvas in a window wider than it is tall. The screens are laid out for a
/// phone held upright, so in a landscape window they would shrink to the picture's narrow column, with
/// text too small to read. There the canvas is scaled for the window's height instead, and the named
/// rectangles move beside the picture, into the space that would otherwise stay black. Held upright
/// again, every rectangle and the scale go back to their authored values.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class CanvasScaler;
class RectTransform;
} // namespace Platform

namespace Quorrin {

/// Where one rectangle goes in a landscape window.
struct LandscapePlace {
    static void Describe(Platform::Type<LandscapePlace>& type);

    Platform::Ref<Platform::RectTransform> rect;
    Platform::Vector2 anchorMin{0.5f, 0.5f};
    Platform::Vector2 anchorMax{0.5f, 0.5f};
    Platform::Vector2 pivot{0.5f, 0.5f};
    Platform::Vector2 anchoredPosition{0.0f};
    Platform::Vector2 sizeDelta{100.0f, 100.0f};
};

class LandscapeLayout : public Platform::Component {
    DESCRIBED(LandscapeLayout, Platform::Component)

public:
    /// Whether a screen of that size counts as landscape.
    static bool IsLandscape(Platform::Vector2 screen) { return screen.x > screen.y; }

    /// The canvas scaler's reference resolution in a landscape window.
    Platform::Vector2 referenceResolution{1560.0f, 720.0f};
    std::vector<LandscapePlace> places;

protected:
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    /// The authored values of a rectangle, kept to go back to.
    struct Authored {
        Platform::Vector2 anchorMin;
        Platform::Vector2 anchorMax;
        Platform::Vector2 pivot;
        Platform::Vector2 anchoredPosition;
        Platform::Vector2 sizeDelta;
    };

    void Apply(bool landscape);

    std::vector<Authored> authored;
    Platform::Vector2 authoredResolution{0.0f};
    bool captured = false;
    bool applied = false;
};

} // namespace Quorrin
