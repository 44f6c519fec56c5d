#pragma once
/// The screen's size and the part of it that the game may use, read by menus, cameras, input and hotspots
/// rather than asking the platform themselves.

#include "platform/base/math.h"

namespace Tovel {

class TovelScreen {
public:
    /// In pixels.
    static int width();
    static int height();
    /// The device's safe area when the settings rely on it, else the whole screen.
    static Platform::Rect safeArea();
};

} // namespace Tovel
