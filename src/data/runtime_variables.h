#pragma once
/// The global variables at run time, and the custom text tokens.

#include "data/variables/gvar.h"
#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace Tovel {

class RuntimeVariables : public Platform::Component {
    DESCRIBED(RuntimeVariables, Platform::Component)

public:
    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();

    // TODO(RuntimeVariables): the run-time copies of the definitions, presets and custom tokens.
    void AssignFromPreset(int presetID, bool ignoreOptionLinked) {}
    std::vector<std::shared_ptr<GVar>> globalVars;
};

/// Static access to the global variables; everything is empty or does nothing without the store.
class GlobalVariables {
public:
    // TODO(GlobalVariables): the rest of the static access.
    static GVar* GetVariable(int id, bool synchronise = false);
    static void BackupAll();
};

} // namespace Tovel
