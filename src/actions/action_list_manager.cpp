#include "actions/action_list_manager.h"

namespace Tovel {

void ActionListManager::Describe(Platform::Type<ActionListManager>& type) {
    // TODO(ActionListManager): describe the stored fields.
}
DEFINE_TYPE(ActionListManager)

} // namespace Tovel
