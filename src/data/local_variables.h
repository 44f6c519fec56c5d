#pragma once
/// The variables that belong to one scene.

#include "data/variables/gvar.h"
#include "platform/scene/component.h"

#include <memory>
#include <vector>

namespace Tovel {

class LocalVariables : public Platform::Component {
    DESCRIBED(LocalVariables, Platform::Component)

public:
    /// Scene start-up, run by the service hub when the scene's engine object starts.
    void OnInitGameEngine();

    // TODO(LocalVariables): presets, backups and the static access to the active scene's values.
    void BackupAllValues();
    void AssignFromPreset(int presetID) {}
    /// Searches `localVariables`, or the active scene's when none is given.
    static GVar* GetVariable(int id, LocalVariables* localVariables = nullptr);
    std::vector<std::shared_ptr<GVar>> localVars;
};

/// Variables that live on one scene object.
class Variables : public Platform::Component {
    DESCRIBED(Variables, Platform::Component)

public:
    // TODO(Variables): look-up by name and type, translations.
    GVar* GetVariable(int id);
    std::vector<std::shared_ptr<GVar>> vars;
};

} // namespace Tovel
