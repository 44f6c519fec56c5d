/*
 * Defines list actions that change what a player carries, alter the selection or copy an item's
 * property into a variable, next to checks that answer yes or no about the inventory. The working
 * actions do their job in Run and hand a float back to the list, while the checks supply
 * CheckCondition and leave the choice of output to ActionCheck. Public fields hold the settings as
 * authored, and private runtime fields hold the values for one run, so a parameter can replace a
 * setting without overwriting it. AssignValues therefore belongs before Run or CheckCondition.
 */
#pragma once
/// Changing and testing what the players carry and what is selected.

#include "actions/action.h"
#include "actions/library/variables/variable_actions.h"

namespace Tovel {

// Declared without its enumerators. A scoped enum is an int underneath by default, so it can
// already be a field here, but code that names one of its values needs the full definition.
enum class SelectItemMode;
enum class InvAction { Add, Remove, Replace };

// Item, replacement item and amount each pair a plain value with a parameter ID, and the three
// runtime fields mirror those pairs. playerID has no parameter and so no runtime copy.
class ActionInventorySet : public Action {
    DESCRIBED(ActionInventorySet, Action)

public:
    ActionInventorySet()
        : Action(ActionCategory::Inventory, "Add or remove",
                 "Adds, removes or replaces items in a player's inventory.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    InvAction invAction = InvAction::Add;
    int invID = 0;
    int parameterID = -1;
    int invIDReplace = 0;
    int replaceParameterID = -1;
    bool setAmount = false;
    int amount = 0;
    int amountParameterID = -1;
    bool setPlayer = false;
    int playerID = 0;
    bool addToFront = false;
    bool removeLast = false;

private:
    int runtimeInvID = 0;
    int runtimeInvIDReplace = 0;
    int runtimeAmount = 0;
};

/// Output 0 when the player carries the item (or as many as asked).
class ActionInventoryCheck : public ActionCheck {
    DESCRIBED(ActionInventoryCheck, ActionCheck)

public:
    enum class InvCheckType { CarryingSpecificItem, NumberOfItemsCarrying };
    enum class PlayerToCheck { Active, Specific, Any };

    ActionInventoryCheck()
        : ActionCheck(ActionCategory::Inventory, "Check",
                      "Tests whether (and how many of) an item is carried.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    InvCheckType invCheckType = InvCheckType::CarryingSpecificItem;
    int invID = 0;
    int parameterID = -1;
    bool doCount = false;
    int intValue = 1;
    int intValueParameterID = -1;
    // Read as a comparison, the defaults ask for exactly one: a count of 1 meets EqualTo with
    // intValue 1, a count of 3 does not.
    IntCondition intCondition = IntCondition::EqualTo;
    bool checkNumberInCategory = false;
    int categoryIDToCheck = 0;
    PlayerToCheck playerToCheck = PlayerToCheck::Active;
    int playerID = 0;

private:
    int runtimeInvID = 0;
    int runtimeIntValue = 1;
};

/// Output 0 when the selection is as asked.
class ActionInventoryCheckSelected : public ActionCheck {
    DESCRIBED(ActionInventoryCheckSelected, ActionCheck)

public:
    enum class SelectedCheckMethod { SpecificItem, InSpecificCategory, NoneSelected };

    ActionInventoryCheckSelected()
        : ActionCheck(ActionCategory::Inventory, "Check selected", "Tests the selected item.") {}
    void AssignValues(const Parameters* parameters) override;
    bool CheckCondition() override;

    SelectedCheckMethod selectedCheckMethod = SelectedCheckMethod::SpecificItem;
    int invID = 0;
    int parameterID = -1;
    int binID = 0;
    bool includeLast = false;

private:
    // invID is the one setting here with a parameter ID beside it, hence the single runtime copy.
    int runtimeInvID = 0;
};

class ActionInventorySelect : public Action {
    DESCRIBED(ActionInventorySelect, Action)

public:
    enum class InventorySelectType { SelectItem, DeselectActive };
    enum class CarryCondition { OnlyIfCarrying, AddIfNotCarrying, IgnoreCurrentInventory };

    ActionInventorySelect() : Action(ActionCategory::Inventory, "Select", "Selects or deselects an item.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    InventorySelectType selectType = InventorySelectType::SelectItem;
    // Value-initialised to 0, because no enumerator can be named from the forward declaration
    // alone.
    SelectItemMode selectItemMode{};
    CarryCondition carryCondition = CarryCondition::OnlyIfCarrying;
    int invID = 0;
    int parameterID = -1;
    bool setAmount = false;
    // Starts at 1, as runtimeAmount does, whereas the amount in ActionInventorySet starts at 0.
    int amount = 1;
    int amountParameterID = -1;

private:
    int runtimeInvID = 0;
    int runtimeAmount = 1;
};

/// Copies an item property into a variable.
class ActionInvProperty : public Action {
    DESCRIBED(ActionInvProperty, Action)

public:
    enum class SetVarAsPropertyMethod { SpecificItem, SelectedItem };

    ActionInvProperty()
        : Action(ActionCategory::Inventory, "Property to Variable",
                 "Copies an item property into a variable.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    SetVarAsPropertyMethod setVarAsPropertyMethod = SetVarAsPropertyMethod::SpecificItem;
    int invID = 0;
    int invParameterID = -1;
    int propertyID = 0;
    bool useLiveValues = false;
    bool multiplyByItemCount = false;
    VariableLocation varLocation = VariableLocation::Global;
    int variableID = 0;
    int varParameterID = -1;
    Platform::Ref<Variables> variables;
    int variablesConstantID = 0;

private:
    int runtimeInvID = 0;
    // A raw pointer, null at first, so it must not be used after the variable it points to is
    // gone.
    GVar* runtimeVariable = nullptr;
};

} // namespace Tovel
