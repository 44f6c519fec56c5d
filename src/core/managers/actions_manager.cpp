#include "core/managers/actions_manager.h"

namespace Tovel {

void ActionsManager::Describe(Platform::Type<ActionsManager>& type) {
    // TODO(ActionsManager): describe the stored fields.
}
DEFINE_TYPE(ActionsManager)

} // namespace Tovel
