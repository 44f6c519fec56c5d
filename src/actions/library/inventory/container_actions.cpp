/*
 * Fills, empties, tests and opens containers, switches item interactions on or off and drives the
 * crafting grid. Where a class has an AssignValues, it resolves the authored settings into runtime
 * fields that Run or CheckCondition then reads, so it has to be called first. The container
 * classes share ChooseContainer to pick their target. Managers are fetched from KickStarter at the
 * moment of use and tested for null, and each Run returns 0.0f whether or not it changed anything.
 */
#include "actions/library/inventory/container_actions.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/vund_game.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/local_variables.h"
#include "data/runtime_inventory.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/player_menus.h"
#include "save/options.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

/// With `useActive`, the container the player opened last; otherwise the one the action names.
Container* ChooseContainer(bool useActive, const Parameters* parameters, int parameterID, int constantID,
                           Container* authored) {
    // The two sources are never mixed: with `useActive` set, the parameter and the authored
    // container are not consulted, even if there is no active container and the result is null.
    if (!useActive) {
        return Assign::File<Container>(parameters, parameterID, constantID, authored);
    }
    PlayerInput* input = KickStarter::playerInput();
    return input ? input->activeContainer.Get() : nullptr;
}

} // namespace

void ActionContainerSet::Describe(Platform::Type<ActionContainerSet>& type) {
    // The runtime fields are left out because AssignValues fills them again on each call.
    FIELDS(type, containerAction, containerTransfer, useActive, container, constantID, parameterID,
           transferContainer, transferContainerConstantID, transferContainerParameterID, invID,
           invParameterID, setAmount, amount, amountParameterID, removeAllInstances);
}
DEFINE_TYPE(ActionContainerSet)

void ActionContainerSet::AssignValues(const Parameters* parameters) {
    // The active container is read here and not in Run, so one that becomes active between the two
    // calls is not picked up.
    runtimeContainer = ChooseContainer(useActive, parameters, parameterID, constantID, container.Get());
    // `useActive` affects only the source; the transfer target is always resolved from its own
    // settings.
    runtimeTransferContainer = Assign::File<Container>(parameters, transferContainerParameterID,
                                                       transferContainerConstantID, transferContainer.Get());
    runtimeInvID = Assign::InvItemID(parameters, invParameterID, invID);
    runtimeAmount = Assign::Integer(parameters, amountParameterID, amount);
}

float ActionContainerSet::Run() {
    Container* box = runtimeContainer.Get();
    if (!box) {
        return 0.0f;
    }
    // `amount` counts only with `setAmount`: an authored amount of 5 with the flag off still gives
    // 1.
    int count = setAmount ? runtimeAmount : 1;
    InvCollection& contents = box->GetInvCollection();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    InvCollection* destination = nullptr;
    if (containerTransfer == ContainerTransfer::TransferToPlayer && inventory) {
        destination = &inventory->PlayerInvCollection();
    } else if (containerTransfer == ContainerTransfer::TransferToOtherContainer && runtimeTransferContainer) {
        destination = &runtimeTransferContainer->GetInvCollection();
    }
    // Kept apart from `destination` so that a wanted but impossible transfer differs from no
    // transfer. If the other container is missing, `transfers` is true and `destination` null, and
    // the removal cases then do nothing instead of deleting the items.
    bool transfers = containerTransfer != ContainerTransfer::DoNotTransfer;
    switch (containerAction) {
    case ContainerAction::Add:
        // The transfer settings play no part in adding.
        box->Add(runtimeInvID, count);
        break;
    case ContainerAction::Remove:
        if (!transfers) {
            // `removeAllInstances` takes precedence over `count`, both here and in the transfer
            // below.
            removeAllInstances ? contents.DeleteAllOfType(runtimeInvID)
                               : contents.Delete(runtimeInvID, count);
        } else if (destination) {
            // The call is made on the receiving collection, with the source as the argument;
            // swapping them would reverse the move.
            removeAllInstances ? destination->Transfer(runtimeInvID, contents)
                               : destination->Transfer(runtimeInvID, contents, count);
        }
        break;
    case ContainerAction::RemoveAll:
        if (!transfers) {
            contents.DeleteAll();
        } else if (destination) {
            destination->TransferAll(contents);
        }
        break;
    }
    return 0.0f;
}

void ActionContainerCheck::Describe(Platform::Type<ActionContainerCheck>& type) {
    FIELDS(type, useActive, container, constantID, parameterID, invID, invParameterID, doCount, intValue,
           intCondition);
}
DEFINE_TYPE(ActionContainerCheck)

void ActionContainerCheck::AssignValues(const Parameters* parameters) {
    runtimeContainer = ChooseContainer(useActive, parameters, parameterID, constantID, container.Get());
    runtimeInvID = Assign::InvItemID(parameters, invParameterID, invID);
}

bool ActionContainerCheck::CheckCondition() {
    if (!runtimeContainer) {
        // A container that could not be resolved fails the check, just as one without the item
        // does.
        return false;
    }
    int count = runtimeContainer->GetCount(runtimeInvID);
    // Without `doCount` the condition and value are ignored. With the defaults, EqualTo and 1, a
    // container holding 3 of the item passes while `doCount` is off and fails once it is on.
    return doCount ? Meets(intCondition, count, intValue) : count > 0;
}

void ActionContainerOpen::Describe(Platform::Type<ActionContainerOpen>& type) {
    FIELDS(type, useActive, container, constantID, parameterID, setElement, menuName, menuParameterID,
           containerElementName, elementParameterID);
}
DEFINE_TYPE(ActionContainerOpen)

void ActionContainerOpen::AssignParentList(ActionList* actionList) {
    // Kept because AssignValues is handed only the parameters but needs the local variables for
    // its token conversion, so this call has to come before that one.
    localVariables = LocalVariablesOf(actionList);
}

void ActionContainerOpen::AssignValues(const Parameters* parameters) {
    runtimeContainer = ChooseContainer(useActive, parameters, parameterID, constantID, container.Get());
    // The same condition decides the path in Run and the result of NumSockets, so the three must
    // change together. In the other case the names are not resolved, and Run does not read them.
    if (setElement && !useActive) {
        // The parameter is applied first and the tokens are converted afterwards, so text supplied
        // by a parameter may contain tokens too.
        runtimeMenuName = VundGame::ConvertTokens(Assign::String(parameters, menuParameterID, menuName),
                                                  Options::GetLanguage(), localVariables.Get(), parameters);
        runtimeElementName =
            VundGame::ConvertTokens(Assign::String(parameters, elementParameterID, containerElementName),
                                    Options::GetLanguage(), localVariables.Get(), parameters);
    }
}

float ActionContainerOpen::Run() {
    // A missing or disabled container ends the step silently, whereas a missing inventory box
    // further down is logged.
    if (!runtimeContainer || !runtimeContainer->IsActiveAndEnabled()) {
        return 0.0f;
    }
    if (!setElement || useActive) {
        runtimeContainer->Interact();
        return 0.0f;
    }
    auto* box =
        dynamic_cast<MenuInventoryBox*>(PlayerMenus::GetElementWithName(runtimeMenuName, runtimeElementName));
    if (!box) {
        LogWarning("Could not find an InventoryBox element '" + runtimeElementName + "' in Menu '" +
                   runtimeMenuName + "'");
        return 0.0f;
    }
    // Set before Recalculate, which would otherwise work with the box's previous container. The
    // override stays in place even if no menu is found for the box.
    box->overrideContainer = runtimeContainer.Get();
    if (Menu* menu = PlayerMenus::GetMenuWithElement(box)) {
        menu->Recalculate();
    }
    return 0.0f;
}

void ActionInventoryInteraction::Describe(Platform::Type<ActionInventoryInteraction>& type) {
    FIELDS(type, invID, parameterID, invInteractionType, interactionID, changeType);
}
DEFINE_TYPE(ActionInventoryInteraction)

void ActionInventoryInteraction::AssignValues(const Parameters* parameters) {
    runtimeInvID = Assign::InvItemID(parameters, parameterID, invID);
}

float ActionInventoryInteraction::Run() {
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Only Standard interactions are refused in Single mode; Combine ones can be changed in either
    // mode. Without a settings manager the test is skipped.
    if (settings && settings->GetInventoryInteractions() == InventoryInteractions::Single &&
        invInteractionType == InvInteractionType::Standard) {
        LogWarning(
            "Cannot change the state of Standard Inventory interactions unless 'Inventory interactions' is "
            "set to 'Multiple'.");
        return 0.0f;
    }
    if (!inventory) {
        return 0.0f;
    }
    // Interaction states are set on each held instance, not on the item's definition, so instances
    // gained later are not affected by this step.
    std::vector<InvCollection::InstancePtr> instances =
        inventory->PlayerInvCollection().GetAllInstances(runtimeInvID);
    if (instances.empty()) {
        LogWarning(
            fmt::format("Cannot change the Interaction state of the Inventory Item {} because no instances "
                        "of the item are currently held by the Player!",
                        runtimeInvID));
        return 0.0f;
    }
    // Every value other than Enable disables the interaction.
    bool enable = changeType == ChangeType::Enable;
    for (const InvCollection::InstancePtr& instance : instances) {
        if (invInteractionType == InvInteractionType::Standard) {
            instance->SetInteractionState(interactionID, enable, false);
        } else {
            instance->SetCombineInteractionState(interactionID, enable, false);
        }
    }
    return 0.0f;
}

void ActionInventoryCrafting::Describe(Platform::Type<ActionInventoryCrafting>& type) {
    FIELDS(type, craftingMethod);
}
DEFINE_TYPE(ActionInventoryCrafting)

float ActionInventoryCrafting::Run() {
    // The method is a plain authored choice that no parameter can replace, which is why this class
    // has no AssignValues. One value can match only one of the two tests.
    if (craftingMethod == ActionCraftingMethod::ClearRecipe) {
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
            inventory->RemoveRecipes();
        }
    }
    if (craftingMethod == ActionCraftingMethod::CreateRecipe) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            menus->CreateRecipe();
        }
    }
    return 0.0f;
}

} // namespace Tovel
