#include "data/runtime_objectives.h"

namespace Tovel {

void RuntimeObjectives::Describe(Platform::Type<RuntimeObjectives>& type) {
    // TODO(RuntimeObjectives): describe the stored fields.
}
DEFINE_TYPE(RuntimeObjectives)

void RuntimeObjectives::OnInitPersistentEngine() {
    // TODO(RuntimeObjectives): engine-start initialisation.
}

} // namespace Tovel
