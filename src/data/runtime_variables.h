#pragma once
/// The global variables at run time, and the custom text tokens.

#include "platform/scene/component.h"

namespace Tovel {

class RuntimeVariables : public Platform::Component {
    DESCRIBED(RuntimeVariables, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void TransferFromManager();
};

} // namespace Tovel
