#pragma once
/// Setting and testing the parameters of a list: the running one's own, another scene list's, or an
/// asset's run-time values.

#include "actions/action.h"
#include "actions/action_list_kinds.h"
#include "actions/library/variables/variable_actions.h"

namespace Platform {
class Animator;
} // namespace Platform

namespace Tovel {

class ActionList;
class ActionListAsset;

class ActionParamSet : public Action {
    DESCRIBED(ActionParamSet, Action)

public:
    enum class SetParamMethod {
        EnteredHere,
        CopiedFromGlobalVariable,
        Random,
        CopiedFromParameter,
        CopiedFromAnimator
    };

    ActionParamSet()
        : Action(ActionCategory::ActionList, "Set parameter",
                 "Sets a list parameter (entered, from a variable, random, copied, from a state machine).") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    bool changeOwn = false;
    ActionListSource actionListSource = ActionListSource::InScene;
    Platform::Ref<ActionList> actionList;
    int actionListConstantID = 0;
    Platform::Ref<ActionListAsset> actionListAsset;
    int parameterID = -1;
    SetParamMethod setParamMethod = SetParamMethod::EnteredHere;
    int intValue = 0;
    int intValueMax = 0;
    float floatValue = 0.0f;
    float floatValueMax = 0.0f;
    std::string stringValue;
    Platform::Ref<Platform::SceneObject> sceneObjectValue;
    int sceneObjectConstantID = 0;
    Platform::Ref<Platform::Object> assetObjectValue;
    Platform::Vector3 vector3Value{0.0f, 0.0f, 0.0f};
    /// The component a ComponentVariable parameter is given, with `intValue` as the variable's ID.
    Platform::Ref<Variables> variables;
    int ownParamID = -1;
    int globalVariableID = 0;
    int parameterToCopyID = -1;
    /// The state machine to copy from (CopiedFromAnimator): a parameter of the list, a constant ID, or this.
    Platform::Ref<Platform::Animator> animator;
    int animatorConstantID = 0;
    int animatorParameterID = -1;
    std::string animatorParameterName;

private:
    ActionParameter* _parameter = nullptr;
    ActionParameter* _parameterToCopy = nullptr;
    Platform::Ref<Platform::Animator> runtimeAnimator;
    Platform::Ref<Platform::SceneObject> runtimeSceneObjectValue;
    Platform::Ref<Variables> runtimeVariables;
    int runtimeIntValue = 0;
    float runtimeFloatValue = 0.0f;
    std::string runtimeStringValue;
    Platform::Ref<Platform::Object> runtimeAssetObjectValue;
    Platform::Vector3 runtimeVector3Value{0.0f, 0.0f, 0.0f};
};

/// How a scene-object parameter is compared: with an object, or by its constant ID with a number.
enum class SceneObjectCompareType : int { SceneObject, ConstantID };

/// Output 0 when the parameter meets the condition, 1 otherwise.
class ActionParamCheck : public ActionCheck {
    DESCRIBED(ActionParamCheck, ActionCheck)

public:
    ActionParamCheck()
        : ActionCheck(ActionCategory::ActionList, "Check parameter",
                      "Compares a list parameter with a value or another parameter.") {}
    void AssignValues(const Parameters* parameters) override;
    int GetNextOutputIndex() override;
    /// False, with a warning, when the target parameter is missing.
    bool CheckCondition() override;

    bool checkOwn = false;
    ActionListSource actionListSource = ActionListSource::InScene;
    Platform::Ref<ActionList> actionList;
    int actionListConstantID = 0;
    Platform::Ref<ActionListAsset> actionListAsset;
    int parameterID = -1;
    int compareParameterID = -1;
    int intValue = 0;
    float floatValue = 0.0f;
    IntCondition intCondition = IntCondition::EqualTo;
    BoolValue boolValue = BoolValue::False;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    std::string stringValue;
    Platform::Vector3 vector3Value{0.0f, 0.0f, 0.0f};
    VectorCondition vectorCondition = VectorCondition::EqualTo;
    int compareVariableID = 0;
    /// The component of a compared component variable; `compareObjectConstantID` names it first.
    Platform::Ref<Variables> compareVariables;
    Platform::Ref<Platform::SceneObject> compareObject;
    int compareObjectConstantID = 0;
    Platform::Ref<Platform::Object> compareAssetObject;
    SceneObjectCompareType sceneObjectCompareType = SceneObjectCompareType::SceneObject;

private:
    bool Holds(const ActionParameter& parameter, const ActionParameter* compare);

    ActionParameter* _parameter = nullptr;
    ActionParameter* _compareParameter = nullptr;
    Platform::Ref<Variables> runtimeCompareVariables;
};

} // namespace Tovel
