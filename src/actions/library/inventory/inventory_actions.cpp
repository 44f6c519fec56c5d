#include "actions/library/inventory/inventory_actions.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_inventory.h"
#include "world/characters/player.h"

namespace Tovel {

namespace {

/// Another player's inventory counts only where players can be switched and do not share one.
bool PlayersHaveOwnInventories() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->playerSwitching == PlayerSwitching::Allow && !settings->shareInventory;
}

bool Compare(IntCondition condition, int value, int other) {
    switch (condition) {
    case IntCondition::EqualTo:
        return value == other;
    case IntCondition::NotEqualTo:
        return value != other;
    case IntCondition::LessThan:
        return value < other;
    case IntCondition::MoreThan:
        return value > other;
    }
    return false;
}

} // namespace

void ActionInventorySet::Describe(Platform::Type<ActionInventorySet>& type) {
    FIELDS(type, invAction, invID, parameterID, invIDReplace, replaceParameterID, setAmount, amount,
           amountParameterID, setPlayer, playerID, addToFront, removeLast);
}
DEFINE_TYPE(ActionInventorySet)

void ActionInventorySet::AssignValues(const Parameters* parameters) {
    runtimeInvID = Assign::InvItemID(parameters, parameterID, invID);
    runtimeInvIDReplace = Assign::InvItemID(parameters, replaceParameterID, invIDReplace);
    runtimeAmount = Assign::Integer(parameters, amountParameterID, amount);
}

float ActionInventorySet::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory) {
        return 0.0f;
    }
    int count = setAmount ? runtimeAmount : 1;
    int targetPlayer = setPlayer && PlayersHaveOwnInventories() ? playerID : -1;
    Player* current = KickStarter::player();
    bool otherPlayer = targetPlayer >= 0 && (!current || current->ID != targetPlayer);
    InvCollection& carried = inventory->PlayerInvCollection();
    auto deselectIf = [&](int itemID) {
        const InvCollection::InstancePtr& selected = inventory->SelectedInstance();
        if (InvInstance::IsValid(selected) && selected->ItemID() == itemID) {
            inventory->SetNull();
        }
    };
    switch (invAction) {
    case InvAction::Replace:
        deselectIf(runtimeInvIDReplace);
        inventory->Replace(runtimeInvID, runtimeInvIDReplace, count);
        break;
    case InvAction::Remove:
        if (removeLast) {
            // Nothing was selected last: nothing to remove.
            InvCollection::InstancePtr last = inventory->LastSelectedInstance();
            if (InvInstance::IsValid(last)) {
                inventory->SetNull();
                carried.Delete(last);
            }
            break;
        }
        deselectIf(runtimeInvID);
        if (otherPlayer) {
            setAmount ? inventory->RemoveFromOtherPlayer(runtimeInvID, count, targetPlayer)
                      : inventory->RemoveFromOtherPlayer(runtimeInvID, targetPlayer);
        } else if (setAmount) {
            carried.Delete(runtimeInvID, count);
        } else {
            carried.DeleteAllOfType(runtimeInvID);
        }
        break;
    case InvAction::Add: {
        InventoryManager* items = KickStarter::inventoryManager();
        InvItem* item = items ? items->GetItem(runtimeInvID) : nullptr;
        if (!item) {
            break;
        }
        bool multiple = item->canCarryMultiple;
        int total = multiple && setAmount ? count : 1;
        int stack = multiple && item->maxCount > 0 ? item->maxCount : total;
        // Whole stacks of at most the item's maximum; what a nearly full stack cannot take is placed
        // again, so that nothing of the amount is lost.
        for (int left = total; left > 0; left -= stack) {
            auto instance = InvInstance::Make(item, std::min(left, stack));
            if (otherPlayer) {
                inventory->AddToOtherPlayer(instance, targetPlayer, addToFront);
            } else if (addToFront) {
                InvCollection::PlaceAllUnits(instance, [&](const InvCollection::InstancePtr& units) {
                    return carried.Insert(units, 0, OccupiedSlotBehaviour::ShiftItems);
                });
            } else {
                InvCollection::PlaceAllUnits(
                    instance, [&](const InvCollection::InstancePtr& units) { return carried.Add(units); });
            }
        }
        break;
    }
    }
    return 0.0f;
}

void ActionInventoryCheck::Describe(Platform::Type<ActionInventoryCheck>& type) {
    FIELDS(type, invCheckType, invID, parameterID, doCount, intValue, intValueParameterID, intCondition,
           checkNumberInCategory, categoryIDToCheck, playerToCheck, playerID);
}
DEFINE_TYPE(ActionInventoryCheck)

void ActionInventoryCheck::AssignValues(const Parameters* parameters) {
    runtimeInvID = Assign::InvItemID(parameters, parameterID, invID);
    runtimeIntValue = Assign::Integer(parameters, intValueParameterID, intValue);
}

bool ActionInventoryCheck::CheckCondition() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory) {
        return false;
    }
    bool specific = PlayersHaveOwnInventories() && playerToCheck == PlayerToCheck::Specific;
    int count = 0;
    if (invCheckType == InvCheckType::CarryingSpecificItem) {
        // TODO(RuntimeInventory): the count across every player, for Any.
        count = specific ? inventory->GetCount(runtimeInvID, playerID) : inventory->GetCount(runtimeInvID);
        if (!doCount) {
            return count > 0;
        }
    } else {
        // TODO(RuntimeInventory): the number carried by another player, or by all.
        count = checkNumberInCategory ? inventory->GetNumberOfItemsCarriedInCategory(categoryIDToCheck, false)
                                      : inventory->GetNumberOfItemsCarried(false);
    }
    return Compare(intCondition, count, runtimeIntValue);
}

void ActionInventoryCheckSelected::Describe(Platform::Type<ActionInventoryCheckSelected>& type) {
    FIELDS(type, selectedCheckMethod, invID, parameterID, binID, includeLast);
}
DEFINE_TYPE(ActionInventoryCheckSelected)

void ActionInventoryCheckSelected::AssignValues(const Parameters* parameters) {
    runtimeInvID = Assign::InvItemID(parameters, parameterID, invID);
}

bool ActionInventoryCheckSelected::CheckCondition() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory) {
        return false;
    }
    if (selectedCheckMethod == SelectedCheckMethod::NoneSelected) {
        return !InvInstance::IsValid(inventory->SelectedInstance());
    }
    const InvCollection::InstancePtr& instance =
        includeLast ? inventory->LastSelectedInstance() : inventory->SelectedInstance();
    if (!InvInstance::IsValid(instance)) {
        return false;
    }
    if (selectedCheckMethod == SelectedCheckMethod::SpecificItem) {
        return instance->ItemID() == runtimeInvID;
    }
    return instance->GetInvItem() && instance->GetInvItem()->binID == binID;
}

} // namespace Tovel
