/*
 * Runs the script actions that set, copy, test and branch on variables, and that apply presets of
 * them. The calls come in a fixed order: AssignParentList picks the scene's local variables,
 * AssignValues swaps parameter values in and turns IDs into variable pointers, and then Run, Skip
 * or GetNextOutputIndex works on those pointers. ResolveVariable is the shared lookup behind this,
 * covering global, local and component variables. Branching actions return the index of the output
 * to follow, or -1 when they have none to give. Set and Copy write to the variable, upload it and
 * tell the action list manager that a variable changed.
 */
#include "actions/library/variables/variable_actions.h"

#include "actions/action_list.h"
#include "actions/action_list_manager.h"
#include "core/engine_version_handler.h"
#include "core/kick_starter.h"
#include "core/vund_game.h"
#include "data/local_variables.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_input.h"
#include "interface/player_menus.h"
#include "platform/animation/animator.h"
#include "platform/base/strings.h"
#include "platform/object/enum.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"
#include "save/options.h"

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace Tovel {

namespace Math = Platform::Math;

// Finds the variable an action means, letting a parameter override the one set on the action. The
// ID is taken by reference, and for global and local variables the overriding ID is written back
// into it, so a caller that must keep its own ID passes a copy. The component pointer is written
// for the Component location alone, so callers set it to null first. Null comes back when nothing
// matches.
GVar* ResolveVariable(VariableLocation location, int& variableID, int parameterID, Variables* variables,
                      int variablesConstantID, const Parameters* parameters, LocalVariables* localVariables,
                      bool inAssetList, bool synchronise, Variables** component) {
    switch (location) {
    case VariableLocation::Global:
        variableID = Assign::VariableID(parameters, parameterID, variableID);
        // The synchronise flag matters for global variables only; the other two locations ignore
        // it.
        return GlobalVariables::GetVariable(variableID, synchronise);
    case VariableLocation::Local:
        if (inAssetList) {
            // A list stored as an asset belongs to no scene, so a local variable cannot be found
            // for it. This returns before the ID is touched.
            return nullptr;
        }
        variableID = Assign::VariableID(parameters, parameterID, variableID);
        return LocalVariables::GetVariable(variableID, localVariables);
    case VariableLocation::Component: {
        Variables* holder = Assign::File<Variables>(parameters, -1, variablesConstantID, variables);
        // The holder may be missing, since a parameter can still supply the variable on the next
        // line.
        GVar* variable = holder ? holder->GetVariable(variableID) : nullptr;
        variable = Assign::Variable(parameters, parameterID, variable);
        if (component) {
            *component = Assign::VariablesComponent(parameters, parameterID, holder);
        }
        return variable;
    }
    }
    return nullptr;
}

void VariableAction::Describe(Platform::Type<VariableAction>& type) {
    FIELDS(type, location, variableID, parameterID, variables, variablesConstantID);
}
DEFINE_TYPE(VariableAction)

LocalVariables* LocalVariablesOf(const ActionList* actionList) {
    // A list in a sub-scene reads that scene's own local variables.
    LocalVariables* own =
        actionList ? EngineVersionHandler::GetLocalVariablesOfSceneObject(actionList->Owner()) : nullptr;
    // Falls back to the main scene's local variables when there is no list or its owner has no set
    // of its own.
    return own ? own : KickStarter::localVariables();
}

void VariableAction::AssignParentList(ActionList* actionList) {
    // Must run before AssignValues, because Resolve looks local variables up in the set stored
    // here.
    localVariables = LocalVariablesOf(actionList);
}

// Stores both the variable and the component that holds it, so that a later Upload can name the
// component. For global and local variables the stored component is null, which also clears one
// left from an earlier run.
GVar* VariableAction::Resolve(const Parameters* parameters, bool synchronise) {
    Variables* component = nullptr;
    runtimeVariable = ResolveVariable(location, variableID, parameterID, variables.Get(), variablesConstantID,
                                      parameters, localVariables.Get(), isAssetFile, synchronise, &component);
    runtimeVariables = component;
    return runtimeVariable;
}

namespace {

/// A formula result as a 32-bit integer; a result that is no number or does not fit counts as 0, like a
/// formula that fails.
int TruncatedFormula(double value) {
    // The bounds are those of the truncated result, not of the raw value: 2147483647.9 passes and
    // becomes 2147483647, and -2147483648.9 passes and becomes -2147483648. The test must come
    // before the cast, since converting a double that does not fit an int is undefined in C++.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0) {
        return 0;
    }
    return static_cast<int>(value);
}

void NotifyVariableChanged() {
    if (ActionListManager* manager = ActionListManager::Instance()) {
        manager->VariableChanged();
    }
}

} // namespace

// ---- Set ------------------------------------------------------------------------------------------------

void ActionVarSet::Describe(Platform::Type<ActionVarSet>& type) {
    FIELDS(type, setVarMethod, setVarMethodString, setVarMethodIntBool, setVarMethodVector, setParameterID,
           intValue, floatValue, boolValue, stringValue, formula, vector3Value, sceneObjectValue,
           assetObjectValue, lineID, menuName, elementName, slotNumber, slotNumberParameterID,
           slotAccountsForOffset, animator, parameterName);
}
DEFINE_TYPE(ActionVarSet)

void ActionVarSet::AssignValues(const Parameters* parameters) {
    // One parameter ID feeds each kind of value, because the variable's type, which decides the
    // value that counts, is not looked at until SetVariable.
    runtimeIntValue = Assign::Integer(parameters, setParameterID, intValue);
    runtimeBoolValue = Assign::Boolean(parameters, setParameterID, boolValue);
    runtimeFloatValue = Assign::Float(parameters, setParameterID, floatValue);
    runtimeVector3Value = Assign::Vector3(parameters, setParameterID, vector3Value);
    // This first token pass has the parameters but no local variables. SetVariable makes a second
    // pass with the local variables just before the text is stored.
    runtimeStringValue = VundGame::ConvertTokens(Assign::String(parameters, setParameterID, stringValue),
                                                 Options::GetLanguage(), nullptr, parameters);
    std::string runtimeFormulaSource = Assign::String(parameters, setParameterID, formula);
    const ActionParameter* parameter = Assign::ParameterWithID(parameters, setParameterID);
    // A scene object parameter wins even when it is empty, so it can be used to clear the
    // variable; the action's own object is used only when the parameter is absent or of another
    // type.
    runtimeSceneObjectValue = parameter && parameter->parameterType == ParameterType::SceneObject
                                  ? parameter->sceneObject.Get()
                                  : sceneObjectValue.Get();
    runtimeAssetObjectValue =
        Assign::Object<Platform::Object>(parameters, setParameterID, assetObjectValue.Get());
    slotNumber = Assign::Integer(parameters, slotNumberParameterID, slotNumber);
    Resolve(parameters);
    // Comes after the lookups and, unlike the string above, gets both the local variables and the
    // parameters in one pass.
    runtimeFormula = VundGame::ConvertTokens(runtimeFormulaSource, Options::GetLanguage(),
                                             localVariables.Get(), parameters);
}

float ActionVarSet::Run() {
    if (runtimeVariable) {
        SetVariable(*runtimeVariable, false);
    }
    return 0.0f;
}

void ActionVarSet::Skip() {
    if (runtimeVariable) {
        SetVariable(*runtimeVariable, true);
    }
}

// Shared last step for Integer, Float and PopUp variables. The value passed in is the new number,
// the amount to add or the upper limit of a random draw, depending on setVarMethod.
void ActionVarSet::SetNumber(GVar& variable, double value, bool doSkip) {
    if (setVarMethod == SetVarMethod::IncreaseByValue && doSkip) {
        // Skipping replays from the backup taken when the skip data was reset, so an increase that
        // already ran is not applied twice.
        variable.RestoreBackupValue();
    }
    // PopUp variables take the integer path, as their value is the index of a label.
    bool isFloat = variable.type == VariableType::Float;
    if (setVarMethod == SetVarMethod::SetAsRandom) {
        // As with adding, an integer draw stays an integer rather than pass through a float.
        if (isFloat) {
            value = Action::RandomSource().Range(0.0f, static_cast<float>(value));
        } else {
            value = Action::RandomSource().Range(0, static_cast<int>(value));
        }
    } else if (setVarMethod == SetVarMethod::IncreaseByValue) {
        // Each type adds in its own kind: an integer passed through a float loses its low digits.
        if (isFloat) {
            value += variable.FloatValue();
        } else {
            // A double holds each 32-bit integer exactly, so the sum is exact before it is
            // wrapped: 2147483647 plus 1 gives 2147483648, which is stored as -2147483648.
            value += variable.IntegerValue();
        }
    }
    if (isFloat) {
        variable.SetFloatValue(static_cast<float>(value));
    } else {
        // Integer sums wrap around as 32-bit arithmetic does rather than leave the range.
        variable.SetIntegerValue(static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value))));
    }
    // Saves the result as the new starting point, so a second increase of the same variable during
    // one skip builds on the first. With a backup of 10 and two increases of 5, the first restores
    // 10 and saves 15, and the second restores 15 and saves 20.
    if (doSkip) {
        variable.BackupValue();
    }
}

// Reads the text an element shows in the current language. A missing element yields an empty
// string, which SetVariable then stores, so the variable's old text is lost.
std::string ActionVarSet::MenuElementText() const {
    MenuElement* element = PlayerMenus::GetElementWithName(menuName, elementName);
    if (!element) {
        LogWarning(fmt::format("Could not find MenuInput '{}' in Menu '{}'", elementName, menuName));
        return {};
    }
    int language = Options::GetLanguage();
    if (auto* input = Platform::Cast<MenuInput>(element)) {
        // An input box holds what was typed in reading order; a right-to-left language stores it reversed.
        RuntimeLanguages* languages = KickStarter::runtimeLanguages();
        bool rightToLeft = languages && languages->LanguageReadsRightToLeft(language);
        return rightToLeft ? Platform::Text::Reverse(input->GetContents()) : input->GetContents();
    }
    // Any other element shows its text once its menu is laid out and the slot is prepared.
    if (Menu* menu = element->ParentMenu()) {
        menu->Recalculate();
    }
    // With slotAccountsForOffset, slotNumber counts through the whole content and the element's
    // offset is taken off: slot 5 at an offset of 3 reads slot 2. Without it, the number is used
    // as it stands.
    int slot = slotAccountsForOffset ? slotNumber - element->GetOffset() : slotNumber;
    element->PreDisplay(slot, language, false);
    return element->GetLabel(slot, language);
}

// Writes the prepared value in the way the variable's type calls for, then uploads and announces
// it. The method fields are separate for numbers, strings, vectors and state machine input, and
// just the ones that fit the type are read.
void ActionVarSet::SetVariable(GVar& variable, bool doSkip) {
    bool fromStateMachine = setVarMethodIntBool == SetVarMethodIntBool::SetAsStateMachineParameter;
    switch (variable.type) {
    case VariableType::Boolean:
        if (fromStateMachine) {
            Platform::Animator* machine = animator.Get();
            // A missing animator or an empty parameter name counts as false here, and as 0 for the
            // numeric types below.
            variable.SetBooleanValue(machine && !parameterName.empty() && machine->GetBool(parameterName));
        } else {
            variable.SetBooleanValue(runtimeBoolValue == BoolValue::True);
        }
        break;
    case VariableType::Integer:
        if (fromStateMachine) {
            // The value is taken as it stands, never added to, from then on.
            Platform::Animator* machine = animator.Get();
            setVarMethod = SetVarMethod::SetValue;
            SetNumber(variable, machine && !parameterName.empty() ? machine->GetInteger(parameterName) : 0,
                      doSkip);
            break;
        }
        SetNumber(variable,
                  setVarMethod == SetVarMethod::Formula
                      ? TruncatedFormula(VundGame::CalculateFormula(runtimeFormula))
                      : runtimeIntValue,
                  doSkip);
        break;
    case VariableType::Float: {
        double value = runtimeFloatValue;
        if (fromStateMachine) {
            Platform::Animator* machine = animator.Get();
            setVarMethod = SetVarMethod::SetValue;
            value = machine && !parameterName.empty() ? machine->GetFloat(parameterName) : 0.0f;
        } else if (setVarMethod == SetVarMethod::Formula) {
            value = VundGame::CalculateFormula(
                VundGame::ConvertTokens(formula, Options::GetLanguage(), localVariables.Get()));
            // The fraction is kept, unlike in TruncatedFormula, but infinity and NaN likewise
            // become 0.
            value = std::isfinite(value) ? value : 0.0;
        }
        SetNumber(variable, value, doSkip);
        break;
    }
    case VariableType::PopUp: {
        int labels = variable.GetNumPopUpValues();
        int value = runtimeIntValue;
        if (setVarMethod == SetVarMethod::SetAsRandom) {
            // The number of labels, not the entered value, is the limit handed to the random draw
            // in SetNumber.
            value = labels;
        } else if (setVarMethod == SetVarMethod::Formula) {
            value = TruncatedFormula(VundGame::CalculateFormula(
                VundGame::ConvertTokens(formula, Options::GetLanguage(), localVariables.Get())));
        } else if (labels > 0) {
            // Keeps an entered value on an existing label: with three labels, 7 becomes 2 and -1
            // becomes 0. The test for labels above is needed because clamp requires its lower
            // bound not to exceed its upper one.
            value = std::clamp(value, 0, labels - 1);
        } else {
            value = 0;
        }
        SetNumber(variable, value, doSkip);
        break;
    }
    case VariableType::String: {
        std::string text;
        if (setVarMethodString == SetVarMethodString::CombinedWithOtherString) {
            text = variable.TextValue() +
                   VundGame::ConvertTokens(stringValue, Options::GetLanguage(), localVariables.Get());
        } else if (setVarMethodString == SetVarMethodString::SetAsMenuElementText) {
            text = MenuElementText();
        } else {
            // The second token pass, made at the moment of writing, so local variable tokens show
            // their values as of now.
            text = VundGame::ConvertTokens(runtimeStringValue, Options::GetLanguage(), localVariables.Get());
        }
        variable.SetStringValue(text, lineID);
        break;
    }
    case VariableType::Vector3: {
        Platform::Vector3 value = runtimeVector3Value;
        if (setVarMethodVector == SetVarMethodVector::IncreaseByValue) {
            value += variable.Vector3Value();
        }
        variable.SetVector3Value(value);
        break;
    }
    case VariableType::SceneObject:
        variable.SetSceneObjectValue(runtimeSceneObjectValue.Get());
        break;
    case VariableType::AssetObject:
        variable.SetAssetObjectValue(runtimeAssetObjectValue.Get());
        break;
    }
    // Runs for each type once the new value is in place. The component is null unless the location
    // is Component.
    variable.Upload(location, runtimeVariables.Get());
    NotifyVariableChanged();
}

// ---- Check ----------------------------------------------------------------------------------------------

void ActionVarCheck::Describe(Platform::Type<ActionVarCheck>& type) {
    FIELDS(type, getVarMethod, compareVariableID, compareVariables, compareVariablesConstantID,
           checkParameterID, intValue, floatValue, intCondition, boolValue, boolCondition, stringValue,
           checkCase, vector3Value, vectorCondition, sceneObjectValue, assetObjectValue);
}
DEFINE_TYPE(ActionVarCheck)

void ActionVarCheck::Upgrade() {
    // The check needs two endings, the first followed when the condition holds and the second when
    // it fails. Endings that are already there are left alone.
    if (endings.empty()) {
        endings = {ActionEnd(false), ActionEnd(true)};
    }
}

void ActionVarCheck::AssignValues(const Parameters* parameters) {
    runtimeIntValue = Assign::Integer(parameters, checkParameterID, intValue);
    runtimeBoolValue = Assign::Boolean(parameters, checkParameterID, boolValue);
    runtimeFloatValue = Assign::Float(parameters, checkParameterID, floatValue);
    runtimeVector3Value = Assign::Vector3(parameters, checkParameterID, vector3Value);
    runtimeStringValue = Assign::String(parameters, checkParameterID, stringValue);
    // intValue doubles as the constant ID of the scene object, so the one field serves both
    // integer and scene object checks.
    runtimeSceneObjectValue = Assign::File(parameters, checkParameterID, intValue, sceneObjectValue.Get());
    runtimeAssetObjectValue =
        Assign::Object<Platform::Object>(parameters, checkParameterID, assetObjectValue.Get());
    Resolve(parameters);
    // Cleared first so that a pointer from an earlier run is not used when the check is against an
    // entered value.
    runtimeCompareVariable = nullptr;
    // ResolveVariable may overwrite the ID it is given, so a copy is passed and compareVariableID
    // stays as set.
    int compareID = compareVariableID;
    switch (getVarMethod) {
    case GetVarMethod::EnteredValue:
        break;
    case GetVarMethod::GlobalVariable:
        runtimeCompareVariable = ResolveVariable(VariableLocation::Global, compareID, checkParameterID,
                                                 nullptr, 0, parameters, nullptr, false, true);
        break;
    case GetVarMethod::LocalVariable:
        runtimeCompareVariable = ResolveVariable(VariableLocation::Local, compareID, checkParameterID,
                                                 nullptr, 0, parameters, localVariables.Get(), false, true);
        break;
    case GetVarMethod::ComponentVariable:
        runtimeCompareVariable =
            ResolveVariable(VariableLocation::Component, compareID, checkParameterID, compareVariables.Get(),
                            compareVariablesConstantID, parameters, nullptr, false, true);
        break;
    }
}

// Gives 0 when the condition holds, 1 when it fails and -1 when either variable cannot be found. A
// missing variable is thus kept apart from a failed check.
int ActionVarCheck::GetNextOutputIndex() {
    if (getVarMethod != GetVarMethod::EnteredValue && !runtimeCompareVariable) {
        LogWarning("The 'Variable: Check' Action halted the ActionList because it cannot find the " +
                   Platform::EnumName(getVarMethod) + " to compare with.");
        return -1;
    }
    if (!runtimeVariable) {
        LogWarning(
            fmt::format("The 'Variable: Check' Action halted the ActionList because it cannot find the {} "
                        "Variable with an ID of {}",
                        Platform::EnumName(location), variableID));
        return -1;
    }
    return CheckCondition(*runtimeVariable, runtimeCompareVariable) ? 0 : 1;
}

bool Meets(IntCondition condition, int value, int other) {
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

// Equality allows for rounding but the ordering tests are exact, so two nearly equal values can
// pass both EqualTo and LessThan.
bool Meets(IntCondition condition, float value, float other) {
    switch (condition) {
    case IntCondition::EqualTo:
        return Platform::Math::Approximately(value, other);
    case IntCondition::NotEqualTo:
        return !Platform::Math::Approximately(value, other);
    case IntCondition::LessThan:
        return value < other;
    case IntCondition::MoreThan:
        return value > other;
    }
    return false;
}

bool Meets(BoolCondition condition, bool equal) {
    // Callers work out equality in the way their type needs, and this just flips it for
    // NotEqualTo.
    return condition == BoolCondition::EqualTo ? equal : !equal;
}

bool ActionVarCheck::CheckCondition(GVar& variable, GVar* compare) {
    // A type mismatch counts as a failed condition, so the list goes on through output 1 instead
    // of halting.
    if (compare && compare->type != variable.type) {
        LogWarning(fmt::format("Cannot compare {} and {} as they are not the same type!", variable.label,
                               compare->label));
        return false;
    }
    switch (variable.type) {
    case VariableType::Boolean: {
        // Booleans are compared as integers, with an entered True standing for 1 and False for 0.
        int other = compare ? compare->IntegerValue() : (runtimeBoolValue == BoolValue::True ? 1 : 0);
        return Meets(boolCondition, variable.IntegerValue() == other);
    }
    case VariableType::Integer:
    case VariableType::PopUp: {
        return Meets(intCondition, variable.IntegerValue(),
                     compare ? compare->IntegerValue() : runtimeIntValue);
    }
    case VariableType::Float:
        return Meets(intCondition, variable.FloatValue(),
                     compare ? compare->FloatValue() : runtimeFloatValue);
    case VariableType::String: {
        std::string mine = variable.TextValue();
        std::string other = compare ? compare->TextValue()
                                    : VundGame::ConvertTokens(runtimeStringValue, Options::GetLanguage(),
                                                              localVariables.Get());
        // Both sides are lowered, so "Key" and "key" match unless checkCase is set.
        if (!checkCase) {
            mine = Platform::Text::ToLower(mine);
            other = Platform::Text::ToLower(other);
        }
        return Meets(boolCondition, mine == other);
    }
    case VariableType::Vector3:
        if (vectorCondition == VectorCondition::EqualTo) {
            return Platform::Math::Equal(variable.Vector3Value(),
                                         compare ? compare->Vector3Value() : runtimeVector3Value);
        }
        if (compare) {
            Platform::Vector3 a = variable.Vector3Value();
            Platform::Vector3 b = compare->Vector3Value();
            // Compares lengths by their squares, which gives the same order without square roots:
            // (3, 4, 0) gives 25 and beats (0, 0, 4) with 16.
            return glm::dot(a, a) > glm::dot(b, b);
        }
        // Against an entered value, the length is tested against the float field, not the vector:
        // (3, 4, 0) has length 5 and passes for 4.5.
        return Platform::Math::Magnitude(variable.Vector3Value()) > runtimeFloatValue;
    case VariableType::SceneObject: {
        if (compare) {
            runtimeSceneObjectValue = compare->SceneObjectValue();
        }
        Platform::SceneObject* mine = variable.SceneObjectValue();
        Platform::SceneObject* other = runtimeSceneObjectValue.Get();
        int id = ConstantIDOf(mine);
        // Two different objects also match when they share a constant ID. An ID of 0 is left out,
        // or any two objects without an ID would count as equal. Two empty references match as the
        // same null pointer.
        bool equal = mine == other || (id != 0 && id == ConstantIDOf(other));
        return Meets(boolCondition, equal);
    }
    case VariableType::AssetObject:
        if (compare) {
            runtimeAssetObjectValue = compare->AssetObjectValue();
        }
        return Meets(boolCondition, variable.AssetObjectValue() == runtimeAssetObjectValue.Get());
    }
    return false;
}

// ---- Sequence and random ---------------------------------------------------------------------------------

void ActionVarSequence::Describe(Platform::Type<ActionVarSequence>& type) {
    FIELDS(type, numSockets, doLoop, saveToVariable, ownVarValue);
}
DEFINE_TYPE(ActionVarSequence)

void ActionVarSequence::AssignValues(const Parameters* parameters) {
    // Left null when the action keeps its own count, so no variable is looked up.
    runtimeVariable = saveToVariable ? Resolve(parameters) : nullptr;
}

int ActionVarSequence::GetNextOutputIndex() {
    if (numSockets < 1) {
        LogWarning("'Variable: Run sequence' Action has no outputs to choose from!");
        return -1;
    }
    if (!saveToVariable) {
        // The action's own count starts from 0 and is returned before it moves on. With three
        // outputs, looping gives 0, 1, 2, 0, while not looping gives 0, 1, 2, 2.
        int result = ownVarValue;
        ownVarValue++;
        if (ownVarValue >= numSockets) {
            ownVarValue = doLoop ? 0 : numSockets - 1;
        }
        return result;
    }
    if (variableID == -1 || !runtimeVariable) {
        return -1;
    }
    if (runtimeVariable->type != VariableType::Integer) {
        LogWarning(
            "'Variable: Run sequence' Action is referencing a Variable that does not exist or is not an "
            "Integer!");
        return -1;
    }
    // The saved count starts from 1, unlike the action's own, and a variable still at 0 is read as
    // 1. With three outputs, a value of 2 stores 3 and returns output 1; the next run returns
    // output 2 and stores 1 when looping or 3 when not.
    int value = std::max(runtimeVariable->IntegerValue(), 1);
    int next = value + 1;
    if (next > numSockets) {
        next = doLoop ? 1 : numSockets;
    }
    runtimeVariable->SetIntegerValue(next);
    runtimeVariable->Upload(location, runtimeVariables.Get());
    return value - 1;
}

void ActionRandomCheck::Describe(Platform::Type<ActionRandomCheck>& type) {
    FIELDS(type, numSockets, disallowSuccessive, saveToVariable, ownVarValue);
}
DEFINE_TYPE(ActionRandomCheck)

void ActionRandomCheck::AssignValues(const Parameters* parameters) {
    runtimeVariable = saveToVariable ? Resolve(parameters) : nullptr;
}

int ActionRandomCheck::GetNextOutputIndex() {
    if (numSockets < 1) {
        LogWarning("Could not compute Random check because no values were possible!");
        return -1;
    }
    int result = RandomSource().Range(0, numSockets);
    // With a single output the redraw below could never find a different one and would not end.
    // When repeats are allowed the draw is returned without being remembered.
    if (numSockets < 2 || !disallowSuccessive) {
        return result;
    }
    bool integerVariable = runtimeVariable && runtimeVariable->type == VariableType::Integer;
    if (saveToVariable) {
        if (integerVariable) {
            // The variable's value replaces the action's own memory of the last output. If there
            // is no Integer variable, that memory is used instead and the choice still goes ahead.
            ownVarValue = runtimeVariable->IntegerValue();
        } else {
            LogWarning("No Integer variable found!");
        }
    }
    // Draws again until the output differs from the last one. With three outputs and a last result
    // of 1, either 0 or 2 comes out.
    while (result == ownVarValue) {
        result = RandomSource().Range(0, numSockets);
    }
    ownVarValue = result;
    if (saveToVariable && integerVariable) {
        // Stores the output index itself, counted from 0, whereas the sequence action stores a
        // count from 1.
        runtimeVariable->SetIntegerValue(result);
    }
    return result;
}

// ---- Copy, pop-up switch and presets -----------------------------------------------------------------

void ActionVarCopy::Describe(Platform::Type<ActionVarCopy>& type) {
    FIELDS(type, oldLocation, oldVariableID, oldParameterID, oldVariables, oldVariablesConstantID,
           newLocation, newVariableID, newParameterID, newVariables, newVariablesConstantID);
}
DEFINE_TYPE(ActionVarCopy)

void ActionVarCopy::AssignParentList(ActionList* actionList) {
    localVariables = LocalVariablesOf(actionList);
}

void ActionVarCopy::AssignValues(const Parameters* parameters) {
    // The source is read as it stands, without refreshing a linked value first.
    oldRuntimeVariable =
        ResolveVariable(oldLocation, oldVariableID, oldParameterID, oldVariables.Get(),
                        oldVariablesConstantID, parameters, localVariables.Get(), isAssetFile, false);
    Variables* component = nullptr;
    // The component is asked for on this side only, because the target is the one that gets
    // uploaded.
    newRuntimeVariable = ResolveVariable(newLocation, newVariableID, newParameterID, newVariables.Get(),
                                         newVariablesConstantID, parameters, localVariables.Get(),
                                         isAssetFile, true, &component);
    newRuntimeVariables = component;
}

float ActionVarCopy::Run() {
    // Nothing is changed or announced unless both variables were found.
    if (oldRuntimeVariable && newRuntimeVariable) {
        newRuntimeVariable->CopyFromVariable(*oldRuntimeVariable, oldLocation);
        NotifyVariableChanged();
        newRuntimeVariable->Upload(newLocation, newRuntimeVariables.Get());
    }
    return 0.0f;
}

void ActionVarPopup::Describe(Platform::Type<ActionVarPopup>& type) {
    FIELDS(type, numSockets);
}
DEFINE_TYPE(ActionVarPopup)

int ActionVarPopup::GetNextOutputIndex() {
    if (!runtimeVariable) {
        LogWarning("Variable: Pop Up switch Action is referencing a Variable that does not exist!");
    } else if (runtimeVariable->type != VariableType::PopUp) {
        LogWarning("Variable: Pop Up switch Action is referencing a Variable that is not a PopUp!");
        // Dropping the pointer makes a variable of the wrong type end in the same -1 as a missing
        // one.
        runtimeVariable = nullptr;
    }
    if (numSockets < 1) {
        LogWarning("Variable: Pop Up switch Action has no outputs to choose from!");
        return -1;
    }
    // The index of the chosen label is the output to follow, so the third label leads to output 2.
    return runtimeVariable ? runtimeVariable->IntegerValue() : -1;
}

void ActionVarPreset::Describe(Platform::Type<ActionVarPreset>& type) {
    FIELDS(type, location, presetID, parameterID, ignoreOptionLinked);
}
DEFINE_TYPE(ActionVarPreset)

void ActionVarPreset::AssignParentList(ActionList* actionList) {
    localVariables = LocalVariablesOf(actionList);
}

void ActionVarPreset::AssignValues(const Parameters* parameters) {
    runtimePresetID = Assign::Integer(parameters, parameterID, presetID);
}

float ActionVarPreset::Run() {
    // Local presets apply only to lists that live in a scene; a list stored as an asset takes the
    // global branch whatever its location says. A scene list without local variables does nothing.
    if (location == VariableLocation::Local && !isAssetFile) {
        if (LocalVariables* locals = localVariables.Get()) {
            locals->AssignFromPreset(runtimePresetID);
        }
    } else if (RuntimeVariables* globals = KickStarter::runtimeVariables()) {
        globals->AssignFromPreset(runtimePresetID, ignoreOptionLinked);
    }
    return 0.0f;
}

} // namespace Tovel
