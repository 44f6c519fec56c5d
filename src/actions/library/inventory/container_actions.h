#pragma once
/// Changing and testing scene containers, item interactions and the crafting grid.

#include "actions/action.h"
#include "actions/library/inventory/inventory_actions.h"

namespace Tovel {

class Container;

class ActionContainerSet : public Action {
    DESCRIBED(ActionContainerSet, Action)

public:
    enum class ContainerAction { Add, Remove, RemoveAll };
    enum class ContainerTransfer { DoNotTransfer, TransferToPlayer, TransferToOtherContainer };

    ActionContainerSet()
        : Action(ActionCategory::Container, "Add or remove", "Adds or removes items in a container.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    ContainerAction containerAction = ContainerAction::Add;
    ContainerTransfer containerTransfer = ContainerTransfer::DoNotTransfer;
    /// The container the player opened last, in place of `container`.
    bool useActive = false;
    Platform::Ref<Container> container;
    int constantID = 0;
    int parameterID = -1;
    Platform::Ref<Container> transferContainer;
    int transferContainerConstantID = 0;
    int transferContainerParameterID = -1;
    int invID = 0;
    int invParameterID = -1;
    bool setAmount = false;
    int amount = 1;
    int amountParameterID = -1;
    bool removeAllInstances = false;

private:
    Platform::Ref<Container> runtimeContainer;
    Platform::Ref<Container> runtimeTransferContainer;
    int runtimeInvID = 0;
    int runtimeAmount = 1;
};

/// Output 0 when the container holds the item (or as many as asked).
class ActionContainerCheck : public ActionCheck {
    DESCRIBED(ActionContainerCheck, ActionCheck)

public:
    ActionContainerCheck()
        : ActionCheck(ActionCategory::Container, "Check", "Tests a container's contents.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    /// The container the player opened last, in place of `container`.
    bool useActive = false;
    Platform::Ref<Container> container;
    int constantID = 0;
    int parameterID = -1;
    int invID = 0;
    int invParameterID = -1;
    bool doCount = false;
    int intValue = 1;
    IntCondition intCondition = IntCondition::EqualTo;

private:
    Platform::Ref<Container> runtimeContainer;
    int runtimeInvID = 0;
};

class ActionContainerOpen : public Action {
    DESCRIBED(ActionContainerOpen, Action)

public:
    ActionContainerOpen()
        : Action(ActionCategory::Container, "Open", "Opens a container (its menus appear).") {}
    /// Opening the container's own menus ends the list; showing it in a named box goes on.
    int NumSockets() const override { return setElement && !useActive ? 1 : 0; }
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    /// The container the player opened last, in place of `container`.
    bool useActive = false;
    Platform::Ref<Container> container;
    int constantID = 0;
    int parameterID = -1;
    /// Shows the container in the inventory box `containerElementName` of menu `menuName` instead.
    bool setElement = false;
    std::string menuName;
    int menuParameterID = -1;
    std::string containerElementName;
    int elementParameterID = -1;

private:
    Platform::Ref<LocalVariables> localVariables;
    Platform::Ref<Container> runtimeContainer;
    std::string runtimeMenuName;
    std::string runtimeElementName;
};

class ActionInventoryInteraction : public Action {
    DESCRIBED(ActionInventoryInteraction, Action)

public:
    enum class InvInteractionType { Standard, Combine };

    ActionInventoryInteraction()
        : Action(ActionCategory::Inventory, "Change interaction",
                 "Enables or disables an item interaction.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    int invID = 0;
    int parameterID = -1;
    InvInteractionType invInteractionType = InvInteractionType::Standard;
    int interactionID = 0;
    ChangeType changeType = ChangeType::Enable;

private:
    int runtimeInvID = 0;
};

class ActionInventoryCrafting : public Action {
    DESCRIBED(ActionInventoryCrafting, Action)

public:
    enum class ActionCraftingMethod { ClearRecipe, CreateRecipe };

    ActionInventoryCrafting()
        : Action(ActionCategory::Inventory, "Crafting", "Clears or evaluates the crafting grid.") {}
    float Run() override;

    ActionCraftingMethod craftingMethod = ActionCraftingMethod::ClearRecipe;
};

} // namespace Tovel
