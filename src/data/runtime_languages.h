#pragma once
/// Translations by line ID, and the current language.

#include "platform/scene/component.h"

namespace Tovel {

class RuntimeLanguages : public Platform::Component {
    DESCRIBED(RuntimeLanguages, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
};

} // namespace Tovel
