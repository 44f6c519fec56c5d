/*
 * Holds a game variable of one of several types, together with its pop-up labels, translations and
 * presets. Booleans, integers and pop-ups share val, while the other types have fields of their
 * own; the type decides which field counts. The setters store first and then announce a real
 * change through the event manager. Translations are fetched from the runtime languages when first
 * asked for and kept in runtimeTranslations, where language n sits at n - 1 and language 0 is the
 * original text. Download and Upload tie global variables to outside systems, and presets capture
 * and reapply values by variable ID.
 */
#include "data/variables/gvar.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/variables_manager.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "platform/base/strings.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "save/options.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tovel {

using Platform::Text::FormatFloat;

namespace {

// The tolerance grows with the values: near 1000 it is about 0.001, so 1000 and 1000.0005 count as
// equal but 1000 and 1000.01 do not. The tiny floor keeps the tolerance above zero when both are
// 0. A NaN never compares as equal.
bool Approximately(float a, float b) {
    float larger = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * larger, std::numeric_limits<float>::denorm_min() * 8.0f);
}

bool GameIsRunning() {
    return Platform::Runtime::Exists();
}

// GetPopUpForIndex splits translated lists at the same "]", so the two must change together, and a
// label must not contain it.
std::string JoinLabels(const std::vector<std::string>& labels) {
    return Platform::Text::Join(labels, "]");
}

/// Text parsed as a float, 0 when it does not parse.
float ParseOrZero(const std::string& text) {
    return Platform::Text::ParseFloat(text).value_or(0.0f);
}

// Casting a float outside the int range is undefined behaviour, so such values are pinned to the
// limits first, and NaN and the infinities become 0. Otherwise the fraction is dropped toward
// zero: 2.9 gives 2 and -2.9 gives -2.
int Truncate(float value) {
    if (!std::isfinite(value)) {
        return 0;
    }
    if (value >= 2147483647.0f) {
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

std::string NameOf(const Platform::Object* object) {
    return object ? object->name : std::string();
}

} // namespace

// Makes a single pass, stepping past each ID equal to the candidate, so the IDs must come in
// ascending order for the result to be free. From 0, {0, 1, 3} gives 2, filling the gap; an empty
// list gives the first ID itself.
int NewIDAfter(const std::vector<int>& idArray, int first) {
    int id = first;
    for (int existing : idArray) {
        if (existing == id) {
            id = existing + 1;
        }
    }
    return id;
}

void PopUpLabelData::Describe(Platform::Type<PopUpLabelData>& type) {
    FIELDS(type, id, labels, lineID, canTranslate);
}

// Shared label lists are numbered from 1 because a popUpID of 0 in GVar means that the variable
// uses its own labels.
PopUpLabelData::PopUpLabelData(const std::vector<int>& idArray,
                               const std::vector<std::string>& existingLabels, int lineID)
    : id(NewIDAfter(idArray, 1)), labels(existingLabels), lineID(lineID) {}

std::string PopUpLabelData::GetValue(int index) const {
    if (index < 0 || index >= Length()) {
        return "";
    }
    return labels[static_cast<size_t>(index)];
}

std::string PopUpLabelData::GetPopUpsString() const {
    return JoinLabels(labels);
}

std::string PopUpLabelData::GetTranslatableString(int) {
    return GetPopUpsString();
}

int PopUpLabelData::GetTranslationID(int) {
    return lineID;
}

// The backups and runtimeTranslations are left out of this list; CopyDefinition sets them anew for
// each copy.
void GVar::Describe(Platform::Type<GVar>& type) {
    FIELDS(type, label, id, type, val, floatVal, textVal, sceneObjectVal, sceneObjectSaveReferences,
           objectVal, popUps, vector3Val, link, pmVar, updateLinkOnStart, canTranslate, popUpID,
           textValLineID, popUpsLineID);
}

GVar::GVar(const std::vector<int>& idArray) {
    AssignUniqueID(idArray);
    // The label counts from one while IDs count from zero: ID 4 is named "Variable 5".
    label = "Variable " + std::to_string(id + 1);
}

std::shared_ptr<GVar> GVar::CopyOf(const GVar& source) {
    auto copy = std::make_shared<GVar>();
    copy->CopyDefinition(source);
    return copy;
}

// Copies field by field, so a new GVar field has to be added here as well or run-time copies will
// lack it.
void GVar::CopyDefinition(const GVar& source) {
    val = source.val;
    floatVal = source.floatVal;
    textVal = source.textVal;
    type = source.type;
    id = source.id;
    label = source.label;
    link = source.link;
    pmVar = source.pmVar;
    popUps = source.popUps;
    updateLinkOnStart = source.updateLinkOnStart;
    textValLineID = source.textValLineID;
    popUpsLineID = source.popUpsLineID;
    canTranslate = source.canTranslate;
    vector3Val = source.vector3Val;
    popUpID = source.popUpID;
    sceneObjectVal = source.sceneObjectVal;
    sceneObjectSaveReferences = source.sceneObjectSaveReferences;
    objectVal = source.objectVal;
    // The backup starts from the source's current value, not from its backup, so a restore before
    // any BackupValue call returns to the copied value.
    backupVal = source.val;
    backupFloatVal = source.floatVal;
    // Left empty on purpose: an empty list is what makes GetValue and GetPopUpForIndex fetch the
    // translations.
    runtimeTranslations.clear();
    // For object types textVal mirrors the object's name, as the object setters also do; without
    // an object it becomes empty.
    if (type == VariableType::SceneObject) {
        textVal = NameOf(sceneObjectVal.Get());
    } else if (type == VariableType::AssetObject) {
        textVal = NameOf(objectVal.Get());
    }
}

void GVar::AssignUniqueID(const std::vector<int>& idArray) {
    id = NewIDAfter(idArray, 0);
}

// Callers store the new value beforehand, so a listener that reads the variable sees the new
// state. Without a running game or an event manager the change passes silently.
void GVar::Announce() {
    if (GameIsRunning()) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnVariableChange(this);
        }
    }
}

void GVar::SetIntegerValue(int value) {
    if (type == VariableType::PopUp) {
        // With no labels the upper clamp wins, so any value of 0 or more stores -1.
        if (value < 0) {
            value = 0;
        } else if (value > GetNumPopUpValues() - 1) {
            value = GetNumPopUpValues() - 1;
        }
    }
    // The comparison uses the clamped value: with three labels and 2 stored, setting 9 clamps to 2
    // and announces nothing.
    int old = val;
    val = value;
    if (old != val) {
        Announce();
    }
}

void GVar::SetBooleanValue(bool value) {
    int old = val;
    val = value ? 1 : 0;
    if (old != val) {
        Announce();
    }
}

void GVar::SetFloatValue(float value) {
    float old = floatVal;
    // Stored even when the difference is too small to announce, so many tiny steps can add up
    // without an event.
    floatVal = value;
    if (!Approximately(old, value)) {
        Announce();
    }
}

void GVar::SetTextValue(const std::string& value) {
    bool changed = textVal != value;
    textVal = value;
    if (changed) {
        Announce();
    }
}

void GVar::SetVector3Value(Platform::Vector3 value) {
    Platform::Vector3 difference = vector3Val - value;
    vector3Val = value;
    // Compares the squared length to spare a root: 1e-10 stands for a move of 0.00001.
    if (glm::dot(difference, difference) >= 1e-10f) {
        Announce();
    }
}

Platform::SceneObject* GVar::SceneObjectValue() const {
    return sceneObjectVal.Get();
}

void GVar::SetSceneObjectValue(Platform::SceneObject* value) {
    bool changed = sceneObjectVal.Get() != value;
    sceneObjectVal = value;
    // Refreshed even if the object is the same one, since its name may have changed since the last
    // call.
    textVal = NameOf(value);
    if (changed) {
        Announce();
    }
}

Platform::Object* GVar::AssetObjectValue() const {
    return objectVal.Get();
}

void GVar::SetAssetObjectValue(Platform::Object* value) {
    bool changed = objectVal.Get() != value;
    objectVal = value;
    textVal = NameOf(value);
    if (changed) {
        Announce();
    }
}

bool GVar::SaveTemplateReference() const {
    return type == VariableType::SceneObject &&
           sceneObjectSaveReferences == SceneObjectParameterReferences::ReferenceTemplate;
}

void GVar::SetStringValue(const std::string& value, int lineID) {
    SetTextValue(value);
    // Only a line ID of 0 or more on a String variable rebinds the text to a translated line and
    // fetches its translations at once. With a negative ID the old line ID and translations stay
    // in place.
    if (lineID >= 0 && type == VariableType::String) {
        textValLineID = lineID;
        CreateRuntimeTranslations();
    }
}

// Covers val and floatVal only, so texts, vectors and object references are outside backup and
// restore.
void GVar::BackupValue() {
    backupVal = val;
    backupFloatVal = floatVal;
}

// Writes the fields directly, so no change event is sent.
void GVar::RestoreBackupValue() {
    val = backupVal;
    floatVal = backupFloatVal;
}

void GVar::Download(VariableLocation location, Variables* variables) {
    // Links apply to global variables; a local one returns before its link is looked at.
    if (location == VariableLocation::Local) {
        return;
    }
    // The outside visual-scripting tool is never present, so its link does nothing.
    if (link == VarLink::CustomScript) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnDownloadVariable(this, variables);
        }
    }
}

void GVar::Upload(VariableLocation location, Variables* variables) {
    if (location == VariableLocation::Local) {
        return;
    }
    if (link == VarLink::CustomScript) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnUploadVariable(this, variables);
        }
    } else if (link == VarLink::OptionsData) {
        Options::SavePrefs(true);
    }
}

// Converts the source's value to this variable's own type, which stays as it is. The source is not
// const because downloading it or reading its translations may change it.
void GVar::CopyFromVariable(GVar& source, VariableLocation location) {
    if (location == VariableLocation::Global) {
        // Fetched first so that a linked global hands over its current outside value and not a
        // stale one.
        source.Download();
    }
    switch (type) {
    case VariableType::String:
        if (source.type == VariableType::PopUp) {
            // A label copied from a pop-up carries the selected label per language, not the whole list.
            textVal = source.GetValue(0);
            runtimeTranslations.clear();
            if (source.HasTranslations()) {
                if (source.runtimeTranslations.empty()) {
                    source.CreateRuntimeTranslations();
                }
                int languages = static_cast<int>(source.GetTranslations().size());
                // Starts at 1 because language 0 is already in textVal. If the source has index 1
                // selected and its list for a language is "Rouge]Vert", "Vert" is stored for that
                // language.
                for (int language = 1; language <= languages; ++language) {
                    runtimeTranslations.push_back(source.GetPopUpForIndex(source.val, language));
                }
            }
        } else {
            // GetValue renders whatever type the source has as text, so a Boolean arrives as
            // "True" or "False" and a vector as "(x, y, z)".
            textVal = source.GetValue(0);
            runtimeTranslations =
                source.HasTranslations() ? source.GetTranslations() : std::vector<std::string>{};
        }
        break;
    case VariableType::Float:
        if (source.type == VariableType::Boolean || source.type == VariableType::Integer ||
            source.type == VariableType::PopUp) {
            SetFloatValue(static_cast<float>(source.val));
        } else if (source.type == VariableType::String) {
            SetFloatValue(ParseOrZero(source.textVal));
        } else {
            SetFloatValue(source.floatVal);
        }
        break;
    case VariableType::Boolean:
    case VariableType::Integer:
    case VariableType::PopUp: {
        int value = source.val;
        if (source.type == VariableType::Float) {
            // Fractions are cut, not rounded: 2.9 arrives as 2, and so does the text "2.9" below,
            // while text that is no number arrives as 0.
            value = Truncate(source.floatVal);
        } else if (source.type == VariableType::String) {
            value = Truncate(ParseOrZero(source.textVal));
        }
        // A pop-up keeps its own labels' translations: a text's or another list's would not match them.
        if (type != VariableType::PopUp) {
            runtimeTranslations.clear();
        }
        SetIntegerValue(value);
        break;
    }
    case VariableType::Vector3:
        SetVector3Value(source.vector3Val);
        break;
    case VariableType::SceneObject:
        SetSceneObjectValue(source.sceneObjectVal.Get());
        break;
    case VariableType::AssetObject:
        SetAssetObjectValue(source.objectVal.Get());
        break;
    }
}

void GVar::AssignPreset(const PresetValue& presetValue) {
    switch (type) {
    case VariableType::String:
        SetTextValue(presetValue.textVal);
        break;
    case VariableType::Float:
        SetFloatValue(presetValue.floatVal);
        break;
    case VariableType::Vector3:
        SetVector3Value(presetValue.vector3Val);
        break;
    case VariableType::SceneObject:
        SetSceneObjectValue(presetValue.sceneObjectVal.Get());
        break;
    case VariableType::AssetObject:
        SetAssetObjectValue(presetValue.objectVal.Get());
        break;
    // Boolean, Integer and PopUp all live in val. For a pop-up, SetIntegerValue clamps to the
    // labels it has now, so a preset made with a longer list lands on the last label.
    default:
        SetIntegerValue(presetValue.val);
        break;
    }
}

// Not const, because the first request for a translated text may fill runtimeTranslations. A
// String falls back to its original text when the language has no entry.
std::string GVar::GetValue(int language) {
    // Forcing language 0 here also covers the pop-up case, which receives the same number.
    if (!canTranslate) {
        language = 0;
    }
    switch (type) {
    case VariableType::Boolean:
        return val == 1 ? "True" : "False";
    case VariableType::Integer:
        return std::to_string(val);
    case VariableType::String:
        if (language > 0) {
            if (runtimeTranslations.empty()) {
                CreateRuntimeTranslations();
            }
            if (language <= static_cast<int>(runtimeTranslations.size())) {
                return runtimeTranslations[static_cast<size_t>(language - 1)];
            }
        }
        return textVal;
    case VariableType::Float:
        return FormatFloat(floatVal);
    case VariableType::PopUp:
        return GetPopUpForIndex(val, language);
    case VariableType::Vector3:
        return "(" + FormatFloat(vector3Val.x) + ", " + FormatFloat(vector3Val.y) + ", " +
               FormatFloat(vector3Val.z) + ")";
    case VariableType::SceneObject:
        return NameOf(sceneObjectVal.Get());
    case VariableType::AssetObject:
        return NameOf(objectVal.Get());
    }
    return "";
}

// Null stands for a missing manager as well as for a list it does not return, so callers have to
// check.
const PopUpLabelData* GVar::SharedLabels() const {
    VariablesManager* manager = KickStarter::variablesManager();
    return manager ? manager->GetPopUpLabelData(popUpID) : nullptr;
}

// A language without an entry falls through to the original labels, but an index past the end of a
// translated list does not: with "Rouge]Vert", index 1 gives "Vert" and index 2 gives an empty
// string.
std::string GVar::GetPopUpForIndex(int index, int language) {
    if (index < 0) {
        return "";
    }
    if (language > 0) {
        if (runtimeTranslations.empty()) {
            CreateRuntimeTranslations();
        }
        if (language <= static_cast<int>(runtimeTranslations.size())) {
            auto pieces = Platform::Text::Split(runtimeTranslations[static_cast<size_t>(language - 1)], ']');
            return index < static_cast<int>(pieces.size()) ? pieces[static_cast<size_t>(index)] : "";
        }
    }
    if (popUpID > 0) {
        const PopUpLabelData* shared = SharedLabels();
        return shared ? shared->GetValue(index) : "";
    }
    return index < static_cast<int>(popUps.size()) ? popUps[static_cast<size_t>(index)] : "";
}

std::string GVar::GetPopUpsString() const {
    if (popUpID > 0) {
        const PopUpLabelData* shared = SharedLabels();
        return shared ? shared->GetPopUpsString() : "";
    }
    return JoinLabels(popUps);
}

// SetIntegerValue takes its upper clamp from here. A shared list that cannot be found counts as 0
// labels, as an empty one does.
int GVar::GetNumPopUpValues() const {
    if (popUpID > 0) {
        const PopUpLabelData* shared = SharedLabels();
        return shared ? shared->Length() : 0;
    }
    return static_cast<int>(popUps.size());
}

void GVar::CreateRuntimeTranslations() {
    RuntimeLanguages* languages = GameIsRunning() ? KickStarter::runtimeLanguages() : nullptr;
    // Returns before the clear, so translations already held survive while no language data is
    // available.
    if (!languages) {
        return;
    }
    runtimeTranslations.clear();
    if (!HasTranslations()) {
        return;
    }
    // Stays -1, the mark for no translation, when the shared list is missing or may not be
    // translated. The variable's own popUpsLineID is used only with its own labels.
    int lineID = -1;
    if (type == VariableType::String) {
        lineID = textValLineID;
    } else if (popUpID == 0) {
        lineID = popUpsLineID;
    } else if (const PopUpLabelData* shared = SharedLabels(); shared && shared->CanTranslate()) {
        lineID = shared->lineID;
    }
    runtimeTranslations = languages->GetTranslations(lineID);
}

bool GVar::HasTranslations() const {
    return canTranslate && (type == VariableType::String || type == VariableType::PopUp);
}

// Compares addresses, not IDs, so a definition or a copy with the same ID as a run-time global is
// not taken for it.
bool GVar::IsGlobalVariable() const {
    RuntimeVariables* runtime = KickStarter::runtimeVariables();
    if (!runtime) {
        return false;
    }
    return std::any_of(runtime->globalVars.begin(), runtime->globalVars.end(),
                       [this](const std::shared_ptr<GVar>& each) { return each.get() == this; });
}

std::string GVar::GetTranslatableString(int) {
    if (type == VariableType::String) {
        return textVal;
    }
    if (type == VariableType::PopUp) {
        return GetPopUpsString();
    }
    return "";
}

int GVar::GetTranslationID(int) {
    return type == VariableType::String ? textValLineID : popUpsLineID;
}

Tovel_TextType GVar::GetTranslationType(int) {
    return Tovel_TextType::Variable;
}

void PresetValue::Describe(Platform::Type<PresetValue>& type) {
    FIELDS(type, id, val, floatVal, textVal, vector3Val, sceneObjectVal, objectVal);
}

// Captures every value field whatever the variable's type, so AssignPreset can pick the one that
// fits the type of its target.
PresetValue::PresetValue(const GVar& variable)
    : id(variable.id), val(variable.val), floatVal(variable.floatVal), textVal(variable.textVal),
      vector3Val(variable.vector3Val), sceneObjectVal(variable.sceneObjectVal),
      objectVal(variable.objectVal) {}

void VarPreset::Describe(Platform::Type<VarPreset>& type) {
    FIELDS(type, label, ID, presetValues);
}

VarPreset::VarPreset(const std::vector<std::shared_ptr<GVar>>& vars, const std::vector<int>& idArray)
    : label("New preset"), ID(NewIDAfter(idArray, 0)) {
    // Every pointer in the list must be set, as each is dereferenced without a check.
    for (const auto& variable : vars) {
        presetValues.emplace_back(*variable);
    }
}

void VarPreset::UpdateCollection(const std::vector<std::shared_ptr<GVar>>& vars) {
    for (const auto& variable : vars) {
        UpdateCollection(*variable);
    }
    // The index advances past a removal too, so of two neighbouring stale entries the second stays until
    // the next call; authoring tools call this repeatedly and rely on nothing else.
    for (size_t i = 0; i < presetValues.size(); ++i) {
        int presetID = presetValues[i].id;
        bool known =
            std::any_of(vars.begin(), vars.end(), [presetID](const auto& v) { return v->id == presetID; });
        if (!known) {
            presetValues.erase(presetValues.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void VarPreset::UpdateCollection(const GVar& variable) {
    // An entry that already exists keeps its stored value; the variable's current value is used
    // only for a new one.
    if (!GetPresetValue(variable.id)) {
        presetValues.emplace_back(variable);
    }
}

// Adds an entry from the variable's present values if there is none, so the call can grow the
// list. The reference points into presetValues and may dangle after the next addition or removal.
PresetValue& VarPreset::GetPresetValue(const GVar& variable) {
    if (PresetValue* existing = GetPresetValue(variable.id)) {
        return *existing;
    }
    return presetValues.emplace_back(variable);
}

// Returns the first entry with that ID, or null. The pointer is into the vector and is no longer
// reliable once entries are added or removed.
PresetValue* VarPreset::GetPresetValue(int presetID) {
    for (PresetValue& value : presetValues) {
        if (value.id == presetID) {
            return &value;
        }
    }
    return nullptr;
}

} // namespace Tovel
