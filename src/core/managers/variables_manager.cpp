/*
 * Looks up authored global variables and pop-up label sets by ID with linear scans, and registers
 * the manager's fields with the type system.
 */
#include "core/managers/variables_manager.h"

namespace Tovel {

void VariablesManager::Describe(Platform::Type<VariablesManager>& type) {
    FIELDS(type, vars, varPresets, updateRuntime, popUpLabelData);
}
DEFINE_TYPE(VariablesManager)

GVar* VariablesManager::GetVariable(int id) const {
    for (const auto& variable : vars) {
        // Empty slots in the list are skipped, and a duplicate ID resolves to the earlier entry.
        if (variable && variable->id == id) {
            return variable.get();
        }
    }
    return nullptr;
}

const PopUpLabelData* VariablesManager::GetPopUpLabelData(int id) const {
    if (id <= 0) {
        return nullptr;
    }
    for (const PopUpLabelData& data : popUpLabelData) {
        if (data.id == id) {
            return &data;
        }
    }
    return nullptr;
}

} // namespace Tovel
