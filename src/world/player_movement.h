#pragma once
/// Moves the player by the settings' movement method.

#include "platform/scene/component.h"

namespace Tovel {

class PlayerMovement : public Platform::Component {
    DESCRIBED(PlayerMovement, Platform::Component)

public:
    void UpdatePlayerMovement();
};

} // namespace Tovel
