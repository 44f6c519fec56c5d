#include "core/resource.h"

#include "core/managers/references.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

namespace {

struct Cache {
    Platform::Ref<References> references;
    Platform::Ref<Platform::SceneObject> persistentEngine;
};

Platform::PerRuntime<Cache> cache;

} // namespace

References* Resource::GetReferences() {
    // TODO(Resource): load "References" from the packaged resources when the cache is empty.
    return cache->references.Get();
}

void Resource::SetReferences(References* value) {
    cache->references = value;
}

Platform::SceneObject* Resource::PersistentEngineTemplate() {
    // TODO(Resource): load the "PersistentEngine" template from the packaged resources.
    return cache->persistentEngine.Get();
}

void Resource::SetPersistentEngineTemplate(Platform::SceneObject* value) {
    cache->persistentEngine = value;
}

} // namespace Tovel
