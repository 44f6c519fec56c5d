/*
 * Describes the scene manager type, which has no fields to list.
 */
#include "core/managers/scene_manager.h"

namespace Tovel {

void SceneManager::Describe(Platform::Type<SceneManager>&) {}
DEFINE_TYPE(SceneManager)

} // namespace Tovel
