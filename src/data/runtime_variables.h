#pragma once
/// The global variables at run time, the custom text tokens and the speech log.

#include "data/variables/gvar.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

struct MainData;

/// A "[token:ID]" replacement text.
struct CustomToken {
    static void Describe(Platform::Type<CustomToken>& type);

    int ID = 0;
    std::string replacementText;

    /// The text escaped for save strings.
    std::string GetSafeReplacementText() const;
    void SetSafeReplacementText(const std::string& text);
};

/// One line of the speech log.
struct SpeechLog {
    static void Describe(Platform::Type<SpeechLog>& type);

    int lineID = -1;
    std::string fullText;
    std::string speakerName;
};

class RuntimeVariables : public Platform::Component {
    DESCRIBED(RuntimeVariables, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    /// Replaces the globals with run-time copies of the definitions.
    void TransferFromManager();
    void AssignOptionsLinkedVariables();
    /// Pulls or pushes every global that another system also holds.
    void LinkAllValues();
    void SaveMainData(MainData& mainData);

    void SetCustomToken(int tokenID, const std::string& replacementText);
    void ClearCustomTokens() { customTokens.clear(); }
    std::string ConvertCustomTokens(const std::string& text) const;
    std::string GetCustomTokensAsString() const;
    /// Reads a custom token data string; an empty one keeps the current tokens.
    void AssignCustomTokensFromString(const std::string& data);

    void AddToSpeechLog(const SpeechLog& line);
    std::vector<SpeechLog> GetSpeechLog() const { return speechLines; }
    void ClearSpeechLog() { speechLines.clear(); }

    void AssignFromPreset(const VarPreset& preset, bool ignoreOptionLinked);
    void AssignFromPreset(int presetID, bool ignoreOptionLinked);
    const VarPreset* GetPreset(int presetID) const;

    std::vector<std::string>& TextEventTokenKeys() { return textEventTokenKeys; }

    std::vector<std::shared_ptr<GVar>> globalVars;
    std::vector<CustomToken> customTokens;
    std::vector<SpeechLog> speechLines;
    std::vector<std::string> textEventTokenKeys;
};

/// Static access to the global variables; everything is empty or does nothing without the store.
class GlobalVariables {
public:
    static std::vector<std::shared_ptr<GVar>>* GetAllVars();
    static void BackupAll();
    static void UploadAll();
    static void DownloadAll();
    static GVar* GetVariable(int id, bool synchronise = false);
    static GVar* GetVariable(const std::string& name, bool synchronise = false);

    static int GetIntegerValue(int id, bool synchronise = true);
    static bool GetBooleanValue(int id, bool synchronise = true);
    static float GetFloatValue(int id, bool synchronise = true);
    static Platform::Vector3 GetVector3Value(int id, bool synchronise = true);
    static std::string GetStringValue(int id, bool synchronise = true, int language = 0);
    static std::string GetPopupValue(int id, bool synchronise = true, int language = 0);

    static void SetIntegerValue(int id, int value, bool synchronise = true);
    static void SetBooleanValue(int id, bool value, bool synchronise = true);
    static void SetFloatValue(int id, float value, bool synchronise = true);
    static void SetVector3Value(int id, Platform::Vector3 value, bool synchronise = true);
    static void SetStringValue(int id, const std::string& value, bool synchronise = true);
    static void SetPopupValue(int id, int value, bool synchronise = true);
};

} // namespace Tovel
