#include "data/runtime_inventory.h"

namespace Tovel {

void RuntimeInventory::Describe(Platform::Type<RuntimeInventory>& type) {
    // TODO(RuntimeInventory): describe the stored fields.
}
DEFINE_TYPE(RuntimeInventory)

void RuntimeInventory::OnInitPersistentEngine() {
    // TODO(RuntimeInventory): engine-start initialisation.
}

} // namespace Tovel
