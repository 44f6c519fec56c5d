#include "data/runtime_inventory.h"

namespace Tovel {

void RuntimeInventory::Describe(Platform::Type<RuntimeInventory>& type) {
    // TODO(RuntimeInventory): describe the stored fields.
}
DEFINE_TYPE(RuntimeInventory)

void RuntimeInventory::OnInitPersistentEngine() {
    // TODO(RuntimeInventory): engine-start initialisation.
}

void RuntimeInventory::SetNull() {
    // TODO(RuntimeInventory): deselect the selected item.
}

void RuntimeInventory::RemoveRecipes() {
    // TODO(RuntimeInventory): empty the crafting slots.
}

void RuntimeInventory::AssignPlayerInventory(const PlayerData& record) {
    // TODO(RuntimeInventory): the player's items from the record.
    (void)record;
}

} // namespace Tovel
