/*
 * Turns variable lists into save strings and applies such strings to variables again. Writing goes
 * through one text form per variable type, and reading splits the string, matches entries to
 * variables by ID and hands each value to the setter for that type. The two directions must change
 * together, because the string carries no type: the reader relies on the variable's own type and
 * reference settings to interpret a value. Packaged objects are looked up through a cache that
 * lives for one reading call.
 */
#include "data/variables/variables_data.h"

#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "data/runtime_variables.h"
#include "data/save_strings.h"
#include "platform/assets/resources.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"

#include <fmt/format.h>

#include <optional>

namespace Tovel::VariablesData {

namespace {

using Platform::Text::FormatFloat;
using Platform::Text::ParseFloat;
using Platform::Text::ParseInt;

// Used only to word the warning about an object that can't be saved.
std::string_view LocationName(VariableLocation location) {
    switch (location) {
    case VariableLocation::Global:
        return "Global";
    case VariableLocation::Local:
        return "Local";
    case VariableLocation::Component:
        return "Component";
    }
    return "";
}

// The commas are added here and the caller escapes the whole text, so the reader must unescape
// first and split afterwards.
std::string VectorText(Platform::Vector3 value) {
    return FormatFloat(value.x) + "," + FormatFloat(value.y) + "," + FormatFloat(value.z);
}

// Globals and template references are saved by name, other objects by number. The null check comes
// first, so text left in a global whose object is gone is not written.
std::string SceneObjectText(const GVar& variable, VariableLocation location) {
    Platform::SceneObject* object = variable.sceneObjectVal.Get();
    if (!object) {
        return "";
    }
    // Names are escaped: an object name is free text and may hold the separators.
    if (location == VariableLocation::Global) {
        return SaveStrings::Escape(variable.textVal);
    }
    if (variable.SaveTemplateReference()) {
        return SaveStrings::Escape(object->name);
    }
    const ConstantID* identity = object->GetComponent<ConstantID>();
    int constantID = identity ? identity->constantID : 0;
    // A missing component and an ID of 0 are treated alike, because the reader takes 0 as no
    // object.
    if (constantID == 0) {
        TovelDebug::LogWarning(
            fmt::format("Cannot save {} variable '{}' because the object '{}' has no Constant ID.",
                        LocationName(location), variable.label, object->name));
        return "";
    }
    return std::to_string(constantID);
}

// The part after an entry's ID. An Integer 42 with ID 7 ends up as "7:42"; a String adds its line
// ID as a third part, so its text must be escaped to keep a ":" inside it from shifting the parts.
std::string ValueText(const GVar& variable, VariableLocation location) {
    switch (variable.type) {
    case VariableType::String:
        return SaveStrings::Escape(variable.textVal) + ":" + std::to_string(variable.textValLineID);
    case VariableType::Float:
        return FormatFloat(variable.floatVal);
    case VariableType::Vector3:
        return SaveStrings::Escape(VectorText(variable.vector3Val));
    case VariableType::SceneObject:
        return SceneObjectText(variable, location);
    case VariableType::AssetObject:
        return variable.objectVal ? SaveStrings::Escape(variable.textVal) : "";
    // Boolean, Integer and PopUp all live in `val`, so one number serves them, and the reader's
    // default case mirrors this.
    default:
        return std::to_string(variable.val);
    }
}

/// The packaged objects that one unpacking call looks values up among, loaded at most once per call.
class PackagedObjects {
public:
    /// Where the templates that save games refer to by name are kept; the other templates are searched
    /// only when this folder holds none.
    static constexpr std::string_view saveableTemplatesFolder = "templates/saveable";
    static constexpr std::string_view templatesFolder = "templates";

    // Runs as `Unload` returns, after all entries have been applied, and does nothing when no
    // lookup had to load.
    ~PackagedObjects() {
        if (loadedAny) {
            Platform::Resources::UnloadUnused();
        }
    }

    Platform::SceneObject* FindTemplate(const std::string& name) {
        // The optional tells "not loaded yet" from "loaded but empty", so a search that found no
        // templates is not repeated for the next entry.
        if (!templates && Installed()) {
            templates = Platform::Resources::LoadAll<Platform::SceneObject>(saveableTemplatesFolder);
            if (templates->empty()) {
                templates = Platform::Resources::LoadAll<Platform::SceneObject>(templatesFolder);
            }
            loadedAny = true;
        }
        // The empty list stands in when nothing could be loaded, which avoids reading an unset
        // optional. With duplicate names the first match wins.
        for (Platform::SceneObject* each : templates ? *templates : std::vector<Platform::SceneObject*>{}) {
            if (each->name == name) {
                return each;
            }
        }
        return nullptr;
    }

    /// Any packaged resource whose path is the name: assets of every kind, not templates alone.
    Platform::Object* FindAsset(const std::string& name) {
        if (name.empty() || !Installed()) {
            return nullptr;
        }
        // Templates are tried by object name before the name is used as a resource path, so a
        // template wins when both would match.
        if (Platform::SceneObject* found = FindTemplate(name)) {
            return found;
        }
        loadedAny = true;
        return Platform::Resources::Load(name, Platform::TypeOf<Platform::Object>());
    }

private:
    // The order matters: the runtime is asked for its asset store only once it is known to exist.
    static bool Installed() {
        return Platform::Runtime::Exists() && Platform::Runtime::Current().Service<Platform::AssetStore>();
    }

    std::optional<std::vector<Platform::SceneObject*>> templates;
    bool loadedAny = false;
};

// `byName` must agree with how the value was written, since a name and a Constant ID look the same
// in the string. An empty name, an ID of 0 or a failed lookup leaves the variable's present object
// in place.
void SetSceneObject(GVar& variable, const std::string& value, bool byName, PackagedObjects& packaged) {
    if (byName) {
        if (value.empty()) {
            return;
        }
        std::string name = SaveStrings::Unescape(value);
        if (Platform::SceneObject* found = packaged.FindTemplate(name)) {
            variable.SetSceneObjectValue(found);
        } else {
            TovelDebug::LogWarning(fmt::format("Could not find the object template '{}' for variable '{}'.",
                                               name, variable.label));
        }
        return;
    }
    int constantID = ParseInt(value).value_or(0);
    if (constantID == 0) {
        return;
    }
    if (ConstantID* identity = ConstantID::GetComponent(constantID)) {
        variable.SetSceneObjectValue(identity->OwnerPointer());
    } else {
        TovelDebug::LogWarning(fmt::format("Could not find the object with Constant ID {} for variable '{}'.",
                                           constantID, variable.label));
    }
}

// Needs at least two parts, which the caller checks. Numbers that don't parse become 0, and values
// go in through the setters rather than the fields.
void SetValue(GVar& variable, const std::vector<std::string>& parts, bool sceneObjectByName,
              PackagedObjects& packaged) {
    const std::string& value = parts[1];
    switch (variable.type) {
    case VariableType::String: {
        // A missing or unreadable line ID becomes -1, which sets the text without taking any
        // line's translations.
        int lineID = parts.size() >= 3 ? ParseInt(parts[2]).value_or(-1) : -1;
        variable.SetStringValue(SaveStrings::Unescape(value), lineID);
        break;
    }
    case VariableType::Float:
        variable.SetFloatValue(ParseFloat(value).value_or(0.0f));
        break;
    case VariableType::Vector3: {
        auto components = Platform::Text::Split(SaveStrings::Unescape(value), ',');
        Platform::Vector3 vector{0.0f, 0.0f, 0.0f};
        // Anything but exactly three components gives the zero vector.
        if (components.size() == 3) {
            vector = {ParseFloat(components[0]).value_or(0.0f), ParseFloat(components[1]).value_or(0.0f),
                      ParseFloat(components[2]).value_or(0.0f)};
        }
        variable.SetVector3Value(vector);
        break;
    }
    case VariableType::SceneObject:
        SetSceneObject(variable, value, sceneObjectByName, packaged);
        break;
    case VariableType::AssetObject:
        if (!value.empty()) {
            std::string name = SaveStrings::Unescape(value);
            if (Platform::Object* found = packaged.FindAsset(name)) {
                variable.SetAssetObjectValue(found);
            } else {
                TovelDebug::LogWarning(
                    fmt::format("Could not find the object '{}' for variable '{}' - is it placed among "
                                "the packaged resources?",
                                name, variable.label));
            }
        }
        break;
    default:
        variable.SetIntegerValue(ParseInt(value).value_or(0));
        break;
    }
}

} // namespace

std::string Create(const VariableList& vars, bool isOptionsData, VariableLocation location) {
    std::string data;
    for (const auto& variable : vars) {
        if (!variable) {
            continue;
        }
        // For globals, one call with each flag value splits the list in two with no overlap, so
        // options and ordinary saves don't hold the same variable.
        if (location == VariableLocation::Global &&
            (variable->link == VarLink::OptionsData) != isOptionsData) {
            continue;
        }
        // Testing `data` is enough to place separators, even when leading variables were skipped,
        // because a written entry holds at least its ID and a colon.
        if (!data.empty()) {
            data += "|";
        }
        data += std::to_string(variable->id) + ":" + ValueText(*variable, location);
    }
    return data;
}

std::shared_ptr<VariableList> Unload(const std::string& data, bool updateExistingVars,
                                     VariableList* existingVars, bool fromOptions) {
    if (!existingVars) {
        return nullptr;
    }
    std::shared_ptr<VariableList> result;
    if (updateExistingVars) {
        // The empty deleter makes this a non-owning handle: the caller keeps ownership, and the
        // result is valid only as long as `existingVars` is.
        result = std::shared_ptr<VariableList>(existingVars, [](VariableList*) {});
    } else {
        result = std::make_shared<VariableList>();
        for (const auto& variable : *existingVars) {
            auto copy = GVar::CopyOf(*variable);
            // `CopyOf` leaves these empty, so they are carried over by hand to keep the copies'
            // translated texts.
            copy->runtimeTranslations = variable->runtimeTranslations;
            result->push_back(copy);
        }
    }
    // Checked after the list is built, so empty data still yields a usable list with unchanged
    // values.
    if (data.empty()) {
        return result;
    }
    // Asked of the given list: copies made for reading a save are never the live globals themselves.
    const bool globalList =
        !existingVars->empty() && existingVars->front() && existingVars->front()->IsGlobalVariable();
    PackagedObjects packaged;
    for (const std::string& entry : Platform::Text::Split(data, '|')) {
        // "3:Hi:12|7:42" becomes the parts 3, Hi, 12 and then 7, 42. An entry without a colon has
        // one part and is skipped.
        auto parts = Platform::Text::Split(entry, ':');
        if (parts.size() < 2) {
            continue;
        }
        int id = ParseInt(parts[0]).value_or(0);
        // The loop doesn't stop at a match, so variables sharing an ID all take the value.
        for (const auto& variable : *result) {
            if (!variable || variable->id != id || (variable->link == VarLink::OptionsData) != fromOptions) {
                continue;
            }
            // Decided per variable: a global list, or this variable's own template reference, means a name.
            bool byName = globalList || variable->SaveTemplateReference();
            SetValue(*variable, parts, byName, packaged);
        }
    }
    return result;
}

// A null pointer changes nothing, while an empty string still clears the log and uploads. The
// upload comes last so that links receive the loaded values.
void Assign(const std::string* data, bool fromOptions) {
    RuntimeVariables* runtime = KickStarter::runtimeVariables();
    if (!data || !runtime) {
        return;
    }
    runtime->ClearSpeechLog();
    Unload(*data, true, &runtime->globalVars, fromOptions);
    GlobalVariables::UploadAll();
}

} // namespace Tovel::VariablesData
