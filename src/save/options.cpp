#include "save/options.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

namespace Tovel {

void Options::Describe(Platform::Type<Options>& type) {
    // TODO(Options): describe the stored fields.
}
DEFINE_TYPE(Options)

void OptionsData::Describe(Platform::Type<OptionsData>& type) {
    FIELDS(type, language, voiceLanguage, showSubtitles, sfxVolume, musicVolume, speechVolume,
           linkedVariables, saveFileNames, lastSaveID, previousSaveIDs, label, ID);
}

OptionsData::OptionsData(int profileID) : label(fmt::format("Profile {}", profileID + 1)), ID(profileID) {}

OptionsData::OptionsData(const OptionsData& from, int profileID)
    : language(from.language), voiceLanguage(from.voiceLanguage), showSubtitles(from.showSubtitles),
      sfxVolume(from.sfxVolume), musicVolume(from.musicVolume), speechVolume(from.speechVolume),
      linkedVariables(from.linkedVariables), saveFileNames(from.saveFileNames),
      label(fmt::format("Profile {}", profileID + 1)), ID(profileID) {}

std::vector<int> OptionsData::GetPreviousSaveIDs() const {
    std::vector<int> saveIDs;
    std::string_view rest = previousSaveIDs;
    while (!rest.empty()) {
        size_t end = rest.find(';');
        std::string_view part = rest.substr(0, end);
        int value = 0;
        auto [next, failure] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (failure == std::errc() && next == part.data() + part.size() && !part.empty()) {
            saveIDs.push_back(value);
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return saveIDs;
}

void OptionsData::SetPreviousSaveIDs(const std::vector<int>& saveIDs) {
    previousSaveIDs = fmt::format("{}", fmt::join(saveIDs, ";"));
}

void Options::OnInitPersistentEngine() {
    // TODO(Options): engine-start initialisation.
}

} // namespace Tovel

namespace Tovel {

OptionsData* Options::optionsData() {
    // TODO(Options): the active profile's loaded record.
    return nullptr;
}

void Options::SavePrefs(bool updateVariables) {
    // TODO(Options): download the globals, store the linked ones and write the profile.
    (void)updateVariables;
}

int Options::GetLanguage() {
    // TODO(Options): the record's language.
    return 0;
}

int Options::GetVoiceLanguage() {
    // TODO(Options): the record's voice language, as the speech settings say.
    return 0;
}

std::string Options::GetVoiceLanguageName() {
    // TODO(Options): the name of the voice language in the translation store's list.
    return "";
}

int Options::GetActiveProfileID() {
    // TODO(Options): the active profile of the loaded profile list.
    return 0;
}

} // namespace Tovel
