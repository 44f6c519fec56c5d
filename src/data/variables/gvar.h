#pragma once
/// One typed value with a numeric ID and a label: a global, local or component variable.

#include "platform/base/math.h"
#include "platform/object/type.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class Variables;

enum class VariableType { Boolean, Integer, String, Float, PopUp, Vector3, SceneObject, AssetObject };
enum class VarLink { None, PlaymakerVariable, OptionsData, CustomScript };
enum class VariableLocation { Global, Local, Component };
/// How a scene-object value is saved: by the name of an object template, or by the object's identity.
enum class SceneObjectParameterReferences { ReferenceTemplate, ReferenceSceneInstance };

class GVar {
public:
    static void Describe(Platform::Type<GVar>& type);

    std::string label;
    int id = 0;
    VariableType type = VariableType::Boolean;
    int val = 0;
    float floatVal = 0.0f;
    std::string textVal;
    Platform::Ref<Platform::SceneObject> sceneObjectVal;
    Platform::Ref<Platform::Object> objectVal;
    std::vector<std::string> popUps;
    Platform::Vector3 vector3Val{0.0f, 0.0f, 0.0f};
    float backupFloatVal = 0.0f;
    int backupVal = 0;

    // TODO(GVar): the full variable with links, translations and change notices.
    int IntegerValue() const { return val; }
    void SetIntegerValue(int value);
    bool BooleanValue() const { return val == 1; }
    void SetBooleanValue(bool value) { val = value ? 1 : 0; }
    float FloatValue() const { return floatVal; }
    void SetFloatValue(float value) { floatVal = value; }
    const std::string& TextValue() const { return textVal; }
    void SetTextValue(const std::string& value) { textVal = value; }
    Platform::Vector3 Vector3Value() const { return vector3Val; }
    void SetVector3Value(Platform::Vector3 value) { vector3Val = value; }
    Platform::SceneObject* SceneObjectValue() const;
    void SetSceneObjectValue(Platform::SceneObject* value);
    Platform::Object* AssetObjectValue() const { return objectVal.Get(); }
    void SetAssetObjectValue(Platform::Object* value) { objectVal = value; }
    void SetStringValue(const std::string& value, int lineID = -1) { SetTextValue(value); }
    void BackupValue();
    void RestoreBackupValue();
    void Download(VariableLocation location = VariableLocation::Global, Variables* variables = nullptr) {}
    void Upload(VariableLocation location = VariableLocation::Global, Variables* variables = nullptr) {}
    void CopyFromVariable(GVar& source, VariableLocation location);
    int GetNumPopUpValues() const { return static_cast<int>(popUps.size()); }
};

} // namespace Tovel
