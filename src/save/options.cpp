#include "save/options.h"

namespace Tovel {

void Options::Describe(Platform::Type<Options>& type) {
    // TODO(Options): describe the stored fields.
}
DEFINE_TYPE(Options)

void Options::OnInitPersistentEngine() {
    // TODO(Options): engine-start initialisation.
}

} // namespace Tovel
