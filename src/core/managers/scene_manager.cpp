#include "core/managers/scene_manager.h"

namespace Tovel {

void SceneManager::Describe(Platform::Type<SceneManager>& type) {
    // TODO(SceneManager): describe the stored fields.
}
DEFINE_TYPE(SceneManager)

} // namespace Tovel
