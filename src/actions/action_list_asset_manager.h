#pragma once
/// The running and paused lists of action-list assets.

#include "platform/scene/component.h"

namespace Tovel {

class ActionListAssetManager : public Platform::Component {
    DESCRIBED(ActionListAssetManager, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
};

} // namespace Tovel
