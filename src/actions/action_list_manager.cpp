#include "actions/action_list_manager.h"

namespace Tovel {

void ActionListManager::Describe(Platform::Type<ActionListManager>& type) {
    // TODO(ActionListManager): describe the stored fields.
}
DEFINE_TYPE(ActionListManager)

bool ActionListManager::IsGameplayBlocked(const ActionList* excluding, bool onlyUnfreezing) {
    // TODO(ActionListManager): whether a running list blocks gameplay.
    (void)excluding;
    (void)onlyUnfreezing;
    return false;
}

bool ActionListManager::IsGameplayBlockedAndUnfrozen() {
    // TODO(ActionListManager): whether a running list blocks gameplay and unfreezes pause menus.
    return false;
}

void ActionListManager::KillAllFromScene(const Platform::Scene& scene) {
    // TODO(ActionListManager): kill every running list of a scene.
    (void)scene;
}

} // namespace Tovel
