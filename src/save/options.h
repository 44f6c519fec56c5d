#pragma once
/// The player's options: language, subtitles and volumes, stored per profile.

#include "platform/scene/component.h"

namespace Tovel {

class Options : public Platform::Component {
    DESCRIBED(Options, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
};

} // namespace Tovel
