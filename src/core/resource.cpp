/*
 * Loads the framework's packaged assets by name on first request and hands out raw pointers from a
 * per-runtime cache. Each getter fills its own cache slot through `LoadPackaged`, and the setters
 * replace a slot directly. A failed load leaves the slot empty, so the next request tries again
 * and callers must accept null.
 */
#include "core/resource.h"

#include "core/managers/references.h"
#include "platform/assets/resources.h"
#include "platform/physics/collider.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

namespace {

// Holds handles, not owning pointers. A slot that tests empty is loaded again on the next request.
struct Cache {
    Platform::Ref<References> references;
    Platform::Ref<Platform::SceneObject> persistentEngine;
    Platform::Ref<Platform::Collider> dragCollider;
    Platform::Ref<Platform::Sprite> emptySlot;
    Platform::Ref<Platform::SceneObject> backgroundImageUI;
};

// One cache per runtime, so assets found under one runtime are not handed to another.
Platform::PerRuntime<Cache> cache;

} // namespace

namespace {

/// The packaged asset of that name, or null; a runtime without content has none.
template <class T>
T* LoadPackaged(std::string_view name) {
    // Checked first because `Resources::Load` needs an asset store to read from.
    if (!Platform::Runtime::Current().Service<Platform::AssetStore>()) {
        return nullptr;
    }
    return Platform::Resources::Load<T>(name);
}

} // namespace

References* Resource::GetReferences() {
    if (!cache->references) {
        cache->references = LoadPackaged<References>(referencesName);
        // The fallback search also needs the asset store, hence the same test again. It covers a
        // `References` object that is in memory but not packaged under the expected name.
        if (!cache->references && Platform::Runtime::Current().Service<Platform::AssetStore>()) {
            cache->references = Platform::Resources::FindLoaded<References>();
        }
        // The managers are read through handles, not through a scene: unloading unused assets must not
        // take them, nor the templates and lists that they name.
        if (cache->references) {
            Platform::Resources::KeepLoaded(*cache->references);
        }
    }
    return cache->references.Get();
}

void Resource::SetReferences(References* value) {
    // Setting null empties the slot, so the next `GetReferences` goes back to loading.
    cache->references = value;
}

Platform::SceneObject* Resource::PersistentEngineTemplate() {
    if (!cache->persistentEngine) {
        cache->persistentEngine = LoadPackaged<Platform::SceneObject>(persistentEngineName);
    }
    return cache->persistentEngine.Get();
}

void Resource::SetPersistentEngineTemplate(Platform::SceneObject* value) {
    cache->persistentEngine = value;
}

Platform::Collider* Resource::DragCollider() {
    if (!cache->dragCollider) {
        cache->dragCollider = LoadPackaged<Platform::Collider>(dragColliderName);
    }
    return cache->dragCollider.Get();
}

Platform::Sprite* Resource::EmptySlot() {
    if (!cache->emptySlot) {
        cache->emptySlot = LoadPackaged<Platform::Sprite>(emptySlotName);
    }
    return cache->emptySlot.Get();
}

Platform::SceneObject* Resource::BackgroundImageUI() {
    if (!cache->backgroundImageUI) {
        cache->backgroundImageUI = LoadPackaged<Platform::SceneObject>(backgroundImageUIName);
    }
    return cache->backgroundImageUI.Get();
}

} // namespace Tovel
