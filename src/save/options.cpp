#include "save/options.h"

namespace Tovel {

void Options::Describe(Platform::Type<Options>& type) {
    // TODO(Options): describe the stored fields.
}
DEFINE_TYPE(Options)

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

} // namespace Tovel
