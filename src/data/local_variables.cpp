/*
 * Stores and serves two kinds of variables: those of a scene and those attached to a single
 * object. The static LocalVariables accessors look up the active scene's store through KickStarter
 * on each call, and their setters pass through WriteLocal so that an unknown ID is ignored.
 * Variables searches its own list and downloads a variable before returning it, so its lookups can
 * change state. Both classes share the search helpers, which return pointers still owned by the
 * lists.
 */
#include "data/local_variables.h"

#include "core/kick_starter.h"
#include "data/runtime_languages.h"
#include "platform/scene/scene_object.h"
#include "save/remember/remember_state_kinds.h"

namespace Tovel {

namespace {

// Empty entries are skipped, and the first variable wins if an ID occurs twice.
GVar* FindIn(const std::vector<std::shared_ptr<GVar>>& vars, int id) {
    for (const auto& variable : vars) {
        if (variable && variable->id == id) {
            return variable.get();
        }
    }
    return nullptr;
}

GVar* FindIn(const std::vector<std::shared_ptr<GVar>>& vars, const std::string& name) {
    for (const auto& variable : vars) {
        if (variable && variable->label == name) {
            return variable.get();
        }
    }
    return nullptr;
}

// An index outside the list gives null, so the translation methods can be asked for any index.
GVar* At(const std::vector<std::shared_ptr<GVar>>& vars, int index) {
    if (index < 0 || index >= static_cast<int>(vars.size())) {
        return nullptr;
    }
    return vars[static_cast<size_t>(index)].get();
}

// The callable runs before this returns and only if the variable exists, so it may capture its
// caller's arguments by reference.
template <class Write>
void WriteLocal(int id, Write write) {
    if (GVar* variable = LocalVariables::GetVariable(id)) {
        write(*variable);
    }
}

} // namespace

void LocalVariables::Describe(Platform::Type<LocalVariables>& type) {
    FIELDS(type, localVars, varPresets);
}
DEFINE_TYPE(LocalVariables)

void LocalVariables::OnInitGameEngine() {
    // Translations and backups are prepared for each variable at scene start-up, before
    // BackupAllValues is needed.
    for (const auto& variable : localVars) {
        variable->CreateRuntimeTranslations();
        variable->BackupValue();
    }
}

void LocalVariables::BackupAllValues() {
    for (const auto& variable : localVars) {
        variable->BackupValue();
    }
}

// Variables that the preset does not mention keep their values, and preset entries for unknown IDs
// have no effect. If a preset lists an ID twice, both entries are applied in order.
void LocalVariables::AssignFromPreset(const VarPreset& preset) {
    for (const auto& variable : localVars) {
        for (const PresetValue& value : preset.presetValues) {
            if (value.id == variable->id) {
                variable->AssignPreset(value);
            }
        }
    }
}

// An unknown preset ID changes nothing.
void LocalVariables::AssignFromPreset(int presetID) {
    if (const VarPreset* preset = GetPreset(presetID)) {
        AssignFromPreset(*preset);
    }
}

// The result points into varPresets, so it must not be kept across changes to that vector.
const VarPreset* LocalVariables::GetPreset(int presetID) const {
    for (const VarPreset& preset : varPresets) {
        if (preset.ID == presetID) {
            return &preset;
        }
    }
    return nullptr;
}

// An explicit store takes priority over the active scene's. Null means that there is no store or
// no such variable, so callers must check.
GVar* LocalVariables::GetVariable(int id, LocalVariables* localVariables) {
    LocalVariables* store = localVariables ? localVariables : KickStarter::localVariables();
    return store ? FindIn(store->localVars, id) : nullptr;
}

GVar* LocalVariables::GetVariable(const std::string& name, LocalVariables* localVariables) {
    LocalVariables* store = localVariables ? localVariables : KickStarter::localVariables();
    return store ? FindIn(store->localVars, name) : nullptr;
}

// This is the live list, not a copy, so changes made through it affect the scene. It is null when
// no scene store is active.
std::vector<std::shared_ptr<GVar>>* LocalVariables::GetAllVars() {
    LocalVariables* store = KickStarter::localVariables();
    return store ? &store->localVars : nullptr;
}

// Reads val without checking the variable's type, so a variable that keeps its value in floatVal
// does not have it converted here.
int LocalVariables::GetIntegerValue(int id) {
    GVar* variable = GetVariable(id);
    return variable ? variable->val : 0;
}

// Only a stored 1 is true: a val of 2 reads as false.
bool LocalVariables::GetBooleanValue(int id) {
    GVar* variable = GetVariable(id);
    return variable && variable->val == 1;
}

float LocalVariables::GetFloatValue(int id) {
    GVar* variable = GetVariable(id);
    return variable ? variable->floatVal : 0.0f;
}

Platform::Vector3 LocalVariables::GetVector3Value(int id) {
    GVar* variable = GetVariable(id);
    return variable ? variable->vector3Val : Platform::Vector3{0.0f, 0.0f, 0.0f};
}

std::string LocalVariables::GetStringValue(int id, int language) {
    GVar* variable = GetVariable(id);
    return variable ? variable->GetValue(language) : "";
}

// The variable's val serves as the index of the label to return.
std::string LocalVariables::GetPopupValue(int id, int language) {
    GVar* variable = GetVariable(id);
    return variable ? variable->GetPopUpForIndex(variable->val, language) : "";
}

void LocalVariables::SetIntegerValue(int id, int value) {
    WriteLocal(id, [value](GVar& variable) { variable.SetIntegerValue(value); });
}

void LocalVariables::SetBooleanValue(int id, bool value) {
    WriteLocal(id, [value](GVar& variable) { variable.SetBooleanValue(value); });
}

void LocalVariables::SetFloatValue(int id, float value) {
    WriteLocal(id, [value](GVar& variable) { variable.SetFloatValue(value); });
}

void LocalVariables::SetVector3Value(int id, Platform::Vector3 value) {
    WriteLocal(id, [value](GVar& variable) { variable.SetVector3Value(value); });
}

// The string is captured by reference, which holds because WriteLocal calls the lambda at once.
void LocalVariables::SetStringValue(int id, const std::string& value) {
    WriteLocal(id, [&value](GVar& variable) { variable.SetStringValue(value, -1); });
}

// A pop-up's selection is kept as a number in val, like the one GetPopupValue reads, so the
// integer setter serves both.
void LocalVariables::SetPopupValue(int id, int value) {
    SetIntegerValue(id, value);
}

// The index picks the variable and is then passed on to it.
std::string LocalVariables::GetTranslatableString(int index) {
    GVar* variable = At(localVars, index);
    return variable ? variable->GetTranslatableString(index) : "";
}

int LocalVariables::GetTranslationID(int index) {
    GVar* variable = At(localVars, index);
    return variable ? variable->GetTranslationID(index) : -1;
}

void Variables::Describe(Platform::Type<Variables>& type) {
    FIELDS(type, vars);
}
DEFINE_TYPE(Variables)

void Variables::OnFirstFrame() {
    // This preparation depends on the language service, while the link handling further down runs
    // without it.
    if (KickStarter::runtimeLanguages()) {
        for (const auto& variable : vars) {
            variable->CreateRuntimeTranslations();
            variable->BackupValue();
        }
    }
    // Values a remember component has already restored are not to be overwritten by their links.
    auto* remember = Owner().GetComponent<RememberVariables>();
    // The early return skips uploads as well as downloads, so restored values are not pushed out
    // to their links here either.
    if (remember && remember->LoadedData()) {
        return;
    }
    for (const auto& variable : vars) {
        // The flag chooses the direction of the first exchange: a set flag brings the linked value
        // in, and a clear one sends the variable's own value out.
        if (variable->updateLinkOnStart) {
            variable->Download(VariableLocation::Component, this);
        } else {
            variable->Upload(VariableLocation::Component, this);
        }
    }
}

// The download comes before the return, so the caller does not read a value that its link has
// since replaced.
GVar* Variables::GetVariable(int id) {
    GVar* variable = FindIn(vars, id);
    if (variable) {
        variable->Download(VariableLocation::Component, this);
    }
    return variable;
}

// The type is checked after the plain lookup, so a variable of the wrong type has been downloaded
// even though null is returned. A later variable with the same ID and the right type is not
// considered.
GVar* Variables::GetVariable(int id, VariableType type) {
    GVar* variable = GetVariable(id);
    if (!variable || variable->type != type) {
        return nullptr;
    }
    variable->Download(VariableLocation::Component, this);
    return variable;
}

GVar* Variables::GetVariable(const std::string& name) {
    GVar* variable = FindIn(vars, name);
    if (variable) {
        variable->Download(VariableLocation::Component, this);
    }
    return variable;
}

// As with the ID version, only the first variable with that label is tested against the type.
GVar* Variables::GetVariable(const std::string& name, VariableType type) {
    GVar* variable = GetVariable(name);
    if (!variable || variable->type != type) {
        return nullptr;
    }
    variable->Download(VariableLocation::Component, this);
    return variable;
}

// Unlike GetVariable, the translation methods find the variable by position and do not download
// it.
std::string Variables::GetTranslatableString(int index) {
    GVar* variable = At(vars, index);
    return variable ? variable->GetTranslatableString(index) : "";
}

// An index with no variable gives -1, the same value that other line IDs start with.
int Variables::GetTranslationID(int index) {
    GVar* variable = At(vars, index);
    return variable ? variable->GetTranslationID(index) : -1;
}

} // namespace Tovel
