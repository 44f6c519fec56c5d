#include "data/runtime_variables.h"

namespace Tovel {

void RuntimeVariables::Describe(Platform::Type<RuntimeVariables>& type) {
    // TODO(RuntimeVariables): describe the stored fields.
}
DEFINE_TYPE(RuntimeVariables)

void RuntimeVariables::OnInitPersistentEngine() {
    // TODO(RuntimeVariables): engine-start initialisation.
}

void RuntimeVariables::TransferFromManager() {
    // TODO(RuntimeVariables): copy the manager's global variables.
}

} // namespace Tovel
