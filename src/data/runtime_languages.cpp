#include "data/runtime_languages.h"

namespace Tovel {

void RuntimeLanguages::Describe(Platform::Type<RuntimeLanguages>& type) {
    // TODO(RuntimeLanguages): describe the stored fields.
}
DEFINE_TYPE(RuntimeLanguages)

void RuntimeLanguages::OnInitPersistentEngine() {
    // TODO(RuntimeLanguages): engine-start initialisation.
}

std::string RuntimeLanguages::GetCurrentLanguageText(int lineID, int language) {
    // TODO(RuntimeLanguages): the translated text of the line.
    (void)lineID;
    (void)language;
    return {};
}

bool RuntimeLanguages::LanguageReadsRightToLeft(int language) const {
    // TODO(RuntimeLanguages): the language's reading direction.
    (void)language;
    return false;
}

} // namespace Tovel
