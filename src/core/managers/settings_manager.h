#pragma once
/// Project-wide settings: players, movement, input, saving.

#include "platform/object/type.h"

namespace Tovel {

enum class PlayerSwitching { Allow, DoNotAllow };
enum class InventoryInteractions { Multiple, Single };
enum class InteractionMethod {
    ContextSensitive,
    ChooseInteractionThenHotspot,
    ChooseHotspotThenInteraction,
    CustomScript
};

class SettingsManager : public Platform::Object {
    DESCRIBED(SettingsManager, Platform::Object)

public:
    // Read by the game-state data.
    // TODO(SettingsManager): these join the settings' own description when it lands.
    PlayerSwitching playerSwitching = PlayerSwitching::DoNotAllow;
    bool shareInventory = false;
    bool canReorderItems = false;
    bool canGiveItems = false;
    bool canSelectItems = true;
    InventoryInteractions inventoryInteractions = InventoryInteractions::Single;
    InteractionMethod interactionMethod = InteractionMethod::ContextSensitive;
    bool reverseInventoryCombinations = false;
    bool inventoryDisableDefined = true;
    bool inventoryDisableUnhandled = true;
    bool allowInventoryInteractionsDuringConversations = false;
    bool allowGameplayDuringConversations = false;
    bool selectInvWithUnhandled = false;
    int selectInvWithIconID = 0;
    bool giveInvWithUnhandled = false;
    int giveInvWithIconID = 0;

    /// Inventory interactions as in force: always single when context-sensitive.
    InventoryInteractions EffectiveInventoryInteractions() const;
};

} // namespace Tovel
