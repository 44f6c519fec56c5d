#pragma once
/// The screen as the framework measures it: its size and the part of it the game may use, both in pixels
/// from the bottom left. Both can change while the game runs (a turned device, a resized window), so
/// readers ask each time.

#include "platform/base/math.h"

namespace Tovel {

class TovelScreen {
public:
    static Platform::Vector2 Size();
    static float width() { return Size().x; }
    static float height() { return Size().y; }
    /// The device's safe area when the settings rely on it, else the whole screen.
    static Platform::Rect safeArea();

    /// Overrides the renderer's screen and the device's safe area, for a layout tried on another screen.
    static void Set(Platform::Vector2 size, Platform::Rect deviceSafeArea);
};

} // namespace Tovel
