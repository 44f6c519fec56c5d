#pragma once
/// The objectives and their states at run time.

#include "platform/scene/component.h"

namespace Tovel {

class RuntimeObjectives : public Platform::Component {
    DESCRIBED(RuntimeObjectives, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
};

} // namespace Tovel
