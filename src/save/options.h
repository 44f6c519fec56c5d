#pragma once
/// The player's options: language, subtitles and volumes, stored per profile.

#include "platform/scene/component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class GuiWindow;
} // namespace Platform

namespace Tovel {

enum class SoundType : int;
struct GVar;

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
    /// 0..1.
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

class iOptionsFileHandler;
struct SaveFile;

class Options : public Platform::Component {
    DESCRIBED(Options, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    /// The active profile's record, or null before the options are loaded.
    static OptionsData* optionsData();
    /// The replacement given to the options, or a fresh settings-store back-end.
    static std::shared_ptr<iOptionsFileHandler> OptionsFileHandler();
    void SetOptionsFileHandler(std::shared_ptr<iOptionsFileHandler> handler) {
        optionsFileHandlerOverride = std::move(handler);
    }

    /// Loads the active profile, putting languages outside the translation store's list back to 0.
    static void LoadPrefs();
    /// The profile's record; a missing one is made from the settings' defaults (and, with `doSave`, made
    /// active and stored), a damaged one rebuilt and stored.
    static std::optional<OptionsData> LoadPrefsFromID(int profileID, bool showLog = false,
                                                      bool doSave = true);
    static OptionsData GenerateDefaultOptionsData(int profileID);
    /// Stores the active record under the active profile, first copying in the options-linked variables
    /// when `updateVariables` is set.
    static void SavePrefs(bool updateVariables = true);
    static void SavePrefsToID(int profileID, const OptionsData* data = nullptr, bool showLog = false);
    /// Profile 0's record, as stored and loaded without profiles.
    static void SaveDefaultPrefs(const OptionsData& defaultOptionsData);
    static std::optional<OptionsData> LoadDefaultPrefs();
    static void DeleteDefaultProfile();

    /// The number of the profile in use; 0 without profiles.
    static int GetActiveProfileID();
    static void SetActiveProfileID(int profileID);
    static bool DoesProfileIDExist(int profileID);
    /// Whether a profile stands at that position, skipping the active one unless `includeActive`.
    static bool DoesProfileExist(int index, bool includeActive = true);
    /// Whether a profile carries that label; false for an empty label, and always without profiles.
    static bool DoesProfileExist(const std::string& label);
    /// At least 1.
    static int GetNumProfiles();
    /// -1 when every number is in use.
    static int FindFirstEmptyProfileID();
    /// A copy of the active profile under the first free number, made active; -1, changing nothing, when
    /// every number is in use.
    static int CreateProfile(const std::string& label = {});
    static bool SwitchProfileID(int profileID);
    /// Switches to the existing profile at that position.
    static bool SwitchProfile(int index, bool includeActive = true);
    /// The profile at that position, or the active one for -2, takes the label; an empty label does
    /// nothing.
    static void RenameProfile(const std::string& newProfileLabel, int profileIndex = -2,
                              bool includeActive = true);
    static void RenameProfileID(const std::string& newProfileLabel, int profileID);
    /// The label of the profile at that position, or of the active one for -1; "" for none.
    static std::string GetProfileName(int index = -1, bool includeActive = true);
    static std::string GetProfileIDName(int profileID);
    /// The number of the existing profile at that position, skipping the active one unless
    /// `includeActive`; -1 past the end, 0 for a negative index.
    static int ProfileIndexToID(int index, bool includeActive = true);
    /// Removes the profile's record; deleting the active one switches to the first that exists, or 0.
    static void DeleteProfilePrefs(int profileID);

    static constexpr int maxProfiles = 50;

    /// The index of the current text language; 0 when no record is loaded.
    static int GetLanguage();
    static int GetVoiceLanguage();
    /// "" for an index outside the translation store's list.
    static std::string GetLanguageName();
    static std::string GetVoiceLanguageName();
    /// Without a record: subtitles off and every volume 1.
    static bool AreSubtitlesOn();
    static float GetSFXVolume();
    static float GetMusicVolume();
    static float GetSpeechVolume();
    /// A copy of the options-linked global variable as another profile stored it; null when that profile
    /// stores nothing or not that variable.
    static std::shared_ptr<GVar> GetProfileVariable(int profileID, int variableID);
    /// The active profile and language, in the debug window.
    static void DrawStatus(Platform::GuiWindow& window);
    static void SetLanguage(int language);
    /// The voice language when voice and text languages are separate, else the text language.
    static void SetVoiceLanguage(int language);
    static void SetSubtitles(bool showSubtitles);
    /// A negative volume does nothing; `Other` stores nothing but is announced.
    static void SetVolume(SoundType soundType, float newVolume);
    /// These also set the category's mixer parameter when the mixer groups apply the volumes.
    static void SetSFXVolume(float volume);
    static void SetMusicVolume(float volume);
    static void SetSpeechVolume(float volume);

    /// Rebuilds the label store from the slots, in their order, and stores the profile.
    static void UpdateSaveLabels(const std::vector<SaveFile>& saveFiles);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// With mixer-group volume control, the category's attenuation parameter follows the volume.
    static void FollowWithMixer(SoundType soundType, float volume);
    /// Each scene starts with the mixer groups at the stored volumes.
    void OnInitialiseScene();

    std::shared_ptr<iOptionsFileHandler> optionsFileHandlerOverride;
};

} // namespace Tovel
