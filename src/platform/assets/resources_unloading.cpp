// Freeing the assets that nothing in a loaded scene, and nothing kept loaded, refers to any longer.

#include "platform/assets/resources.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <unordered_map>

namespace Platform {

namespace {

/// Every object that `value` refers to, through what it owns.
void CollectReferences(const ValueType& type, const void* value, std::vector<const Object*>& found);

void CollectFields(const TypeInfo& type, const void* object, std::vector<const Object*>& found) {
    for (const FieldInfo* field : type.AllFields()) {
        CollectReferences(*field->type, field->In(object), found);
    }
}

void CollectObject(const Object& object, std::vector<const Object*>& found) {
    CollectFields(object.GetType(), &object, found);
    if (const auto* sceneObject = dynamic_cast<const SceneObject*>(&object)) {
        for (const auto& component : sceneObject->Components()) {
            CollectObject(*component, found);
        }
        for (const auto& child : sceneObject->Children()) {
            CollectObject(*child, found);
        }
    }
}

void CollectReferences(const ValueType& type, const void* value, std::vector<const Object*>& found) {
    switch (type.kind) {
    case ValueKind::Reference:
        if (Object* target = type.getObject(value)) {
            found.push_back(target);
            // A reference into a template, to one of its components or children, holds the whole template,
            // which is what the store keeps by.
            const SceneObject* object = dynamic_cast<const SceneObject*>(target);
            if (const auto* component = dynamic_cast<const Component*>(target)) {
                object = &component->Owner();
            }
            if (object && object->IsTemplate()) {
                while (object->Parent()) {
                    object = object->Parent();
                }
                if (object != target) {
                    found.push_back(object);
                }
            }
        }
        return;
    case ValueKind::Owned:
        if (Object* owned = type.getObject(value)) {
            CollectObject(*owned, found);
        }
        return;
    case ValueKind::Shared:
        if (const void* record = type.getShared(value)) {
            CollectFields(type.target(), record, found);
        }
        return;
    case ValueKind::List:
        for (size_t i = 0; !type.IsFlagList() && i < type.size(value); ++i) {
            CollectReferences(*type.element, type.at(const_cast<void*>(value), i), found);
        }
        return;
    case ValueKind::Struct:
        CollectFields(type.target(), value, found);
        return;
    default:
        return;
    }
}

} // namespace

void AssetStore::KeepLoaded(const Object& asset) {
    if (std::find(keptLoaded.begin(), keptLoaded.end(), &asset) == keptLoaded.end()) {
        keptLoaded.push_back(&asset);
    }
}

int AssetStore::UnloadUnused() {
    std::vector<const Object*> reached = keptLoaded;
    std::vector<Scene*> scenes = runtime.Scenes().LoadedScenes();
    scenes.push_back(&runtime.Scenes().PersistentScene());
    for (Scene* scene : scenes) {
        for (SceneObject* root : scene->RootObjects()) {
            CollectObject(*root, reached);
        }
    }
    // Which cached asset each reached object is, looked up by address: the reached list holds every
    // reference of every loaded object, and grows with the scenes and assets a long play has loaded, so a
    // search of it for each cached asset took the better part of a second by the end of an evening's play,
    // at every scene change and at closing.
    std::unordered_map<const Object*, size_t> cached;
    cached.reserve(cache.size());
    for (size_t i = 0; i < cache.size(); ++i) {
        if (const Object* asset = cache[i].second.get()) {
            cached.emplace(asset, i);
        }
    }
    // Each reached object is looked at once, in the order reached; an asset kept adds what it refers to.
    std::vector<bool> kept(cache.size(), false);
    for (size_t next = 0; next < reached.size(); ++next) {
        auto found = cached.find(reached[next]);
        if (found != cached.end() && !kept[found->second]) {
            kept[found->second] = true;
            CollectObject(*cache[found->second].second, reached);
        }
    }
    int freed = 0;
    std::vector<std::pair<std::string, std::unique_ptr<Object>>> remaining;
    for (size_t i = 0; i < cache.size(); ++i) {
        if (kept[i]) {
            remaining.push_back(std::move(cache[i]));
        } else {
            ++freed;
            unloaded.push_back(std::move(cache[i].second));
        }
    }
    cache = std::move(remaining);
    return freed;
}

} // namespace Platform
