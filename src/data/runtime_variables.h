#pragma once
/// The global variables at run time, and the custom text tokens.

#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Tovel {

class RuntimeVariables : public Platform::Component {
    DESCRIBED(RuntimeVariables, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    void TransferFromManager();
    /// The keys of "[key:value]" tokens whose replacement event listeners supply.
    std::vector<std::string> textEventTokenKeys;
    std::string ConvertCustomTokens(const std::string& text);
};

} // namespace Tovel
