#include "save/level_storage.h"

namespace Tovel {

void LevelStorage::Describe(Platform::Type<LevelStorage>& type) {
    // TODO(LevelStorage): describe the stored fields.
}
DEFINE_TYPE(LevelStorage)

void LevelStorage::OnInitPersistentEngine() {
    // TODO(LevelStorage): engine-start initialisation.
}

} // namespace Tovel
