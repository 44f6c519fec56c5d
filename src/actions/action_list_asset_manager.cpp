#include "actions/action_list_asset_manager.h"

namespace Tovel {

void ActionListAssetManager::Describe(Platform::Type<ActionListAssetManager>& type) {
    // TODO(ActionListAssetManager): describe the stored fields.
}
DEFINE_TYPE(ActionListAssetManager)

void ActionListAssetManager::OnInitPersistentEngine() {
    // TODO(ActionListAssetManager): engine-start initialisation.
}

} // namespace Tovel
