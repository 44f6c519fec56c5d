#include "core/managers/settings_manager.h"

namespace Tovel {

void SettingsManager::Describe(Platform::Type<SettingsManager>& type) {
    // TODO(SettingsManager): describe the stored fields.
}
DEFINE_TYPE(SettingsManager)

} // namespace Tovel
