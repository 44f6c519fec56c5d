/*
 * Adds the scene's own object and transform types to the registry passed in.
 */
#include "platform/scene/scene_types.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Platform {

void RegisterSceneTypes(TypeRegistry& registry) {
    registry.Add<SceneObject>();
    registry.Add<Transform>();
}

} // namespace Platform
