#pragma once
/// The variables that belong to one scene, and the component variables of any scene object.

#include "data/variables/gvar.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

class LocalVariables : public Platform::Component, public ITranslatable {
    DESCRIBED(LocalVariables, Platform::Component)

public:
    /// Scene start-up, run by the service hub when the scene's engine object starts.
    void OnInitGameEngine();
    void BackupAllValues();
    void AssignFromPreset(const VarPreset& preset);
    void AssignFromPreset(int presetID);
    const VarPreset* GetPreset(int presetID) const;

    /// Searches `localVariables`, or the active scene's when none is given. Never downloaded.
    static GVar* GetVariable(int id, LocalVariables* localVariables = nullptr);
    static GVar* GetVariable(const std::string& name, LocalVariables* localVariables = nullptr);
    static std::vector<std::shared_ptr<GVar>>* GetAllVars();

    // The active scene's values. An ID that no variable has reads 0, false, the zero vector or "", and
    // a write to it does nothing.
    static int GetIntegerValue(int id);
    static bool GetBooleanValue(int id);
    static float GetFloatValue(int id);
    static Platform::Vector3 GetVector3Value(int id);
    static std::string GetStringValue(int id, int language = 0);
    static std::string GetPopupValue(int id, int language = 0);
    static void SetIntegerValue(int id, int value);
    static void SetBooleanValue(int id, bool value);
    static void SetFloatValue(int id, float value);
    static void SetVector3Value(int id, Platform::Vector3 value);
    static void SetStringValue(int id, const std::string& value);
    static void SetPopupValue(int id, int value);

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;

    std::vector<std::shared_ptr<GVar>> localVars;
    std::vector<VarPreset> varPresets;
};

/// Variables that live on one scene object (the game keeps constants and date texts in them).
class Variables : public Platform::Component, public ITranslatable {
    DESCRIBED(Variables, Platform::Component)

public:
    /// The first variable with that ID (or label), downloaded before it is returned; null when absent
    /// or, with a type, when its type differs.
    GVar* GetVariable(int id);
    GVar* GetVariable(int id, VariableType type);
    GVar* GetVariable(const std::string& name);
    GVar* GetVariable(const std::string& name, VariableType type);

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;

    std::vector<std::shared_ptr<GVar>> vars;

protected:
    void OnFirstFrame() override;
};

} // namespace Tovel
