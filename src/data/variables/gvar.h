#pragma once
/// One typed value with a numeric ID and a label: a global, local or component variable, or (through
/// `InvVar`) an item property. Writes through the value properties announce a real change once.

#include "data/translations/translatable.h"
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
class VariablesManager;
struct PresetValue;

enum class VariableType { Boolean, Integer, String, Float, PopUp, Vector3, SceneObject, AssetObject };
enum class VarLink { None, PlaymakerVariable, OptionsData, CustomScript };
enum class VariableLocation { Global, Local, Component };
/// How a scene-object value is saved: by the name of an object template, or by the object's identity.
enum class SceneObjectParameterReferences { ReferenceTemplate, ReferenceSceneInstance };

/// A shared set of pop-up labels in the variables definitions; several variables may read one set.
class PopUpLabelData : public ITranslatable {
public:
    static void Describe(Platform::Type<PopUpLabelData>& type);

    PopUpLabelData() = default;
    PopUpLabelData(const std::vector<int>& idArray, const std::vector<std::string>& existingLabels,
                   int lineID);

    /// The label at `index`, or "" out of range.
    std::string GetValue(int index) const;
    int Length() const { return static_cast<int>(labels.size()); }
    bool CanTranslate() const { return canTranslate && !GetPopUpsString().empty(); }
    std::string GetPopUpsString() const;

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;

    int id = 1;
    std::vector<std::string> labels;
    int lineID = -1;
    bool canTranslate = false;
};

struct GVar : public ITranslatable, public std::enable_shared_from_this<GVar> {
public:
    static void Describe(Platform::Type<GVar>& type);

    GVar() = default;
    /// Copies are made with `CopyOf`, which is not memberwise.
    GVar(const GVar&) = delete;
    GVar& operator=(const GVar&) = delete;
    /// A new variable whose ID none of `idArray` has, labelled "Variable " and its ID + 1.
    explicit GVar(const std::vector<int>& idArray);
    ~GVar() override = default;
    /// The run-time copy of a definition; run-time translations are left empty.
    static std::shared_ptr<GVar> CopyOf(const GVar& source);

    void AssignUniqueID(const std::vector<int>& idArray);

    int IntegerValue() const { return val; }
    void SetIntegerValue(int value);
    bool BooleanValue() const { return val == 1; }
    void SetBooleanValue(bool value);
    float FloatValue() const { return floatVal; }
    void SetFloatValue(float value);
    const std::string& TextValue() const { return textVal; }
    void SetTextValue(const std::string& value);
    Platform::Vector3 Vector3Value() const { return vector3Val; }
    void SetVector3Value(Platform::Vector3 value);
    Platform::SceneObject* SceneObjectValue() const;
    void SetSceneObjectValue(Platform::SceneObject* value);
    Platform::Object* AssetObjectValue() const;
    void SetAssetObjectValue(Platform::Object* value);
    bool SaveTemplateReference() const;

    /// Writes the text; a `lineID` of 0 or more on a String variable also takes that line's translations.
    void SetStringValue(const std::string& value, int lineID = -1);
    void BackupValue();
    void RestoreBackupValue();
    /// Pulls the value in from its link before it is read.
    void Download(VariableLocation location = VariableLocation::Global, Variables* variables = nullptr);
    /// Pushes the value out to its link after it was written.
    void Upload(VariableLocation location = VariableLocation::Global, Variables* variables = nullptr);
    void CopyFromVariable(GVar& source, VariableLocation location);
    void AssignPreset(const PresetValue& presetValue);

    /// The value as display text in `language`.
    std::string GetValue(int language = 0);
    std::string GetPopUpForIndex(int index, int language = 0);
    std::string GetPopUpsString() const;
    int GetNumPopUpValues() const;
    void CreateRuntimeTranslations();
    bool HasTranslations() const;
    const std::vector<std::string>& GetTranslations() const { return runtimeTranslations; }
    bool IsGlobalVariable() const;

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;
    Tovel_TextType GetTranslationType(int index) override;

    std::string label;
    int id = 0;
    VariableType type = VariableType::Boolean;
    int val = 0;
    float floatVal = 0.0f;
    std::string textVal;
    Platform::Ref<Platform::SceneObject> sceneObjectVal;
    SceneObjectParameterReferences sceneObjectSaveReferences =
        SceneObjectParameterReferences::ReferenceSceneInstance;
    Platform::Ref<Platform::Object> objectVal;
    std::vector<std::string> popUps;
    Platform::Vector3 vector3Val{0.0f, 0.0f, 0.0f};
    VarLink link = VarLink::None;
    std::string pmVar;
    bool updateLinkOnStart = false;
    bool canTranslate = true;
    int popUpID = 0;
    int textValLineID = -1;
    int popUpsLineID = -1;
    float backupFloatVal = 0.0f;
    int backupVal = 0;
    /// Per extra language (language 1 at index 0), built at run time and never saved.
    std::vector<std::string> runtimeTranslations;

protected:
    /// Copies everything the run-time copy of a definition takes (not the run-time translations).
    void CopyDefinition(const GVar& source);

private:
    const PopUpLabelData* SharedLabels() const;
    void Announce();
};

/// One variable's value inside a preset.
struct PresetValue {
    static void Describe(Platform::Type<PresetValue>& type);

    PresetValue() = default;
    explicit PresetValue(const GVar& variable);

    int id = 0;
    int val = 0;
    float floatVal = 0.0f;
    std::string textVal;
    Platform::Vector3 vector3Val{0.0f, 0.0f, 0.0f};
    Platform::Ref<Platform::SceneObject> sceneObjectVal;
    Platform::Ref<Platform::Object> objectVal;
};

/// A named set of values for a store's variables, at most one per variable ID.
struct VarPreset {
    static void Describe(Platform::Type<VarPreset>& type);

    VarPreset() = default;
    VarPreset(const std::vector<std::shared_ptr<GVar>>& vars, const std::vector<int>& idArray);

    void UpdateCollection(const std::vector<std::shared_ptr<GVar>>& vars);
    void UpdateCollection(const GVar& variable);
    PresetValue& GetPresetValue(const GVar& variable);
    PresetValue* GetPresetValue(int presetID);

    std::string label;
    int ID = 0;
    std::vector<PresetValue> presetValues;
};

/// The single pass that finds a new ID: start at `first`, and whenever an existing ID equals the
/// candidate, make the candidate that ID + 1.
int NewIDAfter(const std::vector<int>& idArray, int first = 0);

} // namespace Tovel
