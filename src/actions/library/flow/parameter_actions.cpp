/*
 * Writes and tests the parameters of action lists. Both actions first choose a target set through
 * TargetParameters: that of the running list, of a list in the scene or of an asset. AssignValues
 * finds the parameters by ID in that set and resolves the values to use, so it has to come before
 * Run or the check. ActionParamSet then writes one parameter in a single call, from an entered
 * value, a global variable, a random draw, another parameter or an animator. ActionParamCheck
 * compares one parameter and turns the result into an output index.
 */
#include "actions/library/flow/parameter_actions.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/vund_game.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/runtime_variables.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/object/enum.h"
#include "platform/scene/scene_object.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

/// The parameters the action reads or writes: the running list's, a scene list's or an asset's.
Parameters* TargetParameters(bool own, ActionList* running, ActionListSource source, ActionList* list,
                             ActionListAsset* asset) {
    // Each of the three sources may be absent, and null is then returned. The callers pass it on
    // to the lookup by ID and test only the parameter that comes back.
    if (own) {
        return running ? running->ParametersInUse() : nullptr;
    }
    if (source == ActionListSource::AssetFile) {
        return asset ? asset->GetParameters() : nullptr;
    }
    return list ? list->ParametersInUse() : nullptr;
}

} // namespace

// ---- Set parameter ---------------------------------------------------------------------------------------

void ActionParamSet::Describe(Platform::Type<ActionParamSet>& type) {
    FIELDS(type, changeOwn, actionListSource, actionList, actionListConstantID, actionListAsset, parameterID,
           setParamMethod, intValue, intValueMax, floatValue, floatValueMax, stringValue, sceneObjectValue,
           sceneObjectConstantID, assetObjectValue, vector3Value, variables, ownParamID, globalVariableID,
           parameterToCopyID, animator, animatorConstantID, animatorParameterID, animatorParameterName);
}
DEFINE_TYPE(ActionParamSet)

void ActionParamSet::AssignValues(const Parameters* parameters) {
    // The list itself cannot come from a parameter, hence the null and -1; only the constant ID
    // and the direct reference are given.
    ActionList* list = Assign::File<ActionList>(nullptr, -1, actionListConstantID, actionList.Get());
    Parameters* target =
        TargetParameters(changeOwn, runningList.Get(), actionListSource, list, actionListAsset.Get());
    _parameter = Assign::ParameterWithID(target, parameterID);
    // Looked up in the same target set as the parameter being written, so a copy stays within one
    // list's parameters.
    _parameterToCopy = Assign::ParameterWithID(target, parameterToCopyID);
    // An asset outlives the scene, so a scene object it is given must be found again by its Constant ID.
    ActionList* running = runningList.Get();
    // For the running list, being a RuntimeActionList or having an asset file as its source counts
    // as an asset. For another list, this action's own source setting decides.
    bool toAsset = changeOwn ? running && (running->IsA<RuntimeActionList>() ||
                                           running->source == ActionListSource::AssetFile)
                             : actionListSource == ActionListSource::AssetFile;
    if (toAsset && sceneObjectValue && sceneObjectConstantID == 0) {
        // The ID is kept in the field, so once one is found later runs do not look for it again.
        // Zero stands for no ID; after the warning the action still goes on with the direct
        // reference.
        sceneObjectConstantID = ConstantIDOf(sceneObjectValue.Get());
        if (sceneObjectConstantID == 0) {
            LogWarning(fmt::format("The GameObject '{}' needs a Constant ID number to be passed to an "
                                   "ActionList asset.",
                                   sceneObjectValue->name));
        }
    }
    // Has to follow the block above, which may just have filled in the constant ID used here.
    runtimeSceneObjectValue = Assign::File(nullptr, -1, sceneObjectConstantID, sceneObjectValue.Get());
    runtimeVariables = variables;
    if (setParamMethod == SetParamMethod::CopiedFromAnimator) {
        // Here the parameters are those handed to the action, not the target set: the animator may
        // be given by a parameter of the list that runs the action.
        runtimeAnimator = Assign::File<Platform::Animator>(parameters, animatorParameterID,
                                                           animatorConstantID, animator.Get());
    }
    // The entered value may itself come from a parameter of the running list.
    runtimeIntValue = intValue;
    runtimeFloatValue = Assign::Float(parameters, ownParamID, floatValue);
    runtimeStringValue = Assign::String(parameters, ownParamID, stringValue);
    runtimeVector3Value = Assign::Vector3(parameters, ownParamID, vector3Value);
    runtimeAssetObjectValue =
        Assign::Object<Platform::Object>(parameters, ownParamID, assetObjectValue.Get());
    // The types must match exactly because several kinds share intValue. An inventory item
    // parameter holding 3 must not turn into document 3.
    if (const ActionParameter* own = Assign::ParameterWithID(parameters, ownParamID);
        own && _parameter && own->parameterType == _parameter->parameterType) {
        runtimeIntValue = own->intValue;
        if (own->parameterType == ParameterType::SceneObject) {
            runtimeSceneObjectValue = own->sceneObject;
        } else if (own->parameterType == ParameterType::ComponentVariable) {
            // A component variable is named by two values, the Variables component and the number
            // within it. The number was taken over above with intValue, so both halves come from
            // the same parameter.
            runtimeVariables = own->variables;
        }
    }
}

float ActionParamSet::Run() {
    // Nothing is written without a target parameter. The action finishes all the same, so a wrong
    // ID does not hold up the list.
    if (!_parameter) {
        LogWarning("Cannot set parameter value since it cannot be found!");
        return 0.0f;
    }
    ActionParameter& parameter = *_parameter;
    switch (setParamMethod) {
    case SetParamMethod::EnteredHere:
        // The parameter's type, not the action's settings, selects which of the resolved values is
        // written; the others are ignored.
        switch (parameter.parameterType) {
        case ParameterType::SceneObject:
            // The constant ID goes in with the object, as ActionParamCheck can later compare a
            // scene object parameter by that number alone.
            parameter.SetValue(runtimeSceneObjectValue.Get(), sceneObjectConstantID);
            break;
        case ParameterType::String:
            parameter.SetValue(runtimeStringValue);
            break;
        case ParameterType::Float:
            parameter.SetValue(runtimeFloatValue);
            break;
        case ParameterType::AssetObject:
            parameter.SetValue(runtimeAssetObjectValue.Get());
            break;
        case ParameterType::Vector3:
            parameter.SetValue(runtimeVector3Value);
            break;
        case ParameterType::ComponentVariable:
            parameter.SetValue(runtimeVariables.Get(), runtimeIntValue);
            break;
        default:
            // Covers the kinds held as a plain number: integers, booleans, and the IDs of items,
            // documents and variables.
            parameter.SetValue(runtimeIntValue);
            break;
        }
        break;
    case SetParamMethod::CopiedFromGlobalVariable: {
        GVar* variable = GlobalVariables::GetVariable(globalVariableID, true);
        // With no such variable, the parameter keeps its old value.
        if (!variable) {
            break;
        }
        switch (parameter.parameterType) {
        case ParameterType::SceneObject:
            parameter.SetValue(variable->SceneObjectValue());
            break;
        case ParameterType::String:
            parameter.SetValue(variable->TextValue());
            break;
        case ParameterType::Float:
            parameter.SetValue(variable->FloatValue());
            break;
        case ParameterType::AssetObject:
            parameter.SetValue(variable->AssetObjectValue());
            break;
        case ParameterType::Vector3:
            parameter.SetValue(variable->Vector3Value());
            break;
        case ParameterType::Integer:
        case ParameterType::Boolean:
            parameter.SetValue(variable->IntegerValue());
            break;
        case ParameterType::InventoryItem:
            // A text variable names the item, and the parameter stores the ID of the item found:
            // if the text matches an item with ID 4, 4 is written. When no item or no inventory
            // manager is found, the parameter stays as it was, with no warning.
            if (variable->type == VariableType::String) {
                InventoryManager* inventory = KickStarter::inventoryManager();
                if (InvItem* item = inventory ? inventory->GetItem(variable->TextValue()) : nullptr) {
                    parameter.SetValue(item->id);
                }
            } else if (variable->type == VariableType::Integer) {
                // An integer variable is taken as the item's ID directly, without checking that
                // such an item exists.
                parameter.SetValue(variable->IntegerValue());
            } else {
                LogWarning("Only variables of type Integer or String can update an Inventory item parameter");
            }
            break;
        case ParameterType::Document:
            if (variable->type == VariableType::Integer) {
                parameter.SetValue(variable->IntegerValue());
            } else {
                LogWarning("Only variables of type Integer can update a Document parameter");
            }
            break;
        // The remaining kinds, such as the parameters that refer to a variable, are left unchanged
        // without a warning.
        default:
            break;
        }
        break;
    }
    case SetParamMethod::Random:
        switch (parameter.parameterType) {
        case ParameterType::Float:
            // The bounds are the entered fields themselves. The runtime values, which may have
            // come from a parameter, play no part in a random draw.
            parameter.SetValue(RandomSource().Range(floatValue, floatValueMax));
            break;
        case ParameterType::Integer:
            // The upper bound of an integer range is exclusive, so 1 is added to let the entered
            // maximum come up: 1 and 6 become a range of 1 to 7, giving 1 to 6.
            parameter.SetValue(RandomSource().Range(intValue, intValueMax + 1));
            break;
        case ParameterType::Boolean:
            // With the upper bound excluded, this gives 0 or 1, the two values a boolean parameter
            // holds in its number.
            parameter.SetValue(RandomSource().Range(0, 2));
            break;
        default:
            LogWarning(fmt::format("Parameters of type '{}' cannot be set randomly.",
                                   Platform::EnumName(parameter.parameterType)));
            break;
        }
        break;
    case SetParamMethod::CopiedFromParameter:
        // The types of the two parameters are not compared here; what happens with different ones
        // is up to CopyValues.
        if (_parameterToCopy) {
            parameter.CopyValues(*_parameterToCopy);
        } else {
            LogWarning("Cannot copy parameter value since it cannot be found!");
        }
        break;
    case SetParamMethod::CopiedFromAnimator: {
        Platform::Animator* machine = runtimeAnimator.Get();
        if (!machine) {
            LogWarning(fmt::format("Cannot set the value of parameter {}, because no Animator was found.",
                                   parameter.label));
            break;
        }
        // Checked after the animator, so when both are missing only the animator is reported.
        if (animatorParameterName.empty()) {
            LogWarning("Cannot set a parameter value from Animator because no Animator parameter was named.");
            break;
        }
        switch (parameter.parameterType) {
        case ParameterType::Float:
            parameter.SetValue(machine->GetFloat(animatorParameterName));
            break;
        case ParameterType::Integer:
            parameter.SetValue(machine->GetInteger(animatorParameterName));
            break;
        case ParameterType::Boolean:
            // Parameters keep booleans as numbers, and ActionParamCheck counts only 1 as true, so
            // the flag is written as exactly 1 or 0.
            parameter.SetValue(machine->GetBool(animatorParameterName) ? 1 : 0);
            break;
        default:
            LogWarning(fmt::format("Parameters of type '{}' cannot be set from an Animator.",
                                   Platform::EnumName(parameter.parameterType)));
            break;
        }
        break;
    }
    }
    // Every path ends here after one call, failed lookups included, so this action never makes the
    // list wait.
    return 0.0f;
}

// ---- Check parameter -------------------------------------------------------------------------------------

void ActionParamCheck::Describe(Platform::Type<ActionParamCheck>& type) {
    FIELDS(type, checkOwn, actionListSource, actionList, actionListConstantID, actionListAsset, parameterID,
           compareParameterID, intValue, floatValue, intCondition, boolValue, boolCondition, stringValue,
           vector3Value, vectorCondition, compareVariableID, compareVariables, compareObject,
           compareObjectConstantID, compareAssetObject, sceneObjectCompareType);
}
DEFINE_TYPE(ActionParamCheck)

void ActionParamCheck::AssignValues(const Parameters* parameters) {
    ActionList* list = Assign::File<ActionList>(nullptr, -1, actionListConstantID, actionList.Get());
    Parameters* target =
        TargetParameters(checkOwn, runningList.Get(), actionListSource, list, actionListAsset.Get());
    _parameter = Assign::ParameterWithID(target, parameterID);
    // Taken from the same target set as the checked parameter, so two parameters of different
    // lists cannot be compared with each other.
    _compareParameter = Assign::ParameterWithID(target, compareParameterID);
    // Compared with itself, the entered value counts.
    if (_compareParameter == _parameter) {
        _compareParameter = nullptr;
    }
    // Only the Variables component is resolved ahead of time. The scene object to compare with is
    // looked up in Holds, at the time of the check.
    runtimeCompareVariables =
        Assign::File<Variables>(nullptr, -1, compareObjectConstantID, compareVariables.Get());
}

int ActionParamCheck::GetNextOutputIndex() {
    // Returns -1, which is neither of the two outputs, so a missing parameter is kept apart from a
    // condition that fails.
    if (!_parameter) {
        return -1;
    }
    switch (_parameter->parameterType) {
    case ParameterType::InventoryItem:
    case ParameterType::GlobalVariable:
    case ParameterType::LocalVariable:
    case ParameterType::Document:
    case ParameterType::ComponentVariable:
        // These kinds hold IDs, and -1 means that none was chosen. With no parameter to compare
        // with either, there is nothing to test, so neither output is picked.
        if (!_compareParameter && compareVariableID == -1) {
            return -1;
        }
        break;
    default:
        break;
    }
    // Output 0 is for a condition that holds and output 1 for one that does not.
    return CheckCondition() ? 0 : 1;
}

bool ActionParamCheck::CheckCondition() {
    if (!_parameter) {
        LogWarning("Cannot check state of variable since it cannot be found!");
        return false;
    }
    // This case and the next come before the general rule because they compare with a parameter of
    // another type, which the same-type test further down would drop.
    if (_parameter->parameterType == ParameterType::SceneObject &&
        sceneObjectCompareType == SceneObjectCompareType::ConstantID) {
        // The parameter's number is its object's constant ID.
        bool byParameter = _compareParameter && _compareParameter->parameterType == ParameterType::Integer;
        // Only the numbers are compared, so the object need not be present: a parameter holding 42
        // matches an entered 42. A comparison parameter that is not an Integer is passed over for
        // the entered number.
        return _parameter->intValue == (byParameter ? _compareParameter->intValue : intValue);
    }
    if (_parameter->parameterType == ParameterType::Vector3 &&
        vectorCondition == VectorCondition::MagnitudeGreaterThan) {
        // The length is measured against a number, which a Float parameter may give.
        bool byParameter = _compareParameter && _compareParameter->parameterType == ParameterType::Float;
        float threshold = byParameter ? _compareParameter->floatValue : floatValue;
        // The comparison is strict: the vector (3, 4, 0) has length 5, which passes a threshold of
        // 4.9 but not one of 5.
        return Platform::Math::Magnitude(_parameter->vector3Value) > threshold;
    }
    // A comparison parameter of a different type is ignored and the entered value is used in its
    // place. Holds can therefore read the matching field of both without checking types again.
    const ActionParameter* compare =
        _compareParameter && _compareParameter->parameterType == _parameter->parameterType ? _compareParameter
                                                                                           : nullptr;
    return Holds(*_parameter, compare);
}

bool ActionParamCheck::Holds(const ActionParameter& parameter, const ActionParameter* compare) {
    switch (parameter.parameterType) {
    case ParameterType::SceneObject: {
        // A comparison parameter takes precedence over the entered object, even when the object it
        // holds is empty.
        Platform::SceneObject* other =
            compare ? compare->sceneObject.Get()
                    : Assign::File(nullptr, -1, compareObjectConstantID, compareObject.Get());
        if (!other) {
            // The entered object has an ID but was not found, so the IDs are compared instead.
            // This lets a parameter match an object that cannot be found at the moment.
            if (compareObjectConstantID != 0 && !compare) {
                return compareObjectConstantID == parameter.intValue;
            }
            // With nothing to compare with, the test becomes whether the parameter is empty too.
            return !parameter.sceneObject;
        }
        return parameter.sceneObject == other;
    }
    case ParameterType::String: {
        // Tokens are converted only in the entered text; the text of a comparison parameter is
        // used as it stands. The match is exact, including upper and lower case.
        std::string other = compare ? compare->stringValue : VundGame::ConvertTokens(stringValue);
        return Meets(boolCondition, parameter.stringValue == other);
    }
    case ParameterType::Float:
        // Floats share intCondition with integers, so changing that setting's meaning affects both
        // kinds.
        return Meets(intCondition, parameter.floatValue, compare ? compare->floatValue : floatValue);
    case ParameterType::Integer:
        return Meets(intCondition, parameter.intValue, compare ? compare->intValue : intValue);
    case ParameterType::Boolean: {
        int other = compare ? compare->intValue : (boolValue == BoolValue::True ? 1 : 0);
        // Both sides are reduced to whether they equal 1 before they are compared, so 0 and 2 both
        // count as false and match each other.
        return Meets(boolCondition, (parameter.intValue == 1) == (other == 1));
    }
    case ParameterType::AssetObject:
        return parameter.objectValue == (compare ? compare->objectValue.Get() : compareAssetObject.Get());
    case ParameterType::Vector3:
        // Any condition other than EqualTo gives false here. The length test never gets this far,
        // as CheckCondition has already answered it.
        return vectorCondition == VectorCondition::EqualTo &&
               Platform::Math::Equal(parameter.vector3Value, compare ? compare->vector3Value : vector3Value);
    case ParameterType::ComponentVariable:
        if (compare) {
            // Both the number and the component must agree, since variable 2 of one component is
            // not variable 2 of another.
            return compare->intValue == parameter.intValue && compare->variables == parameter.variables;
        }
        return parameter.intValue == compareVariableID && parameter.variables == runtimeCompareVariables;
    default:
        // The remaining kinds are compared by ID. For those listed in GetNextOutputIndex, the case
        // with no ID and no comparison parameter has been turned away there.
        return parameter.intValue == (compare ? compare->intValue : compareVariableID);
    }
}

} // namespace Tovel
