#pragma once
/// Moves the game from one scene to the next, with preloading and sub-scenes.

#include "platform/scene/component.h"

namespace Tovel {

class SceneChanger : public Platform::Component {
    DESCRIBED(SceneChanger, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
};

} // namespace Tovel
