#pragma once
/// The base of the game cameras, which the main camera follows one at a time.

#include "platform/scene/component.h"

namespace Tovel {

class _Camera : public Platform::Component {
    DESCRIBED(_Camera, Platform::Component)

public:
    void _Update();
    void ResetTarget();
};

} // namespace Tovel
