/*
 * Keeps the options of one active profile in a live record and writes them to a replaceable store.
 * LoadPrefs fills the record, falling back to defaults when nothing is stored, and
 * CorrectLanguages then repairs the language indices. Setters change the record, store it through
 * SavePrefs and then raise an event, so that listeners find the new value in place. SavePrefs
 * writes under the active profile's ID, so code that changes profile has to set that ID before it
 * loads or stores.
 */
#include "save/options.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "data/variables/gvar.h"
#include "interface/player_menus.h"
#include "interface/sound.h"
#include "interface/sound/mixer_group.h"
#include "platform/gui/gui.h"
#include "platform/scene/runtime.h"
#include "save/options_file_handler.h"
#include "save/save_file.h"
#include "save/save_system.h"
#include "save/serializer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

namespace Tovel {

void Options::Describe(Platform::Type<Options>&) {}
DEFINE_TYPE(Options)

void OptionsData::Describe(Platform::Type<OptionsData>& type) {
    FIELDS(type, language, voiceLanguage, showSubtitles, sfxVolume, musicVolume, speechVolume,
           linkedVariables, saveFileNames, lastSaveID, previousSaveIDs, label, ID);
}

// The label counts from one while the ID counts from zero, so profile ID 0 is called "Profile 1".
OptionsData::OptionsData(int profileID) : label(fmt::format("Profile {}", profileID + 1)), ID(profileID) {}

// Copies the settings, linked variables and save labels under a new label and ID. lastSaveID and
// previousSaveIDs are left out, so they start from their initial values.
OptionsData::OptionsData(const OptionsData& from, int profileID)
    : language(from.language), voiceLanguage(from.voiceLanguage), showSubtitles(from.showSubtitles),
      sfxVolume(from.sfxVolume), musicVolume(from.musicVolume), speechVolume(from.speechVolume),
      linkedVariables(from.linkedVariables), saveFileNames(from.saveFileNames),
      label(fmt::format("Profile {}", profileID + 1)), ID(profileID) {}

// Splits the text at semicolons and keeps the parts that are whole integers. From "3;x;12" it
// returns 3 and 12, passing over x without a message; an empty text gives an empty list.
std::vector<int> OptionsData::GetPreviousSaveIDs() const {
    std::vector<int> saveIDs;
    std::string_view rest = previousSaveIDs;
    while (!rest.empty()) {
        size_t end = rest.find(';');
        std::string_view part = rest.substr(0, end);
        int value = 0;
        auto [next, failure] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it cannot use, so "7a" would read as 7;
        // comparing next with the end of the part rejects it. A number too large for int comes
        // back as a failure.
        if (failure == std::errc() && next == part.data() + part.size() && !part.empty()) {
            saveIDs.push_back(value);
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return saveIDs;
}

// Writes the form that GetPreviousSaveIDs reads: 3 and 12 become "3;12", and an empty list becomes
// an empty text. The record alone changes here; the caller has to store it.
void OptionsData::SetPreviousSaveIDs(const std::vector<int>& saveIDs) {
    previousSaveIDs = fmt::format("{}", fmt::join(saveIDs, ";"));
}

namespace {

/// The active profile's record, which lives as long as the runtime.
Platform::PerRuntime<std::optional<OptionsData>> activeOptions;

bool UsesProfiles() {
    SettingsManager* settings = KickStarter::settingsManager();
    return settings && settings->useProfiles;
}

/// The languages the translation store knows, or none without it.
const std::vector<std::string>* Languages() {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages ? &languages->Languages() : nullptr;
}

bool SeparateVoiceLanguage() {
    SpeechManager* speech = KickStarter::speechManager();
    return speech && speech->separateVoiceAndTextLanguages;
}

std::string NameOf(int index) {
    const std::vector<std::string>* languages = Languages();
    if (!languages || index < 0 || index >= static_cast<int>(languages->size())) {
        return "";
    }
    return (*languages)[static_cast<size_t>(index)];
}

} // namespace

void Options::OnInitPersistentEngine() {
    // The options come first because GetVoiceLanguage below reads the record that LoadPrefs fills.
    LoadPrefs();
    // This also builds the table of translated lines, which every text look-up reads.
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->LoadAssetBundle(GetVoiceLanguage());
    }
}

// Points at the live record itself, so a write through the pointer changes the options in use but
// stores nothing until SavePrefs runs. It is null while no record is in place.
OptionsData* Options::optionsData() {
    std::optional<OptionsData>& options = *activeOptions;
    return options ? &*options : nullptr;
}

// An override set on the Options component wins. Otherwise each call makes a new handler, so
// nothing held in that object lasts between calls.
std::shared_ptr<iOptionsFileHandler> Options::OptionsFileHandler() {
    Options* options = KickStarter::options();
    if (options && options->optionsFileHandlerOverride) {
        return options->optionsFileHandlerOverride;
    }
    return std::make_shared<OptionsFileHandler_SettingsStore>();
}

OptionsData Options::GenerateDefaultOptionsData(int profileID) {
    OptionsData data(profileID);
    if (SettingsManager* settings = KickStarter::settingsManager()) {
        data.language = settings->defaultLanguage;
        data.voiceLanguage = settings->defaultVoiceLanguage;
        data.showSubtitles = settings->defaultShowSubtitles;
        data.sfxVolume = settings->defaultSfxVolume;
        data.musicVolume = settings->defaultMusicVolume;
        data.speechVolume = settings->defaultSpeechVolume;
    }
    return data;
}

// Falls back twice: missing or empty text gives generated defaults, and text that does not decode
// gives a rebuilt record. Nullopt comes back in one case, when there is no text and no settings
// manager to take defaults from.
std::optional<OptionsData> Options::LoadPrefsFromID(int profileID, bool showLog, bool doSave) {
    std::shared_ptr<iOptionsFileHandler> handler = OptionsFileHandler();
    std::string text = handler->DoesProfileExist(profileID) ? handler->LoadOptions(profileID, showLog) : "";
    if (text.empty()) {
        if (!KickStarter::settingsManager()) {
            return std::nullopt;
        }
        OptionsData generated = GenerateDefaultOptionsData(profileID);
        // Saving goes through the live record, which SavePrefs stores under the active profile's
        // ID, not under profileID. LoadPrefs passes the active ID, so there the two agree;
        // RenameProfileID and GetProfileIDName pass false to leave the live record alone.
        if (doSave) {
            *activeOptions = generated;
            SavePrefs(true);
        }
        return generated;
    }
    if (std::optional<OptionsData> decoded = Serializer::DeserializeOptionsData(text)) {
        return decoded;
    }
    TovelDebug::LogWarning(
        fmt::format("Error retrieving OptionsData for profile #{} - rebuilding..\nException: the record "
                    "text does not decode",
                    profileID));
    OptionsData rebuilt =
        KickStarter::settingsManager() ? GenerateDefaultOptionsData(profileID) : OptionsData(profileID);
    // The rebuilt record is written over the unreadable text at once, whatever doSave says.
    SavePrefsToID(profileID, &rebuilt, showLog);
    return rebuilt;
}

namespace {

/// Puts a language index outside the known languages back to the first, and the first past the untranslated
/// text when the speech settings ignore it, storing each change. The linked variables have not yet taken
/// the profile's values, so these stores leave them out.
void CorrectLanguages(OptionsData& data) {
    if (const std::vector<std::string>* languages = Languages()) {
        auto count = static_cast<int>(languages->size());
        // With no known languages count is 0 and even index 0 meets this test, so 0 is stored
        // again without a warning.
        if (data.language >= count || data.language < 0) {
            data.language = 0;
            if (count != 0) {
                TovelDebug::LogWarning("Language set to an invalid index - reverting to original language.");
            }
            Options::SavePrefs(false);
        }
        if (SeparateVoiceLanguage() && (data.voiceLanguage >= count || data.voiceLanguage < 0)) {
            data.voiceLanguage = 0;
            if (count != 0) {
                TovelDebug::LogWarning(
                    "Voice language set to an invalid index - reverting to original language.");
            }
            Options::SavePrefs(false);
        }
        const SpeechManager* speech = KickStarter::speechManager();
        // Index 0 is the untranslated text, so it gives way to index 1, provided there is a second
        // language. This runs after the range check: with three languages an index of 5 first
        // becomes 0 and then 1.
        if (speech && speech->ignoreOriginalText && count > 1) {
            if (data.language == 0) {
                data.language = 1;
                Options::SavePrefs(false);
            }
            if (SeparateVoiceLanguage() && data.voiceLanguage == 0) {
                data.voiceLanguage = 1;
                Options::SavePrefs(false);
            }
        }
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnChangeLanguage(data.language);
        }
    }
}

} // namespace

// Puts the active profile's record in place. The active ID has to be right beforehand, because it
// decides which profile is read.
void Options::LoadPrefs() {
    *activeOptions = LoadPrefsFromID(GetActiveProfileID(), false, true);
    if (optionsData()) {
        CorrectLanguages(*optionsData());
    } else {
        TovelDebug::LogWarning("No Options Data found!");
    }
    // The slots are there whether or not the options could be read.
    if (SaveSystem* saves = KickStarter::saveSystem()) {
        saves->GatherSaveFiles();
    }
}

// Does nothing without a live record. When updateVariables is false, linkedVariables is stored as
// the record already holds it, which matters during a load, when the variables have not yet taken
// the profile's values.
void Options::SavePrefs(bool updateVariables) {
    OptionsData* data = optionsData();
    if (!data) {
        return;
    }
    if (updateVariables) {
        GlobalVariables::DownloadAll();
        if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
            data->linkedVariables =
                SaveSystem::CreateVariablesData(variables->globalVars, true, VariableLocation::Global);
        }
    }
    SavePrefsToID(GetActiveProfileID(), data);
}

void Options::SavePrefsToID(int profileID, const OptionsData* data, bool showLog) {
    if (!data) {
        data = optionsData();
    }
    if (!data) {
        return;
    }
    std::string text = Serializer::SerializeObject(*data, true, SaveSystem::OptionsFileFormatHandler().get());
    // LoadPrefsFromID takes an empty text for a missing record, so storing one would lose the
    // profile's options.
    if (!text.empty()) {
        OptionsFileHandler()->SaveOptions(profileID, text, showLog);
    }
}

int Options::GetActiveProfileID() {
    return UsesProfiles() ? OptionsFileHandler()->GetActiveProfile() : 0;
}

void Options::SetActiveProfileID(int profileID) {
    OptionsFileHandler()->SetActiveProfile(profileID);
}

// With profiles off the question is put to ID 0, whatever ID is asked about.
bool Options::DoesProfileIDExist(int profileID) {
    return OptionsFileHandler()->DoesProfileExist(UsesProfiles() ? profileID : 0);
}

int Options::GetNumProfiles() {
    // Without profiles there is the one set of options, whatever other profiles a store still holds.
    if (!UsesProfiles()) {
        return 1;
    }
    std::shared_ptr<iOptionsFileHandler> handler = OptionsFileHandler();
    int count = 0;
    for (int profileID = 0; profileID < maxProfiles; ++profileID) {
        count += handler->DoesProfileExist(profileID) ? 1 : 0;
    }
    return std::max(count, 1);
}

// Takes the lowest free ID, so the gap left by a deleted profile is filled first: with 0 and 2 in
// use the answer is 1. It is -1 when no ID below maxProfiles is free.
int Options::FindFirstEmptyProfileID() {
    std::shared_ptr<iOptionsFileHandler> handler = OptionsFileHandler();
    for (int profileID = 0; profileID < maxProfiles; ++profileID) {
        if (!handler->DoesProfileExist(profileID)) {
            return profileID;
        }
    }
    return -1;
}

int Options::CreateProfile(const std::string& label) {
    int profileID = FindFirstEmptyProfileID();
    if (profileID < 0) {
        TovelDebug::LogWarning(
            fmt::format("Cannot create a profile - all {} profiles are in use.", maxProfiles));
        return -1;
    }
    OptionsData created =
        optionsData() ? OptionsData(*optionsData(), profileID) : GenerateDefaultOptionsData(profileID);
    if (!label.empty()) {
        created.label = label;
    }
    *activeOptions = created;
    // The active ID has to change before SavePrefs, which stores under it; the other way round,
    // the new record would overwrite the profile being left.
    SetActiveProfileID(profileID);
    SavePrefs(true);
    if (SaveSystem* saves = KickStarter::saveSystem()) {
        saves->GatherSaveFiles();
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RecalculateAll();
    }
    return profileID;
}

// Nothing is written for the profile being left, so its changes have to be stored beforehand.
bool Options::SwitchProfileID(int profileID) {
    // LoadPrefs would generate a record for an unknown ID, so a profile that was never created is
    // turned away first.
    if (!DoesProfileIDExist(profileID)) {
        TovelDebug::LogWarning(
            fmt::format("Cannot switch to profile ID {}, as it has not been created.", profileID));
        return false;
    }
    // LoadPrefs asks for the active ID, so it is set first. The linked variables are assigned and
    // the event is raised after the load, when the record is that of the new profile.
    SetActiveProfileID(profileID);
    LoadPrefs();
    TovelDebug::Log(
        fmt::format("Switched to profile {}: '{}'", profileID, optionsData() ? optionsData()->label : ""));
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RecalculateAll();
    }
    if (RuntimeVariables* variables = KickStarter::runtimeVariables()) {
        variables->AssignOptionsLinkedVariables();
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnSwitchProfile(profileID);
    }
    return true;
}

bool Options::SwitchProfile(int index, bool includeActive) {
    if (!UsesProfiles()) {
        return false;
    }
    // ProfileIndexToID answers a negative index with 0, so negatives become -1 here; otherwise
    // they would switch to profile 0.
    int profileID = index < 0 ? -1 : ProfileIndexToID(index, includeActive);
    if (profileID < 0) {
        TovelDebug::Log(fmt::format("Profile switch failed - {} doesn't exist", index));
        return false;
    }
    return SwitchProfileID(profileID);
}

void Options::RenameProfile(const std::string& newProfileLabel, int profileIndex, bool includeActive) {
    if (!UsesProfiles() || newProfileLabel.empty()) {
        return;
    }
    // An index of -2 means the active profile; other negatives count as invalid and do not reach
    // ProfileIndexToID, which would make them 0.
    int profileID = profileIndex == -2 ? GetActiveProfileID()
                    : profileIndex < 0 ? -1
                                       : ProfileIndexToID(profileIndex, includeActive);
    if (profileID < 0) {
        TovelDebug::LogWarning(fmt::format("Invalid profile index: {} - cannot rename!", profileIndex));
        return;
    }
    RenameProfileID(newProfileLabel, profileID);
}

void Options::RenameProfileID(const std::string& newProfileLabel, int profileID) {
    if (!UsesProfiles() || newProfileLabel.empty()) {
        return;
    }
    // The active profile is renamed in the live record, because a label changed in the store alone
    // would be overwritten by the next SavePrefs.
    if (profileID == GetActiveProfileID() && optionsData()) {
        optionsData()->label = newProfileLabel;
        SavePrefs(true);
    } else if (DoesProfileIDExist(profileID)) {
        if (std::optional<OptionsData> other = LoadPrefsFromID(profileID, false, false)) {
            other->label = newProfileLabel;
            SavePrefsToID(profileID, &*other);
        }
    } else {
        TovelDebug::LogWarning(fmt::format("Cannot rename profile {} as it does not exist!", profileID));
        return;
    }
    if (PlayerMenus* menus = KickStarter::playerMenus()) {
        menus->RecalculateAll();
    }
}

std::string Options::GetProfileName(int index, bool includeActive) {
    if (index == -1 || !UsesProfiles()) {
        if (!optionsData()) {
            LoadPrefs();
        }
        return optionsData() ? optionsData()->label : std::string();
    }
    return GetProfileIDName(ProfileIndexToID(index, includeActive));
}

// The existence check comes first because LoadPrefsFromID would give a missing profile a default
// record, and its "Profile N" label would pass for a real name.
std::string Options::GetProfileIDName(int profileID) {
    if (profileID < 0 || !DoesProfileIDExist(profileID)) {
        return {};
    }
    std::optional<OptionsData> record = LoadPrefsFromID(profileID, false, false);
    return record ? record->label : std::string();
}

bool Options::DoesProfileExist(int index, bool includeActive) {
    int profileID = ProfileIndexToID(index, includeActive);
    return profileID >= 0 && DoesProfileIDExist(profileID);
}

bool Options::DoesProfileExist(const std::string& label) {
    if (label.empty() || (KickStarter::settingsManager() && !UsesProfiles())) {
        return false;
    }
    for (int profileID = 0; profileID < maxProfiles; ++profileID) {
        if (DoesProfileIDExist(profileID) && GetProfileIDName(profileID) == label) {
            return true;
        }
    }
    return false;
}

// Turns a position among the existing profiles into an ID, skipping gaps. With IDs 0, 2 and 3
// stored and 2 active, index 1 gives 2 when includeActive is true and 3 when it is false. An index
// past the end gives -1.
int Options::ProfileIndexToID(int index, bool includeActive) {
    if (index < 0) {
        return 0;
    }
    std::shared_ptr<iOptionsFileHandler> handler = OptionsFileHandler();
    int active = GetActiveProfileID();
    int position = 0;
    for (int profileID = 0; profileID < maxProfiles; ++profileID) {
        if (!handler->DoesProfileExist(profileID) || (!includeActive && profileID == active)) {
            continue;
        }
        if (position == index) {
            return profileID;
        }
        ++position;
    }
    return -1;
}

// Deleting an inactive profile leaves the live record alone. When the active one goes, the lowest
// remaining ID becomes active and is loaded; if none remains, next stays 0 and LoadPrefs falls
// back to defaults.
void Options::DeleteProfilePrefs(int profileID) {
    std::shared_ptr<iOptionsFileHandler> handler = OptionsFileHandler();
    bool wasActive = profileID == GetActiveProfileID();
    handler->DeleteOptions(profileID);
    if (!wasActive) {
        return;
    }
    int next = 0;
    for (int candidate = 0; candidate < maxProfiles; ++candidate) {
        if (handler->DoesProfileExist(candidate)) {
            next = candidate;
            break;
        }
    }
    SetActiveProfileID(next);
    LoadPrefs();
}

void Options::SaveDefaultPrefs(const OptionsData& defaultOptionsData) {
    SavePrefsToID(0, &defaultOptionsData);
}

std::optional<OptionsData> Options::LoadDefaultPrefs() {
    return LoadPrefsFromID(0);
}

void Options::DeleteDefaultProfile() {
    DeleteProfilePrefs(0);
}

bool Options::AreSubtitlesOn() {
    OptionsData* data = optionsData();
    return data && data->showSubtitles;
}

float Options::GetSFXVolume() {
    OptionsData* data = optionsData();
    return data ? data->sfxVolume : 1.0f;
}

float Options::GetMusicVolume() {
    OptionsData* data = optionsData();
    return data ? data->musicVolume : 1.0f;
}

float Options::GetSpeechVolume() {
    OptionsData* data = optionsData();
    return data ? data->speechVolume : 1.0f;
}

// Reads the store directly and not through LoadPrefsFromID, so a missing or undecodable record
// gives null and is neither generated nor rebuilt. The live record is not touched.
std::shared_ptr<GVar> Options::GetProfileVariable(int profileID, int variableID) {
    std::shared_ptr<iOptionsFileHandler> handler = OptionsFileHandler();
    std::string text = handler->DoesProfileExist(profileID) ? handler->LoadOptions(profileID, false) : "";
    std::optional<OptionsData> record =
        text.empty() ? std::nullopt : Serializer::DeserializeOptionsData(text);
    if (!record) {
        return nullptr;
    }
    RuntimeVariables* variables = KickStarter::runtimeVariables();
    if (!variables) {
        return nullptr;
    }
    auto copies =
        SaveSystem::UnloadVariablesData(record->linkedVariables, false, &variables->globalVars, true);
    if (!copies) {
        return nullptr;
    }
    for (const std::shared_ptr<GVar>& variable : *copies) {
        if (variable && variable->id == variableID) {
            return variable;
        }
    }
    return nullptr;
}

int Options::GetLanguage() {
    OptionsData* data = optionsData();
    return data ? data->language : 0;
}

// With text language 2 and voice language 1, the result is 1 if the two are set separately and 2
// if not; with translateAudio off it is 0.
int Options::GetVoiceLanguage() {
    OptionsData* data = optionsData();
    SpeechManager* speech = KickStarter::speechManager();
    // Speech recorded only in the original language is always heard in it.
    if (!data || (speech && !speech->translateAudio)) {
        return 0;
    }
    return SeparateVoiceLanguage() ? data->voiceLanguage : data->language;
}

std::string Options::GetLanguageName() {
    return NameOf(GetLanguage());
}

std::string Options::GetVoiceLanguageName() {
    return NameOf(GetVoiceLanguage());
}

namespace {

/// The active record, or null after the warning that there is none to set.
OptionsData* RecordToSet() {
    OptionsData* data = Options::optionsData();
    if (!data) {
        TovelDebug::LogWarning("Could not find Options data!");
    }
    return data;
}

} // namespace

void Options::SetLanguage(int language) {
    OptionsData* data = RecordToSet();
    if (!data) {
        return;
    }
    data->language = language;
    SavePrefs(true);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeLanguage(language);
    }
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->LoadAssetBundle(GetVoiceLanguage());
    }
}

void Options::SetVoiceLanguage(int language) {
    SpeechManager* speech = KickStarter::speechManager();
    // Without separate languages there is one setting for text and speech, so the text language
    // changes too and its event is raised.
    if (!speech || !speech->separateVoiceAndTextLanguages) {
        SetLanguage(language);
        return;
    }
    OptionsData* data = RecordToSet();
    if (!data) {
        return;
    }
    data->voiceLanguage = language;
    SavePrefs(true);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeVoiceLanguage(language);
    }
    if (RuntimeLanguages* languages = KickStarter::runtimeLanguages()) {
        languages->LoadAssetBundle(language);
    }
}

void Options::SetSubtitles(bool showSubtitles) {
    OptionsData* data = RecordToSet();
    if (!data) {
        return;
    }
    data->showSubtitles = showSubtitles;
    SavePrefs(true);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeSubtitles(showSubtitles);
    }
}

// A negative volume is turned away before anything is stored or announced, while 0 is accepted.
// The mixer is not touched here; SetSFXVolume, SetMusicVolume and SetSpeechVolume add that step.
void Options::SetVolume(SoundType soundType, float newVolume) {
    if (newVolume < 0.0f) {
        return;
    }
    OptionsData* data = RecordToSet();
    if (!data) {
        return;
    }
    switch (soundType) {
    case SoundType::SFX:
        data->sfxVolume = newVolume;
        break;
    case SoundType::Music:
        data->musicVolume = newVolume;
        break;
    case SoundType::Speech:
        data->speechVolume = newVolume;
        break;
    // Other has no stored volume, so the record keeps its volumes, but the event below is still
    // raised.
    case SoundType::Other:
        break;
    }
    SavePrefs(true);
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnChangeVolume(soundType, newVolume);
    }
}

void Options::SetSFXVolume(float volume) {
    SetVolume(SoundType::SFX, volume);
    FollowWithMixer(SoundType::SFX, volume);
}

void Options::SetMusicVolume(float volume) {
    SetVolume(SoundType::Music, volume);
    FollowWithMixer(SoundType::Music, volume);
}

void Options::SetSpeechVolume(float volume) {
    SetVolume(SoundType::Speech, volume);
    FollowWithMixer(SoundType::Speech, volume);
}

void Options::FollowWithMixer(SoundType soundType, float volume) {
    SettingsManager* settings = KickStarter::settingsManager();
    // A negative volume is no volume at all, as for the stored options.
    if (!settings || settings->volumeControl != VolumeControl::AudioMixerGroups || volume < 0.0f) {
        return;
    }
    const AudioMixerGroup* group = nullptr;
    const std::string* parameter = nullptr;
    switch (soundType) {
    case SoundType::SFX:
        group = &settings->sfxMixerGroup;
        parameter = &settings->sfxAttentuationParameter;
        break;
    case SoundType::Music:
        group = &settings->musicMixerGroup;
        parameter = &settings->musicAttentuationParameter;
        break;
    case SoundType::Speech:
        group = &settings->speechMixerGroup;
        parameter = &settings->speechAttentuationParameter;
        break;
    // Leaving here for Other keeps the null group and parameter from being dereferenced below.
    case SoundType::Other:
        return;
    }
    VundGame::SetMixerVolume(*group, *parameter, volume);
}

void Options::OnEnable() {
    EventManager::OnInitialiseScene->Subscribe(this, &Options::OnInitialiseScene);
}

void Options::OnDisable() {
    EventManager::OnInitialiseScene->Unsubscribe(this, &Options::OnInitialiseScene);
}

// Sends the stored volumes to the mixer groups as a scene starts, loading the options first if no
// record is in place yet.
void Options::OnInitialiseScene() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings || settings->volumeControl != VolumeControl::AudioMixerGroups) {
        return;
    }
    if (!optionsData()) {
        LoadPrefs();
    }
    if (const OptionsData* data = optionsData()) {
        FollowWithMixer(SoundType::Music, data->musicVolume);
        FollowWithMixer(SoundType::SFX, data->sfxVolume);
        FollowWithMixer(SoundType::Speech, data->speechVolume);
    }
}

// Keeps the save labels in the options record as ID and label pairs: saves 1 and 4 with the safe
// labels Inn and Quay give "1:Inn|4:Quay". The text is rebuilt whole, so an empty list clears it.
void Options::UpdateSaveLabels(const std::vector<SaveFile>& saveFiles) {
    OptionsData* data = optionsData();
    if (!data) {
        return;
    }
    std::vector<std::string> entries;
    entries.reserve(saveFiles.size());
    for (const SaveFile& saveFile : saveFiles) {
        entries.push_back(fmt::format("{}:{}", saveFile.saveID, saveFile.GetSafeLabel()));
    }
    data->saveFileNames = fmt::format("{}", fmt::join(entries, "|"));
    SavePrefs();
}

void Options::DrawStatus(Platform::GuiWindow& window) {
    window.Label(fmt::format("Profile ID: {}", GetActiveProfileID()));
    window.Label("Language: " + GetLanguageName());
}

} // namespace Tovel
