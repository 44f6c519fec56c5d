#include "core/managers/variables_manager.h"

namespace Tovel {

void VariablesManager::Describe(Platform::Type<VariablesManager>& type) {
    // TODO(VariablesManager): describe the stored fields.
}
DEFINE_TYPE(VariablesManager)

} // namespace Tovel
