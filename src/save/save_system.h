#pragma once
/// Saves and loads games, and owns the save records.

#include "platform/scene/component.h"

namespace Tovel {

class SaveSystem : public Platform::Component {
    DESCRIBED(SaveSystem, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
};

} // namespace Tovel
