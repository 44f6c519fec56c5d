/*
 * Answers inventory questions whose result depends on several settings or on the game state. The
 * functions keep no state and accept null settings, each with its own fallback. CanGiveItems
 * builds on CanSelectItems, so a change to the selection rule also changes giving.
 */
#include "data/inventory/inventory_settings.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"

namespace Tovel::InventorySettings {

InventoryInteractions Interactions(const SettingsManager* settings) {
    if (!settings || settings->interactionMethod == Tovel_InteractionMethod::ContextSensitive) {
        return InventoryInteractions::Single;
    }
    return settings->inventoryInteractions;
}

// The stored choice counts only if both conditions hold. Otherwise, and without settings, the
// answer is ClickingMenu.
SelectInteractions SelectInteractionMethod(const SettingsManager* settings) {
    if (settings && settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings->inputMethod != InputMethod::TouchScreen) {
        return settings->selectInteractions;
    }
    return SelectInteractions::ClickingMenu;
}

// Items are held back only in the DialogOptions state, and either of the two settings is enough to
// lift that. With null settings they stay held.
bool HeldByConversation(const SettingsManager* settings) {
    StateHandler* handler = KickStarter::stateHandler();
    if (!handler || handler->gameState() != GameState::DialogOptions) {
        return false;
    }
    return !(settings && (settings->allowInventoryInteractionsDuringConversations ||
                          settings->allowGameplayDuringConversations));
}

// Null settings leave selection allowed. All three conditions must hold together to rule it out.
bool CanSelectItems(const SettingsManager* settings, bool showWarning) {
    if (settings && settings->interactionMethod == Tovel_InteractionMethod::ChooseHotspotThenInteraction &&
        settings->selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
        settings->cycleInventoryCursors) {
        if (showWarning) {
            TovelDebug::LogWarning(
                "Inventory items cannot be selected with this combination of settings - they are "
                "included in Interaction cycles instead.");
        }
        return false;
    }
    return true;
}

// Null settings mean no here, unlike in CanSelectItems. Passing false keeps this query from
// logging the warning.
bool CanGiveItems(const SettingsManager* settings) {
    return settings && settings->interactionMethod != Tovel_InteractionMethod::ContextSensitive &&
           CanSelectItems(settings, false);
}

} // namespace Tovel::InventorySettings
