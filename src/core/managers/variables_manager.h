#pragma once
/// The global variables as authored, their presets and the shared pop-up label sets.

#include "data/variables/gvar.h"
#include "platform/object/type.h"

#include <memory>
#include <vector>

namespace Tovel {

class VariablesManager : public Platform::Object {
    DESCRIBED(VariablesManager, Platform::Object)

public:
    /// The first definition with that ID, or null.
    GVar* GetVariable(int id) const;
    /// The first set with that ID, or null; IDs of 0 or less name no set.
    const PopUpLabelData* GetPopUpLabelData(int id) const;

    std::vector<std::shared_ptr<GVar>> vars;
    std::vector<VarPreset> varPresets;
    /// An authoring option; play never reads it.
    bool updateRuntime = true;
    std::vector<PopUpLabelData> popUpLabelData;
};

} // namespace Tovel
