#include "core/managers/settings_manager.h"

namespace Tovel {

void SettingsManager::Describe(Platform::Type<SettingsManager>& type) {
    FIELDS(type, playerSwitching, shareInventory, canReorderItems, canGiveItems, canSelectItems,
           inventoryInteractions, interactionMethod, reverseInventoryCombinations, inventoryDisableDefined,
           inventoryDisableUnhandled, allowInventoryInteractionsDuringConversations,
           allowGameplayDuringConversations, selectInvWithUnhandled, selectInvWithIconID,
           giveInvWithUnhandled, giveInvWithIconID);
}
DEFINE_TYPE(SettingsManager)

InventoryInteractions SettingsManager::EffectiveInventoryInteractions() const {
    if (interactionMethod == InteractionMethod::ContextSensitive) {
        return InventoryInteractions::Single;
    }
    return inventoryInteractions;
}

} // namespace Tovel
