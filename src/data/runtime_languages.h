#pragma once
/// Translations by line ID, and the current language.

#include "platform/scene/component.h"

#include <string>

namespace Tovel {

class RuntimeLanguages : public Platform::Component {
    DESCRIBED(RuntimeLanguages, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    /// The text of a line in a language; empty when it has none.
    std::string GetCurrentLanguageText(int lineID, int language);
    bool LanguageReadsRightToLeft(int language) const;
};

} // namespace Tovel
