/*
 * Listens for the announcement that a trigger, a hotspot button or an inventory item is about to
 * run its list, and writes preset values into that list's parameters. Each component subscribes
 * while enabled, and its handler first checks that the event concerns the thing it was set up for.
 * It then finds the list or asset and passes it to `AssignParameterValues` with run index 0, the
 * initial configuration. The values take effect only because the announcement comes before the
 * list starts.
 */
#include "actions/preset_parameters.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_kinds.h"
#include "actions/trigger.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "interface/hotspots/hotspot.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

// Nothing to describe: `ownTrigger` is looked up in `OnEnable` and not stored.
void SetTriggerParameters::Describe(Platform::Type<SetTriggerParameters>&) {}
DEFINE_TYPE(SetTriggerParameters)

void SetTriggerParameters::OnEnable() {
    ownTrigger = Owner().GetComponent<Tovel_Trigger>();
    EventManager::OnRunTrigger->Subscribe(this, &SetTriggerParameters::OnRunTrigger);
}

// The events are static and outlive the component, so each subscription has to be undone with the
// same object and method, or the event would go on calling a component that is disabled or gone.
void SetTriggerParameters::OnDisable() {
    EventManager::OnRunTrigger->Unsubscribe(this, &SetTriggerParameters::OnRunTrigger);
}

void SetTriggerParameters::OnRunTrigger(Tovel_Trigger* trigger, Platform::SceneObject*) {
    // The trigger announces itself before it starts its list, so the values are in place when it runs.
    if (!trigger || trigger->source != ActionListSource::AssetFile || &trigger->Owner() != &Owner()) {
        return;
    }
    // Null or without parameters means there is nothing to fill in.
    ActionListAsset* asset = trigger->GetAsset();
    if (!asset || asset->NumParameters() == 0) {
        return;
    }
    // The object may carry several triggers, while the presets were laid out for one. Another
    // trigger's asset is accepted only if its parameter count matches: with 2 parameters on the
    // own asset, one with 2 is filled and one with 3 is left alone. If the own trigger has no
    // asset, there is no count to compare and the values are assigned.
    Tovel_Trigger* own = ownTrigger.Get();
    if (own && own != trigger && own->GetAsset() &&
        own->GetAsset()->NumParameters() != asset->NumParameters()) {
        return;
    }
    AssignParameterValues(asset, 0);
}

void SetInteractionParameters::Describe(Platform::Type<SetInteractionParameters>& type) {
    FIELDS(type, hotspot, interactionType, buttonIndex);
}
DEFINE_TYPE(SetInteractionParameters)

void SetInteractionParameters::OnEnable() {
    EventManager::OnHotspotInteract->Subscribe(this, &SetInteractionParameters::OnHotspotInteract);
}

void SetInteractionParameters::OnDisable() {
    EventManager::OnHotspotInteract->Unsubscribe(this, &SetInteractionParameters::OnHotspotInteract);
}

void SetInteractionParameters::OnHotspotInteract(Hotspot* used, Button* button) {
    Hotspot* own = hotspot.Get();
    if (!own || used != own || !button) {
        return;
    }
    // Compares addresses, not contents: the announced button has to be the very element at
    // `buttonIndex`, so two buttons with equal settings are still told apart. The range check
    // comes first, as the index may no longer fit the hotspot's buttons.
    auto isElement = [&](const std::vector<Button>& buttons) {
        return buttonIndex >= 0 && buttonIndex < static_cast<int>(buttons.size()) &&
               &buttons[static_cast<size_t>(buttonIndex)] == button;
    };
    bool matches = false;
    switch (interactionType) {
    case InteractionType::Use:
        matches = own->provideUseInteraction && isElement(own->useButtons);
        break;
    case InteractionType::Examine:
        // Examine and UnhandledInventory have a single button each, so `buttonIndex` plays no part
        // for them.
        matches = own->provideLookInteraction && &own->lookButton == button;
        break;
    case InteractionType::Inventory:
        matches = own->provideInvInteraction && isElement(own->invButtons);
        break;
    case InteractionType::UnhandledInventory:
        matches = own->provideUnhandledInvInteraction && &own->unhandledInvButton == button;
        break;
    }
    if (!matches) {
        return;
    }
    // An asset's parameters are filled directly, while a scene list goes through the overload that
    // decides between its own parameters and those of an asset. Other sources are left untouched.
    if (own->interactionSource == InteractionSource::AssetFile) {
        if (ActionListAsset* asset = button->assetFile.Get(); asset && asset->NumParameters() > 0) {
            AssignParameterValues(asset, 0);
        }
    } else if (own->interactionSource == InteractionSource::InScene) {
        if (Interaction* list = button->interaction.Get()) {
            AssignParameterValues(*list, 0);
        }
    }
}

void SetInventoryInteractionParameters::Describe(Platform::Type<SetInventoryInteractionParameters>& type) {
    FIELDS(type, itemID, cursorIndex, interactionType);
}
DEFINE_TYPE(SetInventoryInteractionParameters)

void SetInventoryInteractionParameters::OnEnable() {
    EventManager::OnInventoryInteract_Alt->Subscribe(this,
                                                     &SetInventoryInteractionParameters::OnInventoryInteract);
}

void SetInventoryInteractionParameters::OnDisable() {
    EventManager::OnInventoryInteract_Alt->Unsubscribe(
        this, &SetInventoryInteractionParameters::OnInventoryInteract);
}

void SetInventoryInteractionParameters::OnInventoryInteract(const std::shared_ptr<InvInstance>& instance,
                                                            int iconID) {
    if (!instance || instance->ItemID() != itemID) {
        return;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    ActionListAsset* asset = nullptr;
    // In this mode `cursorIndex` picks the interaction and `interactionType` is ignored; in the
    // other branch it is the reverse.
    if (settings && settings->interactionMethod != Tovel_InteractionMethod::ContextSensitive &&
        settings->inventoryInteractions == InventoryInteractions::Multiple) {
        const std::vector<InvInteraction*>& interactions = instance->Interactions();
        if (cursorIndex >= 0 && cursorIndex < static_cast<int>(interactions.size())) {
            InvInteraction* interaction = interactions[static_cast<size_t>(cursorIndex)];
            // The position alone is not enough, since the event fires for whichever icon was used.
            // If `cursorIndex` 1 holds icon 3, an event with icon 3 assigns the values and one
            // with icon 0 does not.
            if (interaction && interaction->icon.id == iconID) {
                asset = interaction->actionList.Get();
            }
        }
    } else if (InvItem* item = instance->GetInvItem()) {
        CursorManager* cursors = KickStarter::cursorManager();
        // Examine is recognised by the look cursor's ID, and Use by icon 0. An event that fits
        // neither leaves `asset` null, so nothing is assigned.
        if (interactionType == InteractionType::Examine && cursors && cursors->lookCursor_ID == iconID) {
            asset = item->lookActionList.Get();
        } else if (interactionType == InteractionType::Use && iconID == 0) {
            asset = item->useActionList.Get();
        }
    }
    if (asset && asset->NumParameters() > 0) {
        AssignParameterValues(asset, 0);
    }
}

} // namespace Tovel
