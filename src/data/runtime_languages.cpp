#include "data/runtime_languages.h"

namespace Tovel {

void RuntimeLanguages::Describe(Platform::Type<RuntimeLanguages>& type) {
    // TODO(RuntimeLanguages): describe the stored fields.
}
DEFINE_TYPE(RuntimeLanguages)

void RuntimeLanguages::OnInitPersistentEngine() {
    // TODO(RuntimeLanguages): engine-start initialisation.
}

} // namespace Tovel
