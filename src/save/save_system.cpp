#include "save/save_system.h"

namespace Tovel {

void SaveSystem::Describe(Platform::Type<SaveSystem>& type) {
    // TODO(SaveSystem): describe the stored fields.
}
DEFINE_TYPE(SaveSystem)

void SaveSystem::OnInitPersistentEngine() {
    // TODO(SaveSystem): engine-start initialisation.
}

} // namespace Tovel
