#pragma once
/// Parameters make one action list reusable: whoever starts a list writes values into its parameters,
/// and each action, just before it runs, reads the values it is linked to in place of its stored fields.
/// An action field links to a parameter by the parameter's ID; a negative ID means "not linked".

#include "data/variables/gvar.h"
#include "platform/base/math.h"
#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Platform {
class Scene;
class SceneObject;
class Transform;
class Component;
} // namespace Platform

namespace Tovel {

class Player;
class Variables;

enum class ParameterType {
    SceneObject,
    InventoryItem,
    GlobalVariable,
    LocalVariable,
    String,
    Float,
    Integer,
    Boolean,
    AssetObject,
    Vector3,
    Document,
    ComponentVariable
};

enum class BoolValue { False, True };

/// One typed value of a list. A setter writes its own kind of value and resets the others, so that one
/// kind is held at a time; label, ID, type, reference mode and constant ID are never touched by them.
class ActionParameter {
public:
    static void Describe(Platform::Type<ActionParameter>& type);

    ActionParameter() = default;
    /// An ID that none of `idArray` has (one pass in array order), labelled "Parameter " and ID + 1.
    explicit ActionParameter(const std::vector<int>& idArray);
    explicit ActionParameter(int id);
    ActionParameter(const ActionParameter& other, bool alsoCopyValues);

    void Reset();
    void CopyValues(const ActionParameter& other);
    void SetValue(int value);
    void SetValue(float value);
    void SetValue(const std::string& value);
    void SetValue(const char* value) { SetValue(std::string(value)); }
    void SetValue(Platform::Vector3 value);
    void SetValue(Platform::SceneObject* value);
    void SetValue(Platform::Object* value);
    void SetValue(Platform::SceneObject* value, int id);
    void SetValue(Variables* value, int id);

    bool IsIntegerBased() const;
    /// The variable a variable-typed parameter names, refreshed from its link first; null otherwise.
    GVar* GetVariable() const;
    std::string GetLabel() const;
    std::string GetValueAsString() const;
    /// As `GetValueAsString`, with texts and vectors escaped for save strings.
    std::string GetSaveData() const;
    void LoadData(const std::string& data);

    std::string label;
    std::string description;
    int ID = 0;
    ParameterType parameterType = ParameterType::SceneObject;
    int intValue = -1;
    int constantID = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    Platform::Ref<Platform::SceneObject> sceneObject;
    Platform::Ref<Platform::Object> objectValue;
    Platform::Vector3 vector3Value{0.0f, 0.0f, 0.0f};
    SceneObjectParameterReferences sceneObjectParameterReferences =
        SceneObjectParameterReferences::ReferenceTemplate;
    Platform::Ref<Variables> variables;

private:
    void ResetValuesExcept(int keep);
};

using Parameters = std::vector<ActionParameter>;

/// The object whose identity has that number, only in `scene` when one is given; none for 0.
Platform::SceneObject* ObjectWithConstantID(int id, const Platform::Scene* scene = nullptr);
/// The object's identity number, or 0 when it has none.
int ConstantIDOf(const Platform::SceneObject* object);

/// The helpers with which actions resolve their parameter-linked and constant-ID fields. Each takes the
/// list's parameters (null when it has none), the linked parameter ID and the stored value, and gives the
/// parameter's value when a parameter of the expected type has that ID, else the stored value.
namespace Assign {

/// Null for no parameters or a negative ID.
const ActionParameter* ParameterWithID(const Parameters* parameters, int id);
ActionParameter* ParameterWithID(Parameters* parameters, int id);

int Integer(const Parameters* parameters, int id, int field);
BoolValue Boolean(const Parameters* parameters, int id, BoolValue field);
std::string String(const Parameters* parameters, int id, const std::string& field);
float Float(const Parameters* parameters, int id, float field);
Platform::Vector3 Vector3(const Parameters* parameters, int id, Platform::Vector3 field);
int VariableID(const Parameters* parameters, int id, int field);
int InvItemID(const Parameters* parameters, int id, int field);
int DocumentID(const Parameters* parameters, int id, int field);
Variables* VariablesComponent(const Parameters* parameters, int id, Variables* field);
/// Any parameter with that ID gives its variable, which may be none.
GVar* Variable(const Parameters* parameters, int id, GVar* field);
/// An asset parameter's object when it is a `T`; none (with a warning) when it is something else.
Platform::Object* Object(const Parameters* parameters, int id, Platform::Object* field,
                         const Platform::TypeInfo& type);
template <class T>
T* Object(const Parameters* parameters, int id, T* field) {
    return static_cast<T*>(Object(parameters, id, field, Platform::TypeOf<T>()));
}

/// The object a scene-object field names: a scene-object parameter first (by its constant ID, then its
/// object; nothing when neither is there), else the object with `constantID`, else `field`.
Platform::SceneObject* File(const Parameters* parameters, int id, int constantID,
                            Platform::SceneObject* field);
/// As `File`, but a scene-object parameter falls back on `field` before its own object.
Platform::Transform* File(const Parameters* parameters, int id, int constantID, Platform::Transform* field);
Platform::Component* File(const Parameters* parameters, int id, int constantID, Platform::Component* field,
                          const Platform::TypeInfo& type, bool doLog);
template <class T>
    requires std::is_base_of_v<Platform::Component, T>
T* File(const Parameters* parameters, int id, int constantID, T* field, bool doLog = false) {
    return static_cast<T*>(File(parameters, id, constantID, field, Platform::TypeOf<T>(), doLog));
}
/// With player switching and an ID of 0 or more (an Integer parameter may give it), the player of that ID
/// in the loaded scenes, which may be none; a warning and none when no player has that ID. Otherwise the
/// active player.
Tovel::Player* PlayerByID(const Parameters* parameters, int parameterID, int playerID);

/// The object with `constantID`, else `field`.
Platform::SceneObject* File(int constantID, Platform::SceneObject* field);
template <class T>
    requires std::is_base_of_v<Platform::Component, T>
T* File(int constantID, T* field) {
    return File<T>(nullptr, -1, constantID, field);
}

} // namespace Assign

} // namespace Tovel
