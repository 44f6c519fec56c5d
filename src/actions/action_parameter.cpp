/*
 * Holds one typed value per parameter and resolves it for the code that uses it. The type decides
 * which value field is read, and several types share intValue, as a number, a flag or an id.
 * Setters clear the other value fields first, so a stale value of another kind can't linger.
 * Saving and loading go through text, with scene objects written as their Constant ID. The Assign
 * functions look a parameter up by id in a list and let it override a caller's own field, which is
 * used when no suitable parameter exists.
 */
#include "actions/action_parameter.h"

#include "core/kick_starter.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/settings_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/documents/document.h"
#include "data/inventory/inv_item.h"
#include "data/local_variables.h"
#include "data/runtime_variables.h"
#include "interface/hotspots/hotspot.h"
#include "platform/assets/resources.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "save/player_template_entry.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <fmt/format.h>

namespace Tovel {

using Platform::SceneObject;

void ActionParameter::Describe(Platform::Type<ActionParameter>& type) {
    FIELDS(type, label, description, ID, parameterType, intValue, constantID, floatValue, stringValue,
           sceneObject, objectValue, vector3Value, sceneObjectParameterReferences, variables);
}

// A single pass moves ID past each number it meets, so the ids should come in ascending order.
// Starting from 0, the ids 0, 1 and 3 give ID 2 and the label "Parameter 3", since labels count
// one higher than ids.
ActionParameter::ActionParameter(const std::vector<int>& idArray) {
    for (int existing : idArray) {
        if (ID == existing) {
            ID = existing + 1;
        }
    }
    label = "Parameter " + std::to_string(ID + 1);
}

ActionParameter::ActionParameter(int id) : label("Parameter " + std::to_string(id + 1)), ID(id) {}

// Without alsoCopyValues the new parameter has the same identity and type, but its value fields
// keep their defaults.
ActionParameter::ActionParameter(const ActionParameter& other, bool alsoCopyValues)
    : label(other.label), description(other.description), ID(other.ID), parameterType(other.parameterType) {
    if (alsoCopyValues) {
        CopyValues(other);
    }
}

void ActionParameter::Reset() {
    // No field has index -1, so every value field is cleared. The reference mode and constantID
    // are reset separately because ResetValuesExcept leaves them alone.
    ResetValuesExcept(-1);
    sceneObjectParameterReferences = SceneObjectParameterReferences::ReferenceTemplate;
    constantID = 0;
}

// Copies every value field whatever the type, but not the type itself, so the two parameters
// should already agree on it.
void ActionParameter::CopyValues(const ActionParameter& other) {
    intValue = other.intValue;
    floatValue = other.floatValue;
    stringValue = other.stringValue;
    sceneObject = other.sceneObject;
    objectValue = other.objectValue;
    vector3Value = other.vector3Value;
    sceneObjectParameterReferences = other.sceneObjectParameterReferences;
    variables = other.variables;
    constantID = other.constantID;
}

// The value fields, in the order that `keep` counts them: int, float, string, scene object, asset,
// vector, variables component.
void ActionParameter::ResetValuesExcept(int keep) {
    // The setters pass these positions as plain numbers, so reordering the names would make them
    // keep the wrong field. A cleared intValue is -1, not 0.
    enum { Int, Float, String, Scene, Asset, Vector, Component };
    if (keep != Int) {
        intValue = -1;
    }
    if (keep != Float) {
        floatValue = 0.0f;
    }
    if (keep != String) {
        stringValue.clear();
    }
    if (keep != Scene) {
        sceneObject.Reset();
    }
    if (keep != Asset) {
        objectValue.Reset();
    }
    if (keep != Vector) {
        vector3Value = Platform::Vector3(0.0f);
    }
    if (keep != Component) {
        variables.Reset();
    }
}

void ActionParameter::SetValue(int value) {
    ResetValuesExcept(0);
    intValue = value;
    // When the parameter refers to a scene instance, the number is also a Constant ID and the
    // object is looked up at once. If none is found, sceneObject stays empty from the reset above,
    // but the number is kept.
    if (parameterType == ParameterType::SceneObject &&
        sceneObjectParameterReferences == SceneObjectParameterReferences::ReferenceSceneInstance) {
        if (SceneObject* object = ObjectWithConstantID(value)) {
            sceneObject = object;
        }
    }
}

void ActionParameter::SetValue(float value) {
    ResetValuesExcept(1);
    floatValue = value;
}

void ActionParameter::SetValue(const std::string& value) {
    // Converted before the reset, because `value` may refer to this parameter's own stringValue,
    // which the reset clears.
    std::string converted = VundGame::ConvertTokens(value);
    ResetValuesExcept(2);
    stringValue = std::move(converted);
}

void ActionParameter::SetValue(Platform::SceneObject* value) {
    ResetValuesExcept(3);
    sceneObject = value;
}

void ActionParameter::SetValue(Platform::Object* value) {
    ResetValuesExcept(4);
    objectValue = value;
}

void ActionParameter::SetValue(Platform::Vector3 value) {
    ResetValuesExcept(5);
    vector3Value = value;
}

void ActionParameter::SetValue(Platform::SceneObject* value, int id) {
    ResetValuesExcept(3);
    sceneObject = value;
    // Must follow the reset, which would otherwise overwrite the id with -1.
    intValue = id;
}

void ActionParameter::SetValue(Variables* value, int id) {
    ResetValuesExcept(6);
    variables = value;
    intValue = id;
}

// Scene objects count as integer based too, since intValue can carry their Constant ID. A type
// added later also counts unless it is listed here.
bool ActionParameter::IsIntegerBased() const {
    switch (parameterType) {
    case ParameterType::String:
    case ParameterType::Float:
    case ParameterType::AssetObject:
    case ParameterType::Vector3:
        return false;
    default:
        return true;
    }
}

// For the three variable types, intValue is the variable's id, and a component variable also needs
// its component. Null means that component is empty, the type names no variable, or the lookup
// gave nothing.
GVar* ActionParameter::GetVariable() const {
    switch (parameterType) {
    case ParameterType::GlobalVariable:
        return GlobalVariables::GetVariable(intValue, true);
    case ParameterType::LocalVariable:
        return LocalVariables::GetVariable(intValue);
    case ParameterType::ComponentVariable:
        return variables ? variables->GetVariable(intValue) : nullptr;
    default:
        return nullptr;
    }
}

// Gives a name for display where one can be found, and otherwise the raw value: an inventory item
// with id 4 that can't be found yields "4". An empty scene object yields an empty string instead.
std::string ActionParameter::GetLabel() const {
    switch (parameterType) {
    case ParameterType::SceneObject:
        if (!sceneObject) {
            return "";
        }
        // Hotspot is tried before Char, so an object carrying both shows its hotspot name.
        if (Hotspot* hotspot = sceneObject->GetComponent<Hotspot>()) {
            return hotspot->GetName(Options::GetLanguage());
        }
        if (Char* character = sceneObject->GetComponent<Char>()) {
            return character->GetName(Options::GetLanguage());
        }
        return sceneObject->name;
    case ParameterType::GlobalVariable:
    case ParameterType::LocalVariable:
    case ParameterType::ComponentVariable:
        if (GVar* variable = GetVariable()) {
            return variable->label;
        }
        return GetValueAsString();
    case ParameterType::InventoryItem:
        if (InventoryManager* inventory = KickStarter::inventoryManager()) {
            if (InvItem* item = inventory->GetItem(intValue)) {
                return item->GetLabel(Options::GetLanguage());
            }
        }
        return GetValueAsString();
    case ParameterType::Document:
        if (InventoryManager* inventory = KickStarter::inventoryManager()) {
            if (Document* document = inventory->GetDocument(intValue)) {
                return document->GetTitleText(Options::GetLanguage());
            }
        }
        return GetValueAsString();
    default:
        return GetValueAsString();
    }
}

std::string ActionParameter::GetValueAsString() const {
    switch (parameterType) {
    case ParameterType::SceneObject: {
        if (!sceneObject) {
            return {};
        }
        int id = ConstantIDOf(sceneObject.Get());
        // ConstantIDOf returns 0 both for a missing component and for a component whose number is
        // 0, so the component is checked again. Only the missing one is warned about and saved as
        // empty text; the other is saved as "0".
        if (id == 0 && !sceneObject->GetComponent<ConstantID>()) {
            TovelDebug::LogWarning(
                fmt::format("Could not save parameter data for '{}' as it has no Constant ID number.",
                            sceneObject->name));
            return {};
        }
        return std::to_string(id);
    }
    case ParameterType::String:
        return stringValue;
    case ParameterType::Float:
        return Platform::Text::FormatFloat(floatValue);
    case ParameterType::AssetObject:
        return objectValue ? objectValue->name : std::string();
    case ParameterType::Vector3:
        return Platform::Text::FormatFloat(vector3Value.x) + "," +
               Platform::Text::FormatFloat(vector3Value.y) + "," +
               Platform::Text::FormatFloat(vector3Value.z);
    default:
        return std::to_string(intValue);
    }
}

std::string ActionParameter::GetSaveData() const {
    // An asset's name may hold the separators too.
    if (parameterType == ParameterType::String || parameterType == ParameterType::Vector3 ||
        parameterType == ParameterType::AssetObject) {
        return VundGame::PrepareStringForSaving(GetValueAsString());
    }
    // The remaining types are written as plain numbers or as empty text, so they skip the
    // preparation. LoadData must undo it for exactly the three types above.
    return GetValueAsString();
}

void ActionParameter::LoadData(const std::string& data) {
    switch (parameterType) {
    case ParameterType::SceneObject: {
        // Cleared first, so text that holds no number, such as that saved for an empty reference,
        // leaves no object behind. intValue is then left as it was.
        sceneObject.Reset();
        // The saved number is kept too, or an older one would be found before the object.
        if (std::optional<int> id = Platform::Text::ParseInt(data)) {
            intValue = *id;
            sceneObject = ObjectWithConstantID(*id);
        }
        break;
    }
    case ParameterType::String:
        stringValue = VundGame::PrepareStringForLoading(data);
        break;
    case ParameterType::Float:
        floatValue = Platform::Text::ParseFloat(data).value_or(0.0f);
        break;
    case ParameterType::AssetObject:
        if (data.empty()) {
            objectValue.Reset();
            break;
        }
        // Any packaged resource, whatever its kind: a record names the asset by its path.
        if (Platform::Runtime::Exists() && Platform::Runtime::Current().Service<Platform::AssetStore>()) {
            // If nothing is found, the earlier asset stays in place; only empty text clears it.
            if (Platform::Object* found = Platform::Resources::Load(VundGame::PrepareStringForLoading(data),
                                                                    Platform::TypeOf<Platform::Object>())) {
                objectValue = found;
            }
        }
        break;
    case ParameterType::Vector3: {
        // Empty text keeps the current vector, while text without exactly three parts sets it to
        // zero: "1,2" gives (0, 0, 0). A single part that can't be parsed becomes 0 on its own.
        if (data.empty()) {
            break;
        }
        std::vector<std::string> parts = Platform::Text::Split(VundGame::PrepareStringForLoading(data), ',');
        if (parts.size() != 3) {
            vector3Value = Platform::Vector3(0.0f);
            break;
        }
        for (int i = 0; i < 3; i++) {
            vector3Value[i] = Platform::Text::ParseFloat(parts[i]).value_or(0.0f);
        }
        break;
    }
    default:
        // Covers all types stored as a plain number; unreadable text gives 0, not the -1 of a
        // cleared field.
        intValue = Platform::Text::ParseInt(data).value_or(0);
        break;
    }
}

// Id 0 means no identity and is never looked up. Passing a scene hands it to the lookup; without
// one, the lookup that takes just the id is used.
Platform::SceneObject* ObjectWithConstantID(int id, const Platform::Scene* scene) {
    if (id == 0) {
        return nullptr;
    }
    ConstantID* identity = scene ? ConstantID::GetComponent(id, scene, false) : ConstantID::GetComponent(id);
    return identity ? &identity->Owner() : nullptr;
}

// Returns 0 for a null object as well as for one without a ConstantID, which ObjectWithConstantID
// in turn maps to null.
int ConstantIDOf(const Platform::SceneObject* object) {
    const ConstantID* identity = object ? object->GetComponent<ConstantID>() : nullptr;
    return identity ? identity->constantID : 0;
}

namespace Assign {

// A negative id means that no parameter is linked. If two parameters share an id, the first in the
// list wins.
const ActionParameter* ParameterWithID(const Parameters* parameters, int id) {
    if (!parameters || id < 0) {
        return nullptr;
    }
    for (const ActionParameter& parameter : *parameters) {
        if (parameter.ID == id) {
            return &parameter;
        }
    }
    return nullptr;
}

ActionParameter* ParameterWithID(Parameters* parameters, int id) {
    // The cast to a const list selects the overload above; without it this function would call
    // itself forever. Removing const from the result is sound because the caller passed a mutable
    // list.
    return const_cast<ActionParameter*>(ParameterWithID(static_cast<const Parameters*>(parameters), id));
}

namespace {

// Treats a parameter of another type as absent, so the callers below fall back to their field
// instead of reading a value that was never set for that type.
const ActionParameter* Typed(const Parameters* parameters, int id, ParameterType type) {
    const ActionParameter* parameter = ParameterWithID(parameters, id);
    return parameter && parameter->parameterType == type ? parameter : nullptr;
}

} // namespace

int Integer(const Parameters* parameters, int id, int field) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::Integer);
    return parameter ? parameter->intValue : field;
}

BoolValue Boolean(const Parameters* parameters, int id, BoolValue field) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::Boolean);
    if (!parameter) {
        return field;
    }
    // Only 1 counts as true, so a cleared value of -1 reads as False.
    return parameter->intValue == 1 ? BoolValue::True : BoolValue::False;
}

std::string String(const Parameters* parameters, int id, const std::string& field) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::String);
    return parameter ? parameter->stringValue : field;
}

float Float(const Parameters* parameters, int id, float field) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::Float);
    return parameter ? parameter->floatValue : field;
}

Platform::Vector3 Vector3(const Parameters* parameters, int id, Platform::Vector3 field) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::Vector3);
    return parameter ? parameter->vector3Value : field;
}

int VariableID(const Parameters* parameters, int id, int field) {
    const ActionParameter* parameter = ParameterWithID(parameters, id);
    // Component variables are left out because their id means something only together with their
    // component; such a parameter yields the field.
    if (parameter && (parameter->parameterType == ParameterType::GlobalVariable ||
                      parameter->parameterType == ParameterType::LocalVariable)) {
        return parameter->intValue;
    }
    return field;
}

int InvItemID(const Parameters* parameters, int id, int field) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::InventoryItem);
    return parameter ? parameter->intValue : field;
}

int DocumentID(const Parameters* parameters, int id, int field) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::Document);
    return parameter ? parameter->intValue : field;
}

Variables* VariablesComponent(const Parameters* parameters, int id, Variables* field) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::ComponentVariable);
    // A matching parameter wins even when its component reference is empty, so the result can be
    // null although `field` is not.
    return parameter ? parameter->variables.Get() : field;
}

GVar* Variable(const Parameters* parameters, int id, GVar* field) {
    const ActionParameter* parameter = ParameterWithID(parameters, id);
    // Here the type isn't checked first: a parameter that names no variable, such as an Integer
    // one, gives null and not the field.
    return parameter ? parameter->GetVariable() : field;
}

Platform::Object* Object(const Parameters* parameters, int id, Platform::Object* field,
                         const Platform::TypeInfo& type) {
    const ActionParameter* parameter = Typed(parameters, id, ParameterType::AssetObject);
    if (!parameter) {
        return field;
    }
    Platform::Object* object = parameter->objectValue.Get();
    // Once a parameter of the asset type exists, the field is out of play: an empty or wrongly
    // typed asset gives null.
    if (!object) {
        return nullptr;
    }
    if (object->IsA(type)) {
        return object;
    }
    TovelDebug::LogWarning(fmt::format("Cannot convert {} to type '{}'", object->name, type.Name()));
    return nullptr;
}

namespace {

/// The object a parameter of any kind names, or `field` when no parameter speaks for it. `found` tells
/// a parameter that gave nothing from one that was not there.
SceneObject* ObjectOf(const Parameters* parameters, int id, int constantID, SceneObject* field,
                      bool& fromSceneParameter) {
    // Set only for a SceneObject parameter, so callers can tell a null that such a parameter
    // produced from a null that means nothing was named.
    fromSceneParameter = false;
    const ActionParameter* parameter = ParameterWithID(parameters, id);
    if (parameter && parameter->parameterType == ParameterType::ComponentVariable) {
        return parameter->variables ? &parameter->variables->Owner() : field;
    }
    if (parameter && parameter->parameterType == ParameterType::SceneObject) {
        fromSceneParameter = true;
        // The id is tried before the stored reference. A cleared intValue of -1 takes this path
        // too, and the stored object is used if the lookup finds nothing.
        if (parameter->intValue != 0) {
            if (SceneObject* object = ObjectWithConstantID(parameter->intValue)) {
                return object;
            }
        }
        return parameter->sceneObject.Get();
    }
    // Reached only when no parameter of the two kinds above applies, so the constant ID ranks
    // below them but above the direct reference.
    if (constantID != 0) {
        if (SceneObject* object = ObjectWithConstantID(constantID)) {
            return object;
        }
    }
    return field;
}

} // namespace

SceneObject* File(const Parameters* parameters, int id, int constantID, SceneObject* field) {
    bool fromSceneParameter = false;
    return ObjectOf(parameters, id, constantID, field, fromSceneParameter);
}

Tovel::Player* PlayerByID(const Parameters* parameters, int parameterID, int playerID) {
    playerID = Integer(parameters, parameterID, playerID);
    SettingsManager* settings = KickStarter::settingsManager();
    // Without player switching, or with a negative id, the current player is meant and no template
    // is looked up.
    if (!settings || settings->playerSwitching != PlayerSwitching::Allow || playerID < 0) {
        return KickStarter::player();
    }
    PlayerTemplateEntry* entry = settings->GetPlayerTemplate(playerID);
    if (!entry) {
        TovelDebug::LogWarning(fmt::format("No Player prefab found with ID = {}", playerID));
        return nullptr;
    }
    return entry->GetSceneInstance(false);
}

// For a SceneObject parameter the order differs from ObjectOf: the object found by id, then
// `field`, and only then the parameter's stored object.
Platform::Transform* File(const Parameters* parameters, int id, int constantID, Platform::Transform* field) {
    const ActionParameter* parameter = ParameterWithID(parameters, id);
    if (parameter && parameter->parameterType == ParameterType::SceneObject) {
        if (parameter->intValue != 0) {
            if (SceneObject* object = ObjectWithConstantID(parameter->intValue)) {
                return &object->GetTransform();
            }
        }
        if (field) {
            return field;
        }
        return parameter->sceneObject ? &parameter->sceneObject->GetTransform() : nullptr;
    }
    bool fromSceneParameter = false;
    // Null is passed as the field so that a null result means nothing was found, and the caller's
    // transform can be returned instead.
    SceneObject* object = ObjectOf(parameters, id, constantID, nullptr, fromSceneParameter);
    return object ? &object->GetTransform() : field;
}

Platform::Component* File(const Parameters* parameters, int id, int constantID, Platform::Component* field,
                          const Platform::TypeInfo& type, bool doLog) {
    bool fromSceneParameter = false;
    SceneObject* object = ObjectOf(parameters, id, constantID, nullptr, fromSceneParameter);
    if (!object) {
        // A SceneObject parameter that resolves to nothing overrides the field with null; in other
        // cases the field still applies.
        return fromSceneParameter ? nullptr : field;
    }
    Platform::Component* component = object->GetComponent(type);
    if (!component && doLog && fromSceneParameter) {
        TovelDebug::LogWarning(fmt::format("No {} component attached to {}!", type.Name(), object->name));
    }
    // The same rule holds when the object lacks the component: the field is the fallback unless a
    // SceneObject parameter chose the object, in which case the result is null.
    if (!component && !fromSceneParameter) {
        return field;
    }
    return component;
}

// The object found by id takes precedence over the direct reference, which serves when the id is 0
// or finds nothing.
SceneObject* File(int constantID, SceneObject* field) {
    if (constantID == 0) {
        return field;
    }
    SceneObject* object = ObjectWithConstantID(constantID);
    return object ? object : field;
}

} // namespace Assign

} // namespace Tovel
