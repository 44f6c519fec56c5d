#pragma once
/// Where the game is heard from, how loud, and whether sound is paused.

#include "platform/base/math.h"

namespace Platform {

/// The one listener of an engine. Pausing holds every source in place except those that ignore it.
struct ListenerState {
    Vector3 position{0.0f};
    Quaternion rotation = Math::Identity();
    /// A gain over everything, 0..1.
    float volume = 1.0f;
    bool paused = false;
};

} // namespace Platform
