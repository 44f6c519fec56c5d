#pragma once
/// Keeps the stored state of every visited scene in memory.

#include "platform/scene/component.h"

namespace Tovel {

class LevelStorage : public Platform::Component {
    DESCRIBED(LevelStorage, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
};

} // namespace Tovel
