/*
 * Holds the working copies of the global variables, the text tokens and the speech log, and gives
 * static access to the variables by ID or name. The copies are made from the manager's
 * definitions, then brought in line with saved options and linked outside values. Downloading
 * takes a linked value into a variable and uploading sends it out, so synchronised reads download
 * first and synchronised writes upload afterwards. Saving downloads everything before it packs
 * variables and tokens into strings.
 */
#include "data/runtime_variables.h"

#include "core/kick_starter.h"
#include "core/managers/variables_manager.h"
#include "core/tovel_debug.h"
#include "data/save_strings.h"
#include "data/variables/variables_data.h"
#include "platform/base/strings.h"
#include "save/main_data.h"
#include "save/options.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tovel {

void CustomToken::Describe(Platform::Type<CustomToken>& type) {
    FIELDS(type, ID, replacementText);
}

// The escaped form is what goes into the save string, where "|" and ":" are separators.
std::string CustomToken::GetSafeReplacementText() const {
    return SaveStrings::Escape(replacementText);
}

void CustomToken::SetSafeReplacementText(const std::string& text) {
    replacementText = SaveStrings::Unescape(text);
}

void SpeechLog::Describe(Platform::Type<SpeechLog>& type) {
    FIELDS(type, lineID, fullText, speakerName);
}

void RuntimeVariables::Describe(Platform::Type<RuntimeVariables>& type) {
    FIELDS(type, globalVars, customTokens, textEventTokenKeys);
}
DEFINE_TYPE(RuntimeVariables)

void RuntimeVariables::OnInitPersistentEngine() {
    // The variables must already have been copied from the manager; nothing here fills the list.
    AssignOptionsLinkedVariables();
    LinkAllValues();
}

void RuntimeVariables::TransferFromManager() {
    // Without a manager the present variables stay, as the list is cleared only after this check.
    VariablesManager* manager = KickStarter::variablesManager();
    if (!manager) {
        return;
    }
    globalVars.clear();
    for (const auto& definition : manager->vars) {
        // Play changes the copy, while the manager keeps its definition for the next transfer.
        auto copy = GVar::CopyOf(*definition);
        copy->CreateRuntimeTranslations();
        globalVars.push_back(copy);
    }
}

void RuntimeVariables::AssignOptionsLinkedVariables() {
    OptionsData* options = Options::optionsData();
    if (!KickStarter::variablesManager() || !options || options->linkedVariables.empty()) {
        return;
    }
    VariablesData::Assign(&options->linkedVariables, true);
}

void RuntimeVariables::LinkAllValues() {
    for (const auto& variable : globalVars) {
        // Variables with other kinds of link, or none, are skipped here.
        if (variable->link != VarLink::PlaymakerVariable && variable->link != VarLink::CustomScript) {
            continue;
        }
        // The flag decides which side wins at the start: the linked outside value if set,
        // otherwise the variable's own value.
        if (variable->updateLinkOnStart) {
            variable->Download(VariableLocation::Global);
        } else {
            variable->Upload(VariableLocation::Global);
        }
    }
}

void RuntimeVariables::SaveMainData(MainData& mainData) {
    // Must come first, or values changed on the linked side since the last download would be
    // missing from the save.
    GlobalVariables::DownloadAll();
    mainData.runtimeVariablesData = VariablesData::Create(globalVars, false, VariableLocation::Global);
    mainData.customTokenData = GetCustomTokensAsString();
}

void RuntimeVariables::SetCustomToken(int tokenID, const std::string& replacementText) {
    // A token set again moves to the end instead of keeping its place, which matters because
    // ConvertCustomTokens works in list order. With tokens 1 and 2, setting 1 again leaves the
    // order 2, 1.
    auto found = std::find_if(customTokens.begin(), customTokens.end(),
                              [tokenID](const CustomToken& token) { return token.ID == tokenID; });
    if (found != customTokens.end()) {
        customTokens.erase(found);
    }
    customTokens.push_back({tokenID, replacementText});
}

std::string RuntimeVariables::ConvertCustomTokens(const std::string& text) const {
    if (!Platform::Text::Contains(text, "[token:")) {
        return text;
    }
    // Later tokens see the replacements of earlier ones; stored strings depend on that order.
    std::string result = text;
    // If token 1 stands for "[token:2]" and token 2 for "Bob", the text "[token:1]" becomes
    // "[token:2]" and then "Bob". With token 2 first in the list it would stop at "[token:2]".
    for (const CustomToken& token : customTokens) {
        result = Platform::Text::Replace(result, "[token:" + std::to_string(token.ID) + "]",
                                         token.replacementText);
    }
    return result;
}

std::string RuntimeVariables::GetCustomTokensAsString() const {
    std::string data;
    for (const CustomToken& token : customTokens) {
        // An entry always contains ":", so the string is empty only before the first one. Tokens 1
        // "Ann" and 2 "Bob" give "1:Ann|2:Bob".
        if (!data.empty()) {
            data += "|";
        }
        data += std::to_string(token.ID) + ":" + token.GetSafeReplacementText();
    }
    return data;
}

void RuntimeVariables::AssignCustomTokensFromString(const std::string& data) {
    if (data.empty()) {
        return;
    }
    customTokens.clear();
    for (const std::string& entry : Platform::Text::Split(data, '|')) {
        auto parts = Platform::Text::Split(entry, ':');
        if (parts.size() < 2) {
            continue; // never written: every entry has its ":"
        }
        CustomToken token;
        // An ID that does not parse becomes 0.
        token.ID = Platform::Text::ParseInt(parts[0]).value_or(0);
        // Only the part after the first ":" is used, so a ":" inside the text must have been
        // escaped when written or the rest would be lost.
        token.SetSafeReplacementText(parts[1]);
        customTokens.push_back(token);
    }
}

void RuntimeVariables::AddToSpeechLog(const SpeechLog& line) {
    // A line with an ID is logged once, at its latest place: after 4 and 7, speaking 4 again
    // leaves 7, 4. Lines with a negative ID cannot be told apart by it, so each is appended.
    if (line.lineID >= 0) {
        auto found = std::find_if(speechLines.begin(), speechLines.end(),
                                  [&line](const SpeechLog& each) { return each.lineID == line.lineID; });
        if (found != speechLines.end()) {
            speechLines.erase(found);
        }
    }
    speechLines.push_back(line);
}

void RuntimeVariables::AssignFromPreset(const VarPreset& preset, bool ignoreOptionLinked) {
    for (const auto& variable : globalVars) {
        for (const PresetValue& value : preset.presetValues) {
            // With `ignoreOptionLinked` set, variables stored with the options keep their values.
            // Variables the preset does not mention are left unchanged.
            if (value.id != variable->id || (ignoreOptionLinked && variable->link == VarLink::OptionsData)) {
                continue;
            }
            variable->AssignPreset(value);
            // Uploaded after the assignment, so that the linked side gets the preset's value and a
            // later download does not bring back the old one.
            variable->Upload(VariableLocation::Global);
        }
    }
}

void RuntimeVariables::AssignFromPreset(int presetID, bool ignoreOptionLinked) {
    if (const VarPreset* preset = GetPreset(presetID)) {
        AssignFromPreset(*preset, ignoreOptionLinked);
    }
}

const VarPreset* RuntimeVariables::GetPreset(int presetID) const {
    VariablesManager* manager = KickStarter::variablesManager();
    if (!manager) {
        return nullptr;
    }
    // Iterates by reference because the address of the entry is returned; the pointer is good only
    // while the manager's preset list is unchanged.
    for (const VarPreset& preset : manager->varPresets) {
        if (preset.ID == presetID) {
            return &preset;
        }
    }
    return nullptr;
}

// GlobalVariables

namespace {

// Looks up without synchronising or logging; null when the ID is unknown or there are no runtime
// variables.
GVar* FindGlobal(int id) {
    auto* vars = GlobalVariables::GetAllVars();
    if (!vars) {
        return nullptr;
    }
    for (const auto& variable : *vars) {
        if (variable->id == id) {
            return variable.get();
        }
    }
    return nullptr;
}

// Shared by the typed getters: a missing variable is logged here, and the getter then returns its
// zero, false or empty value.
GVar* ReadGlobal(int id, bool synchronise) {
    GVar* variable = GlobalVariables::GetVariable(id, synchronise);
    if (!variable) {
        TovelDebug::LogWarning(fmt::format("Variable with ID={} not found!", id));
    }
    return variable;
}

// Shared by the typed setters, which pass the actual change as `write`. Unlike a read, a write to
// an unknown ID is ignored without a warning.
template <class Write>
void WriteGlobal(int id, bool synchronise, Write write) {
    GVar* variable = FindGlobal(id);
    if (!variable) {
        return;
    }
    // The change has to precede the upload, which would otherwise send the old value.
    write(*variable);
    if (synchronise) {
        variable->Upload(VariableLocation::Global);
    }
}

} // namespace

std::vector<std::shared_ptr<GVar>>* GlobalVariables::GetAllVars() {
    RuntimeVariables* runtime = KickStarter::runtimeVariables();
    // Points to the live list, not a copy, so changes made through it are seen everywhere.
    return runtime ? &runtime->globalVars : nullptr;
}

void GlobalVariables::BackupAll() {
    if (auto* vars = GetAllVars()) {
        for (const auto& variable : *vars) {
            variable->BackupValue();
        }
    }
}

void GlobalVariables::UploadAll() {
    if (auto* vars = GetAllVars()) {
        for (const auto& variable : *vars) {
            variable->Upload(VariableLocation::Global);
        }
    }
}

void GlobalVariables::DownloadAll() {
    if (auto* vars = GetAllVars()) {
        for (const auto& variable : *vars) {
            variable->Download(VariableLocation::Global);
        }
    }
}

GVar* GlobalVariables::GetVariable(int id, bool synchronise) {
    GVar* variable = FindGlobal(id);
    if (variable && synchronise) {
        // Refreshes the variable before the caller sees it; without `synchronise` the last known
        // value is returned.
        variable->Download(VariableLocation::Global);
    }
    return variable;
}

GVar* GlobalVariables::GetVariable(const std::string& name, bool synchronise) {
    auto* vars = GetAllVars();
    if (!vars) {
        return nullptr;
    }
    for (const auto& variable : *vars) {
        // The match is exact, and the first variable with the label wins if several share it.
        if (variable->label == name) {
            if (synchronise) {
                variable->Download(VariableLocation::Global);
            }
            return variable.get();
        }
    }
    return nullptr;
}

int GlobalVariables::GetIntegerValue(int id, bool synchronise) {
    GVar* variable = ReadGlobal(id, synchronise);
    return variable ? variable->val : 0;
}

bool GlobalVariables::GetBooleanValue(int id, bool synchronise) {
    GVar* variable = ReadGlobal(id, synchronise);
    // Only 1 counts as true; any other number, such as 2, reads as false.
    return variable && variable->val == 1;
}

float GlobalVariables::GetFloatValue(int id, bool synchronise) {
    GVar* variable = ReadGlobal(id, synchronise);
    return variable ? variable->floatVal : 0.0f;
}

Platform::Vector3 GlobalVariables::GetVector3Value(int id, bool synchronise) {
    GVar* variable = ReadGlobal(id, synchronise);
    return variable ? variable->vector3Val : Platform::Vector3{0.0f, 0.0f, 0.0f};
}

std::string GlobalVariables::GetStringValue(int id, bool synchronise, int language) {
    GVar* variable = ReadGlobal(id, synchronise);
    return variable ? variable->GetValue(language) : "";
}

std::string GlobalVariables::GetPopupValue(int id, bool synchronise, int language) {
    GVar* variable = ReadGlobal(id, synchronise);
    // The integer value is the index of the chosen popup entry, and the text is looked up from it.
    return variable ? variable->GetPopUpForIndex(variable->val, language) : "";
}

void GlobalVariables::SetIntegerValue(int id, int value, bool synchronise) {
    WriteGlobal(id, synchronise, [value](GVar& variable) { variable.SetIntegerValue(value); });
}

void GlobalVariables::SetBooleanValue(int id, bool value, bool synchronise) {
    WriteGlobal(id, synchronise, [value](GVar& variable) { variable.SetBooleanValue(value); });
}

void GlobalVariables::SetFloatValue(int id, float value, bool synchronise) {
    WriteGlobal(id, synchronise, [value](GVar& variable) { variable.SetFloatValue(value); });
}

void GlobalVariables::SetVector3Value(int id, Platform::Vector3 value, bool synchronise) {
    WriteGlobal(id, synchronise, [value](GVar& variable) { variable.SetVector3Value(value); });
}

void GlobalVariables::SetStringValue(int id, const std::string& value, bool synchronise) {
    WriteGlobal(id, synchronise, [&value](GVar& variable) { variable.SetStringValue(value, -1); });
}

void GlobalVariables::SetPopupValue(int id, int value, bool synchronise) {
    // A popup choice is stored as its index, so the integer setter does the whole job.
    SetIntegerValue(id, value, synchronise);
}

} // namespace Tovel
