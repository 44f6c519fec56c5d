// The interaction cycle of the interaction menu and the cycling cursor: use buttons first, then the
// inventory entries that match the carried items, over the selected hotspot or the hovered item.
#include "interface/hotspots/player_interaction.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inventory_settings.h"
#include "data/runtime_inventory.h"
#include "interface/hotspots/hotspot.h"

namespace Tovel {

void PlayerInteraction::SetNextInteraction() {
    OffsetInteraction(true);
}

void PlayerInteraction::SetPreviousInteraction() {
    OffsetInteraction(false);
}

// Only interactionIndex is put back. If the step selected or cleared an item, or stored the new
// position in the hotspot's lastInteractionIndex, that stays.
void PlayerInteraction::PreAutoCycle() {
    int kept = interactionIndex;
    OffsetInteraction(true);
    interactionIndex = kept;
}

// A hovered item wins over the selected hotspot. Under ChooseHotspotThenInteraction the step can
// also change the held item, and it stores the new index on the hotspot or item; under the other
// methods it only moves the index.
void PlayerInteraction::OffsetInteraction(bool forwards) {
    SettingsManager& settings = *KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    InstancePtr hovered = inventory ? inventory->HoverInstance() : nullptr;
    bool hasHover = InvInstance::IsValid(hovered);
    Hotspot* selected = hotspot.Get();
    auto stepItem = [&] {
        interactionIndex = forwards ? hovered->GetNextInteraction(interactionIndex)
                                    : hovered->GetPreviousInteraction(interactionIndex);
    };
    auto stepHotspot = [&](bool countInventory) {
        // With countInventory false the hotspot is given 0 inventory entries, so the step is asked
        // for over its use buttons alone.
        int entries =
            countInventory ? selected->GetMatchingInvInteractionData(true)->NumMatchingInteractions() : 0;
        interactionIndex = forwards ? selected->GetNextInteraction(interactionIndex, entries)
                                    : selected->GetPreviousInteraction(interactionIndex, entries);
    };
    // The cycled position names an item to hold, or none.
    auto takeItem = [&](int itemID) {
        if (!inventory) {
            return;
        }
        // An ID of -1 clears the selection whatever cycleInventoryCursors says, while an ID such
        // as 3 is selected only when that setting is on.
        if (itemID < 0) {
            inventory->SetNull();
        } else if (settings.cycleInventoryCursors) {
            inventory->SelectItemByID(itemID);
        }
    };
    if (settings.interactionMethod != Tovel_InteractionMethod::ChooseHotspotThenInteraction) {
        if (hasHover) {
            stepItem();
        } else if (selected) {
            stepHotspot(settings.cycleInventoryCursors);
        }
        return;
    }
    // While an item is hovered the selected hotspot is left alone, so if the item's interactions
    // are not Multiple the index does not move at all.
    if (!hasHover && selected) {
        stepHotspot(true);
        takeItem(selected->GetActiveInvButtonID());
        selected->lastInteractionIndex = interactionIndex;
        return;
    }
    if (hasHover && InventorySettings::Interactions(&settings) == InventoryInteractions::Multiple) {
        stepItem();
        takeItem(hovered->GetActiveInvButtonID());
        hovered->SetLastInteractionIndex(interactionIndex);
    }
}

// The order is the reverse of OffsetInteraction: a selected hotspot decides first, and a hovered
// item gives 0 only when no hotspot is selected. With neither, -1 marks no position.
void PlayerInteraction::ResetInteractionIndex() {
    if (Hotspot* selected = hotspot.Get()) {
        interactionIndex = selected->FindFirstEnabledInteraction();
        return;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    interactionIndex = inventory && InvInstance::IsValid(inventory->HoverInstance()) ? 0 : -1;
}

// Answers -1 when no use icon applies. It may also move interactionIndex while finding one, so a
// call is not a plain read.
int PlayerInteraction::GetActiveUseButtonIconID() {
    SettingsManager& settings = *KickStarter::settingsManager();
    Tovel_InteractionMethod method = settings.interactionMethod;
    if (method != Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
        method != Tovel_InteractionMethod::ChooseInteractionThenHotspot) {
        return -1;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    InstancePtr hovered = inventory ? inventory->HoverInstance() : nullptr;
    if (InvInstance::IsValid(hovered) &&
        InventorySettings::Interactions(&settings) == InventoryInteractions::Multiple) {
        const std::vector<InvInteraction*>& uses = hovered->Interactions();
        if (interactionIndex == -1) {
            if (method == Tovel_InteractionMethod::ChooseInteractionThenHotspot || uses.empty()) {
                return -1;
            }
            interactionIndex = 0;
        }
        if (interactionIndex < 0 || interactionIndex >= static_cast<int>(uses.size())) {
            return -1;
        }
        return uses[static_cast<size_t>(interactionIndex)]->icon.id;
    }
    Hotspot* selected = hotspot.Get();
    if (!selected) {
        return -1;
    }
    if (interactionIndex != -1) {
        // Positions past the use buttons belong to the inventory entries: with 3 use buttons,
        // index 4 answers -1 and the index is kept.
        if (interactionIndex < 0 || interactionIndex >= static_cast<int>(selected->useButtons.size())) {
            return -1;
        }
        Button& atIndex = selected->useButtons[static_cast<size_t>(interactionIndex)];
        if (!atIndex.isDisabled) {
            return atIndex.iconID;
        }
        // The button at this position is disabled, so the code below starts again from the first
        // enabled one.
        interactionIndex = -1;
    }
    // This has to precede the lookup, whose result indexes useButtons with no range check of its
    // own.
    if (!selected->GetFirstUseButton()) {
        return -1;
    }
    interactionIndex = selected->FindFirstEnabledInteraction();
    return selected->useButtons[static_cast<size_t>(interactionIndex)].iconID;
}

} // namespace Tovel
