#pragma once
/// A layer that moves against the camera for depth.

#include "platform/scene/component.h"

namespace Tovel {

class Parallax2D : public Platform::Component {
    DESCRIBED(Parallax2D, Platform::Component)

public:
    void UpdateOffset();
};

} // namespace Tovel
