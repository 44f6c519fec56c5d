#include "actions/action_list_asset.h"

namespace Tovel {

void ActionListAsset::Describe(Platform::Type<ActionListAsset>& type) {
    // TODO(ActionListAsset): describe the stored fields.
}
DEFINE_TYPE(ActionListAsset)

void ActionListAsset::Run(ActionListAsset* asset) {
    // TODO(ActionListAsset): start the asset through the list runner, as VundGame.RunActionListAsset(asset,
    // -1, 0).
    (void)asset;
}

} // namespace Tovel
