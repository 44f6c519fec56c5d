#include "data/inventory/inventory_boxes.h"

namespace Tovel::InventoryBoxes {

void Refresh() {
    // TODO(PlayerMenus): PlayerMenus.ResetInventoryBoxes.
}

} // namespace Tovel::InventoryBoxes
