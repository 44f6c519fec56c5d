#pragma once
/// The part of the screen that no notch, rounded corner or system bar covers, in pixels from the bottom
/// left. It changes while the game runs, when the device turns or the window is resized, so readers ask
/// for it each frame rather than keeping it.

#include "platform/base/math.h"

namespace Platform {

class SafeArea {
public:
    virtual ~SafeArea() = default;
    virtual Rect Area() const = 0;
};

/// The whole window, less any insets set to try a phone's layout on a desktop.
class DesktopSafeArea final : public SafeArea {
public:
    Rect Area() const override;

    /// The window's size in pixels; the loop calls this whenever the window changes.
    void SetScreenSize(Vector2 pixels) { screen = pixels; }
    /// Pixels kept clear at each edge.
    void SetInsets(float left, float bottom, float right, float top);

private:
    Vector2 screen{0.0f};
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

class FakeSafeArea final : public SafeArea {
public:
    Rect Area() const override { return area; }

    Rect area{0, 0, 1280, 720};
};

} // namespace Platform
