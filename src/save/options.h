#pragma once
/// The player's options: language, subtitles and volumes, stored per profile.

#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Tovel {

/// One profile's options record.
struct OptionsData {
    static void Describe(Platform::Type<OptionsData>& type);

    OptionsData() = default;
    explicit OptionsData(int profileID);
    /// Another profile's languages, subtitles, volumes, linked variables and labels, with no slot history.
    OptionsData(const OptionsData& from, int profileID);

    /// The numbers of `previousSaveIDs` that parse, oldest first.
    std::vector<int> GetPreviousSaveIDs() const;
    void SetPreviousSaveIDs(const std::vector<int>& saveIDs);

    int language = 0;
    int voiceLanguage = 0;
    bool showSubtitles = false;
    float sfxVolume = 0.9f;
    float musicVolume = 0.6f;
    float speechVolume = 1.0f;
    /// The variables data string of the options-linked global variables.
    std::string linkedVariables;
    /// The label store: "slot:escaped label" entries joined by "|".
    std::string saveFileNames;
    /// -1 for none.
    int lastSaveID = -1;
    /// Joined by ";".
    std::string previousSaveIDs;
    std::string label = "Profile 1";
    int ID = 0;
};

class Options : public Platform::Component {
    DESCRIBED(Options, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    /// The active profile's record, or null before the options are loaded.
    static OptionsData* optionsData();
    /// Stores the active record under the active profile, first copying in the options-linked variables
    /// when `updateVariables` is set.
    static void SavePrefs(bool updateVariables);
    /// The index of the current text language; 0 when no record is loaded.
    static int GetLanguage();
    static int GetVoiceLanguage();
    static std::string GetVoiceLanguageName();

    /// The number of the profile in use; 0 without profiles.
    static int GetActiveProfileID();
};

} // namespace Tovel
