/*
 * Declares actions that write variables or choose an output from them, in two steps:
 * `AssignValues` looks up the variable and the values for this run, then `Run` makes the change or
 * `GetNextOutputIndex` picks the way on. Actions on one variable share the settings and `Resolve`
 * of `VariableAction`; copying and presets keep their own, since one needs two variables and the
 * other a whole set. Stored fields hold what was set up, and the `runtime` fields hold what a run
 * works with.
 */
#pragma once
/// The actions that set, compare, copy and branch on variables. None of them waits.

#include "actions/action.h"
#include "data/variables/gvar.h"

#include <string>

namespace Platform {
class Animator;
class SceneObject;
} // namespace Platform

namespace Tovel {

// Named here just for pointers and `Ref` fields. Code that reaches into their members has to
// include the full definitions.
class LocalVariables;
class Variables;

// Kinds that actions of several families share.
enum class IntCondition { EqualTo, NotEqualTo, LessThan, MoreThan };
enum class ChangeType { Enable, Disable };
enum class BoolCondition { EqualTo, NotEqualTo };
// Vectors have no natural order, so the second condition goes by length: (3, 4, 0) has magnitude
// 5, which is greater than 4 but not greater than 5.
enum class VectorCondition { EqualTo, MagnitudeGreaterThan };

/// Whether `value` (on the left) meets the condition against `other`.
bool Meets(IntCondition condition, int value, int other);
/// Floats are equal when approximately so.
bool Meets(IntCondition condition, float value, float other);
// The caller compares the two values and passes the outcome as `equal`, so with NotEqualTo an
// `equal` of false meets the condition.
bool Meets(BoolCondition condition, bool equal);

/// The local variables of the scene `actionList` lives in, else those of the active scene.
LocalVariables* LocalVariablesOf(const ActionList* actionList);

/// The variable the reference names for this run, or none. `variableID` may be replaced by a parameter,
/// and `component` receives the `Variables` component of a component variable.
GVar* ResolveVariable(VariableLocation location, int& variableID, int parameterID, Variables* variables,
                      int variablesConstantID, const Parameters* parameters, LocalVariables* localVariables,
                      bool inAssetList, bool synchronise, Variables** component = nullptr);

/// The base of every variable action: it finds the scene's local variables from the list it runs in.
class VariableAction : public Action {
    DESCRIBED(VariableAction, Action)

public:
    // Comes before `Resolve`: local variables are found through the list, so the action has to
    // know its list before it can look one up.
    void AssignParentList(ActionList* actionList) override;

    VariableLocation location = VariableLocation::Global;
    int variableID = 0;
    int parameterID = -1;
    Platform::Ref<Variables> variables;
    int variablesConstantID = 0;

protected:
    using Action::Action;
    // The result also has to end up in `runtimeVariable`: `ActionVarPopup` drops the returned
    // pointer and has nothing else to branch on.
    GVar* Resolve(const Parameters* parameters, bool synchronise = true);

    Platform::Ref<LocalVariables> localVariables;
    // A plain pointer that owns nothing and may be null, since a reference can name no variable.
    // Check it before use, and resolve it again for each run instead of keeping it.
    GVar* runtimeVariable = nullptr;
    Platform::Ref<Variables> runtimeVariables;
};

// Each private `runtime` field mirrors a public setting of the same type. A value supplied by a
// parameter can go into the mirror and leave the setting as it was entered for the next run.
class ActionVarSet : public VariableAction {
    DESCRIBED(ActionVarSet, VariableAction)

public:
    // Each of these four enums has its own stored field below. Add new enumerators at the end: one
    // put in the middle shifts the numbers of those after it, which changes the meaning of any
    // value kept as a number.
    enum class SetVarMethod { SetValue, IncreaseByValue, SetAsRandom, Formula };
    enum class SetVarMethodString { EnteredHere, SetAsMenuElementText, CombinedWithOtherString };
    enum class SetVarMethodIntBool { EnteredHere, SetAsStateMachineParameter };
    enum class SetVarMethodVector { SetValue, IncreaseByValue };

    // The category, title and description reach `Action` through the constructors that
    // `VariableAction` inherits with its using-declaration.
    ActionVarSet() : VariableAction(ActionCategory::Variable, "Set", "Sets a variable.") {}
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    // Overridden so that skipping still sets the variable; the `doSkip` argument of the private
    // setters tells the two paths apart.
    void Skip() override;

    SetVarMethod setVarMethod = SetVarMethod::SetValue;
    SetVarMethodString setVarMethodString = SetVarMethodString::EnteredHere;
    SetVarMethodIntBool setVarMethodIntBool = SetVarMethodIntBool::EnteredHere;
    SetVarMethodVector setVarMethodVector = SetVarMethodVector::SetValue;
    int setParameterID = -1;
    int intValue = 0;
    float floatValue = 0.0f;
    BoolValue boolValue = BoolValue::False;
    std::string stringValue;
    std::string formula;
    Platform::Vector3 vector3Value{0.0f, 0.0f, 0.0f};
    Platform::Ref<Platform::SceneObject> sceneObjectValue;
    Platform::Ref<Platform::Object> assetObjectValue;
    int lineID = -1;
    std::string menuName;
    std::string elementName;
    int slotNumber = 0;
    int slotNumberParameterID = -1;
    bool slotAccountsForOffset = false;
    /// The state machine whose parameter `parameterName` gives the value, with SetAsStateMachineParameter.
    Platform::Ref<Platform::Animator> animator;
    std::string parameterName;

private:
    // Takes a reference, so the caller has to rule out a null `runtimeVariable` first.
    void SetVariable(GVar& variable, bool doSkip);
    /// The text of the named menu element at `slotNumber`, for SetAsMenuElementText.
    std::string MenuElementText() const;
    // One path for whole and fractional numbers. A double holds every 32-bit integer exactly,
    // while a float would turn 16777217 into 16777216.
    void SetNumber(GVar& variable, double value, bool doSkip);

    int runtimeIntValue = 0;
    float runtimeFloatValue = 0.0f;
    BoolValue runtimeBoolValue = BoolValue::False;
    Platform::Vector3 runtimeVector3Value{0.0f, 0.0f, 0.0f};
    std::string runtimeStringValue;
    std::string runtimeFormula;
    Platform::Ref<Platform::SceneObject> runtimeSceneObjectValue;
    Platform::Ref<Platform::Object> runtimeAssetObjectValue;
};

/// Output 0 when the variable meets the condition, 1 otherwise.
class ActionVarCheck : public VariableAction {
    DESCRIBED(ActionVarCheck, VariableAction)

public:
    enum class GetVarMethod { EnteredValue, GlobalVariable, LocalVariable, ComponentVariable };

    ActionVarCheck() : VariableAction(ActionCategory::Variable, "Check", "Compares a variable.") {}
    // Has to agree with the two outputs that `GetNextOutputIndex` can give, 0 and 1.
    int NumSockets() const override { return 2; }
    void Upgrade() override;
    void AssignValues(const Parameters* parameters) override;
    int GetNextOutputIndex() override;

    GetVarMethod getVarMethod = GetVarMethod::EnteredValue;
    // With a `getVarMethod` other than EnteredValue, these three fields identify the variable on
    // the right-hand side, as `variableID`, `variables` and `variablesConstantID` do for the one
    // on the left.
    int compareVariableID = 0;
    Platform::Ref<Variables> compareVariables;
    int compareVariablesConstantID = 0;
    int checkParameterID = -1;
    int intValue = 0;
    float floatValue = 0.0f;
    IntCondition intCondition = IntCondition::EqualTo;
    // With the default condition, a new check asks whether a boolean is true: a true variable
    // leads to output 0 and a false one to output 1.
    BoolValue boolValue = BoolValue::True;
    BoolCondition boolCondition = BoolCondition::EqualTo;
    std::string stringValue;
    bool checkCase = true;
    Platform::Vector3 vector3Value{0.0f, 0.0f, 0.0f};
    VectorCondition vectorCondition = VectorCondition::EqualTo;
    Platform::Ref<Platform::SceneObject> sceneObjectValue;
    Platform::Ref<Platform::Object> assetObjectValue;

private:
    // The checked variable has to exist, hence the reference. `compare` is a pointer because there
    // is no second variable when an entered value is used.
    bool CheckCondition(GVar& variable, GVar* compare);

    int runtimeIntValue = 0;
    float runtimeFloatValue = 0.0f;
    BoolValue runtimeBoolValue = BoolValue::True;
    std::string runtimeStringValue;
    Platform::Vector3 runtimeVector3Value{0.0f, 0.0f, 0.0f};
    GVar* runtimeCompareVariable = nullptr;
    Platform::Ref<Platform::SceneObject> runtimeSceneObjectValue;
    Platform::Ref<Platform::Object> runtimeAssetObjectValue;
};

/// Copies one variable's value into another; the conversion between types is the variables' own.
class ActionVarCopy : public Action {
    DESCRIBED(ActionVarCopy, Action)

public:
    ActionVarCopy() : Action(ActionCategory::Variable, "Copy", "Copies one variable into another.") {}
    // Needed here because this class does not derive from `VariableAction`, whose single set of
    // location fields cannot describe both a source and a target.
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    VariableLocation oldLocation = VariableLocation::Global;
    int oldVariableID = 0;
    int oldParameterID = -1;
    Platform::Ref<Variables> oldVariables;
    int oldVariablesConstantID = 0;
    VariableLocation newLocation = VariableLocation::Global;
    int newVariableID = 0;
    int newParameterID = -1;
    Platform::Ref<Variables> newVariables;
    int newVariablesConstantID = 0;

private:
    Platform::Ref<LocalVariables> localVariables;
    GVar* oldRuntimeVariable = nullptr;
    GVar* newRuntimeVariable = nullptr;
    // Kept for the target alone, as the copy changes the target's component and merely reads the
    // source.
    Platform::Ref<Variables> newRuntimeVariables;
};

/// One output per pop-up label: the variable's value picks it.
class ActionVarPopup : public VariableAction {
    DESCRIBED(ActionVarPopup, VariableAction)

public:
    ActionVarPopup()
        : VariableAction(ActionCategory::Variable, "Pop Up switch", "Branches on a pop-up variable.") {}
    int NumSockets() const override { return numSockets; }
    // The pointer is not needed here; `GetNextOutputIndex` reads the variable that `Resolve`
    // leaves in the base.
    void AssignValues(const Parameters* parameters) override { Resolve(parameters); }
    int GetNextOutputIndex() override;

    // Has to follow the number of labels, or some values would have no output to lead to.
    int numSockets = 2;
};

// Works on all the variables at a location instead of one, so it has no variable ID and brings its
// own link to the local variables.
class ActionVarPreset : public Action {
    DESCRIBED(ActionVarPreset, Action)

public:
    ActionVarPreset() : Action(ActionCategory::Variable, "Assign preset", "Applies a variable preset.") {}
    void AssignParentList(ActionList* actionList) override;
    void AssignValues(const Parameters* parameters) override;
    float Run() override;

    VariableLocation location = VariableLocation::Global;
    int presetID = 0;
    int parameterID = -1;
    bool ignoreOptionLinked = false;

private:
    Platform::Ref<LocalVariables> localVariables;
    int runtimePresetID = 0;
};

/// Branches in sequence, one output per run.
class ActionVarSequence : public VariableAction {
    DESCRIBED(ActionVarSequence, VariableAction)

public:
    ActionVarSequence()
        : VariableAction(ActionCategory::Variable, "Run sequence",
                         "Branches in sequence, one output per run.") {}
    int NumSockets() const override { return numSockets; }
    void AssignValues(const Parameters* parameters) override;
    int GetNextOutputIndex() override;

    int numSockets = 2;
    bool doLoop = false;
    bool saveToVariable = false;
    // Progress kept in the action itself. It starts at 0, the index of the first output.
    int ownVarValue = 0;
};

/// Branches at random.
class ActionRandomCheck : public VariableAction {
    DESCRIBED(ActionRandomCheck, VariableAction)

public:
    ActionRandomCheck()
        : VariableAction(ActionCategory::Variable, "Check random number", "Branches at random.") {}
    int NumSockets() const override { return numSockets; }
    void AssignValues(const Parameters* parameters) override;
    int GetNextOutputIndex() override;

    int numSockets = 2;
    bool disallowSuccessive = false;
    bool saveToVariable = true;
    // Outputs count from 0, so -1 matches none of them: before the first run there is no earlier
    // output for `disallowSuccessive` to rule out.
    int ownVarValue = -1;
};

} // namespace Tovel
