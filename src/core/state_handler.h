#pragma once
/// Drives every framework component each frame and computes the game state.

#include "platform/scene/component.h"

namespace Tovel {

class StateHandler : public Platform::Component {
    DESCRIBED(StateHandler, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
};

} // namespace Tovel
