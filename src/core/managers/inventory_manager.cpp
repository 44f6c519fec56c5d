#include "core/managers/inventory_manager.h"

namespace Tovel {

void InventoryManager::Describe(Platform::Type<InventoryManager>& type) {
    // TODO(InventoryManager): describe the stored fields.
}
DEFINE_TYPE(InventoryManager)

} // namespace Tovel
