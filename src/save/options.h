#pragma once
/// The player's options: language, subtitles and volumes, stored per profile.

#include "platform/scene/component.h"

#include <string>

namespace Tovel {

/// The active profile's options record.
struct OptionsData {
    int language = 0;
    int voiceLanguage = 0;
    /// 0..1.
    float sfxVolume = 0.9f;
    float musicVolume = 0.6f;
    float speechVolume = 1.0f;
    /// The variables data string of the options-linked global variables.
    std::string linkedVariables;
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
};

} // namespace Tovel
