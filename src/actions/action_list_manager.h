#pragma once
/// The running and paused scene lists, and skipping.

#include "platform/scene/component.h"

namespace Platform {
class Scene;
}

namespace Tovel {

class ActionList;

class ActionListManager : public Platform::Component {
    DESCRIBED(ActionListManager, Platform::Component)

public:
    bool IsGameplayBlocked(const ActionList* excluding, bool onlyUnfreezing);
    bool IsGameplayBlockedAndUnfrozen();
    void KillAllFromScene(const Platform::Scene& scene);
};

} // namespace Tovel
