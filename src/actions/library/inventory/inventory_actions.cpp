/*
 * Adds, removes, replaces, counts, selects and reads inventory items for action lists.
 * AssignValues resolves item IDs, amounts and the target variable, and Run or CheckCondition then
 * applies them to the runtime inventory, so the order of the two matters. Settings that name
 * another player are first passed through PlayersHaveOwnInventories and fall back to the active
 * player when it says no. The current selection is state shared through the runtime inventory: the
 * select step sets it, and removing or replacing the selected item clears it. Without a runtime
 * inventory the steps do nothing and the checks return false.
 */
#include "actions/library/inventory/inventory_actions.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/runtime_inventory.h"
#include "platform/object/enum.h"
#include "save/options.h"
#include "world/characters/player.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

/// Another player's inventory counts only where players can be switched and do not share one.
bool PlayersHaveOwnInventories() {
    SettingsManager* settings = KickStarter::settingsManager();
    // Without a settings manager the answer is no, so callers fall back to the active player.
    return settings && settings->playerSwitching == PlayerSwitching::Allow && !settings->shareInventory;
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
    // -1 stands for the current player. The authored `playerID` is dropped when `setPlayer` is off
    // or players have no inventories of their own.
    int targetPlayer = setPlayer && PlayersHaveOwnInventories() ? playerID : -1;
    Player* current = KickStarter::player();
    // Naming the player who is already active takes the ordinary path: with player 2 active and
    // `playerID` 2 this is false, and the carried collection is edited directly. If there is no
    // current player, a target of 0 or above counts as another player.
    bool otherPlayer = targetPlayer >= 0 && (!current || current->ID != targetPlayer);
    // A reference, so the edits below change the inventory itself.
    InvCollection& carried = inventory->PlayerInvCollection();
    // Compares item IDs and not instances, so any selected stack of the item is let go. Validity
    // is tested first because there may be no selection to ask for an ID.
    auto deselectIf = [&](int itemID) {
        const InvCollection::InstancePtr& selected = inventory->SelectedInstance();
        if (InvInstance::IsValid(selected) && selected->ItemID() == itemID) {
            inventory->SetNull();
        }
    };
    switch (invAction) {
    case InvAction::Replace:
        // Done before the swap, so that the outgoing item is no longer the selection when it is
        // replaced.
        deselectIf(runtimeInvIDReplace);
        inventory->Replace(runtimeInvID, runtimeInvIDReplace, count);
        break;
    case InvAction::Remove:
        // Takes precedence over the item ID, the amount and the chosen player, none of which is
        // read on this path.
        if (removeLast) {
            // Nothing was selected last: nothing to remove.
            InvCollection::InstancePtr last = inventory->LastSelectedInstance();
            if (InvInstance::IsValid(last)) {
                // `last` is a local copy, so clearing the selection here cannot change which
                // instance the next line deletes.
                inventory->SetNull();
                // Deletes by instance and not by item ID, so other stacks of the same item stay.
                carried.Delete(last);
            }
            break;
        }
        deselectIf(runtimeInvID);
        if (otherPlayer) {
            // Mind the overloads: the second argument is an amount in the three-argument form but
            // the player in the two-argument form.
            setAmount ? inventory->RemoveFromOtherPlayer(runtimeInvID, count, targetPlayer)
                      : inventory->RemoveFromOtherPlayer(runtimeInvID, targetPlayer);
        } else if (setAmount) {
            carried.Delete(runtimeInvID, count);
        } else {
            // Without `setAmount` a removal takes everything of this type, so the default `count`
            // of 1 is not used here, although it sets how many Add gives.
            carried.DeleteAllOfType(runtimeInvID);
        }
        break;
    case InvAction::Add: {
        InventoryManager* items = KickStarter::inventoryManager();
        InvItem* item = items ? items->GetItem(runtimeInvID) : nullptr;
        // An unknown item ID, or a missing inventory manager, adds nothing and logs nothing.
        if (!item) {
            break;
        }
        bool multiple = item->canCarryMultiple;
        // An item that cannot be carried in multiples is added once whatever the amount: asking
        // for 5 gives 1.
        int total = multiple && setAmount ? count : 1;
        // A maximum of zero or less means no limit, and the whole total then goes into one stack.
        int stack = multiple && item->maxCount > 0 ? item->maxCount : total;
        // Whole stacks of at most the item's maximum; what a nearly full stack cannot take is placed
        // again, so that nothing of the amount is lost.
        for (int left = total; left > 0; left -= stack) {
            // With a total of 7 and a maximum of 3, `left` runs 7, 4, 1 and the stacks made are 3,
            // 3 and 1; `std::min` keeps the last from exceeding what was asked for. A total of
            // zero or less never enters the loop.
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
    // Where players share an inventory or cannot be switched, a Specific or Any setting is treated
    // as Active, and `playerID` is not used.
    PlayerToCheck target = PlayersHaveOwnInventories() ? playerToCheck : PlayerToCheck::Active;
    int count = 0;
    if (invCheckType == InvCheckType::CarryingSpecificItem) {
        switch (target) {
        case PlayerToCheck::Specific:
            count = inventory->GetCount(runtimeInvID, playerID);
            break;
        case PlayerToCheck::Any:
            count = inventory->GetCountFromAllPlayers(runtimeInvID);
            break;
        case PlayerToCheck::Active:
            count = inventory->GetCount(runtimeInvID);
            break;
        }
        // Only the check for a specific item can skip the comparison. The category and total
        // counts below always go on to Meets, whatever `doCount` says.
        if (!doCount) {
            return count > 0;
        }
    } else if (checkNumberInCategory) {
        switch (target) {
        case PlayerToCheck::Specific:
            count = inventory->GetNumberOfItemsCarriedInCategory(categoryIDToCheck, playerID, false);
            break;
        case PlayerToCheck::Any:
            count = inventory->GetNumberOfItemsCarriedInCategoryByAllPlayers(categoryIDToCheck, false);
            break;
        case PlayerToCheck::Active:
            count = inventory->GetNumberOfItemsCarriedInCategory(categoryIDToCheck, false);
            break;
        }
    } else {
        switch (target) {
        case PlayerToCheck::Specific:
            count = inventory->GetNumberOfItemsCarried(playerID, false);
            break;
        case PlayerToCheck::Any:
            count = inventory->GetNumberOfItemsCarriedByAllPlayers(false);
            break;
        case PlayerToCheck::Active:
            count = inventory->GetNumberOfItemsCarried(false);
            break;
        }
    }
    // Compares with the resolved value, so a parameter can supply the number while the condition
    // itself stays as authored.
    return Meets(intCondition, count, runtimeIntValue);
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
    // Handled first because here an invalid selection means success, while for the other methods
    // it means failure. `includeLast` has no effect on this method.
    if (selectedCheckMethod == SelectedCheckMethod::NoneSelected) {
        return !InvInstance::IsValid(inventory->SelectedInstance());
    }
    // With `includeLast` the last selected instance is tested in place of the current one, so the
    // check can still pass after the item has been deselected.
    const InvCollection::InstancePtr& instance =
        includeLast ? inventory->LastSelectedInstance() : inventory->SelectedInstance();
    if (!InvInstance::IsValid(instance)) {
        return false;
    }
    if (selectedCheckMethod == SelectedCheckMethod::SpecificItem) {
        return instance->ItemID() == runtimeInvID;
    }
    // An instance without an item definition fails the category test; the null test has to come
    // before `binID` is read.
    return instance->GetInvItem() && instance->GetInvItem()->binID == binID;
}

void ActionInvProperty::Describe(Platform::Type<ActionInvProperty>& type) {
    FIELDS(type, setVarAsPropertyMethod, invID, invParameterID, propertyID, useLiveValues,
           multiplyByItemCount, varLocation, variableID, varParameterID, variables, variablesConstantID);
}
DEFINE_TYPE(ActionInvProperty)

void ActionInvProperty::AssignValues(const Parameters* parameters) {
    runtimeInvID = Assign::InvItemID(parameters, invParameterID, invID);
    runtimeVariable =
        ResolveVariable(varLocation, variableID, varParameterID, variables.Get(), variablesConstantID,
                        parameters, KickStarter::localVariables(), isAssetFile, true);
}

float ActionInvProperty::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Without a variable there is nothing to write, and nothing to read its type from.
    if (!inventory || !runtimeVariable) {
        return 0.0f;
    }
    // Works on a copy, since the selected item may take the place of the resolved ID, which stays
    // as AssignValues left it.
    int itemID = runtimeInvID;
    if (setVarAsPropertyMethod == SetVarAsPropertyMethod::SelectedItem) {
        const InvCollection::InstancePtr& selected = inventory->SelectedInstance();
        // -1 marks that nothing valid is selected; the range test below turns it into a warning
        // and an early return.
        itemID = InvInstance::IsValid(selected) ? selected->ItemID() : -1;
    }
    // Captures by reference, so the message shows `itemID` as it stands when the warning is
    // raised, including -1 for an empty selection.
    auto missingProperty = [&] {
        LogWarning(
            fmt::format("Cannot find property with ID {} on Inventory item ID {}", propertyID, itemID));
    };
    if (itemID < 0) {
        missingProperty();
        return 0.0f;
    }
    // Live values come from an instance in the inventory, so the item has to be held. Otherwise a
    // one-unit instance is made just to read the property from; it is never added to the
    // inventory, and the item need not be carried.
    InvCollection::InstancePtr instance =
        useLiveValues ? inventory->GetInstance(itemID) : InvInstance::Make(itemID, 1);
    if (!InvInstance::IsValid(instance)) {
        LogWarning(fmt::format("Cannot find Inventory item with ID {}{}", itemID,
                               useLiveValues ? " in the Player's inventory" : ""));
        return 0.0f;
    }
    InvVar* property = instance->GetProperty(propertyID);
    if (!property) {
        missingProperty();
        return 0.0f;
    }
    // A reference to the resolved variable, so the setters below write to it directly and not to a
    // copy.
    GVar& variable = *runtimeVariable;
    // Comes before the type test because a property of any type can be written as text: an Integer
    // property goes into a String variable, but would be refused for a Float one.
    if (variable.type == VariableType::String) {
        variable.SetTextValue(property->GetDisplayValue(Options::GetLanguage(), 1));
        return 0.0f;
    }
    if (variable.type != property->type) {
        LogWarning(
            fmt::format("Cannot assign {} Variable {}'s value from '{}' property because their types do not "
                        "match.",
                        Platform::EnumName(varLocation), variable.label, property->label));
        return 0.0f;
    }
    // Scaling needs both flags, as a count has meaning only for held items. With a property value
    // of 4 and 3 units held, an Integer variable receives 12. Only the Integer and Float cases use
    // the count.
    int count = useLiveValues && multiplyByItemCount ? inventory->GetCount(itemID) : 1;
    switch (variable.type) {
    case VariableType::Integer:
        variable.SetIntegerValue(property->IntegerValue() * count);
        break;
    case VariableType::Float:
        variable.SetFloatValue(property->FloatValue() * static_cast<float>(count));
        break;
    case VariableType::Vector3:
        variable.SetVector3Value(property->Vector3Value());
        break;
    case VariableType::SceneObject:
        variable.SetSceneObjectValue(property->SceneObjectValue());
        break;
    case VariableType::AssetObject:
        variable.SetAssetObjectValue(property->AssetObjectValue());
        break;
    // The remaining types are passed on through their integer value, without scaling.
    default:
        variable.SetIntegerValue(property->IntegerValue());
        break;
    }
    return 0.0f;
}

void ActionInventorySelect::Describe(Platform::Type<ActionInventorySelect>& type) {
    FIELDS(type, selectType, selectItemMode, carryCondition, invID, parameterID, setAmount, amount,
           amountParameterID);
}
DEFINE_TYPE(ActionInventorySelect)

void ActionInventorySelect::AssignValues(const Parameters* parameters) {
    runtimeInvID = Assign::InvItemID(parameters, parameterID, invID);
    runtimeAmount = Assign::Integer(parameters, amountParameterID, amount);
}

float ActionInventorySelect::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!inventory) {
        return 0.0f;
    }
    // Placed before the item lookup and the CanSelectItems test, so deselecting works even if the
    // item ID is invalid or selecting is not allowed.
    if (selectType == InventorySelectType::DeselectActive) {
        inventory->SetNull();
        return 0.0f;
    }
    SettingsManager* settings = KickStarter::settingsManager();
    InventoryManager* items = KickStarter::inventoryManager();
    InvItem* item = items ? items->GetItem(runtimeInvID) : nullptr;
    // A missing settings manager does not block the selection, but a missing item does.
    if ((settings && !settings->CanSelectItems(false)) || !item) {
        return 0.0f;
    }
    SelectItemMode mode = selectItemMode;
    InvCollection& carried = inventory->PlayerInvCollection();
    bool isCarried = carried.Contains(runtimeInvID);
    // Selection without an amount. Items that cannot be carried in multiples always come this way,
    // even with `setAmount` on.
    if (!setAmount || !item->canCarryMultiple) {
        // `isCarried` is not consulted here, so an item the player does not hold can be requested
        // too. In the branches below, an item that is not held and may not be added leaves the
        // current selection as it was.
        if (carryCondition == CarryCondition::IgnoreCurrentInventory) {
            inventory->SelectItemByID(runtimeInvID, mode, true);
        } else if (isCarried) {
            inventory->SelectItemByID(runtimeInvID, mode);
        } else if (carryCondition == CarryCondition::AddIfNotCarrying) {
            inventory->SelectItem(carried.AddToEnd(InvInstance::Make(item, 1)), SelectItemMode::Use);
        }
        return 0.0f;
    }
    int count = std::min(runtimeAmount, item->maxCount);
    InvCollection::InstancePtr chosen;
    if (carryCondition == CarryCondition::IgnoreCurrentInventory) {
        // This instance is selected without being put into the carried collection.
        chosen = InvInstance::Make(item, count);
    } else {
        for (const InvCollection::InstancePtr& instance : carried.GetAllInstances(runtimeInvID)) {
            // One stack must hold the full count, as stacks are not added together. For a count of
            // 3, stacks of 2 and 4 give the second, while stacks of 2 and 2 give none, although 4
            // units are held.
            if (instance->Count() >= count) {
                chosen = instance;
                break;
            }
        }
        if (!chosen && carryCondition == CarryCondition::AddIfNotCarrying) {
            // The item is held but no stack is large enough: the first stack is set to the count
            // instead of a new one being added. With stacks of 2 and 2 and a count of 3, the first
            // becomes 3.
            if (isCarried) {
                chosen = carried.GetFirstInstance(runtimeInvID);
                chosen->SetCount(count);
            } else {
                chosen = carried.AddToEnd(InvInstance::Make(item, count));
            }
        }
    }
    // `chosen` is still empty when no stack sufficed and nothing may be added; the current
    // selection is then left alone.
    if (InvInstance::IsValid(chosen)) {
        chosen->Select(mode);
        // The chosen stack may hold more than was asked for, so the amount is recorded separately:
        // a stack of 4 with a count of 3 gets a transfer count of 3.
        chosen->SetTransferCount(count);
    }
    return 0.0f;
}

} // namespace Tovel
