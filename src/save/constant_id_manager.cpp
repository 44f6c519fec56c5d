/*
 * Keeps the live identities in two sets and searches them by number, scene and carried type.
 * Register sorts a component into the menu set or the main set; single lookups and lookups by ID
 * or scene read the main set, and the menu set is read for the persistent components. Single
 * lookups go through Find with a scene test passed in, and list lookups through Collect. Scenes
 * are told apart in the ID lookups only while sub-scenes are open. Unregister goes with disabling
 * and Forget with destruction, so that hidden menus stay listed until they are gone.
 */
#include "save/constant_id_manager.h"

#include "core/scene_changer.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "save/constant_id.h"
#include "save/remember/remember.h"
#include "world/characters/player.h"

#include <algorithm>

namespace Tovel {

namespace {

// An object that is in no scene fails here even when the given scene is null.
bool IsPersistentOrIn(const ConstantID& constantID, const Platform::Scene* scene) {
    const Platform::Scene* own = constantID.Owner().GetScene();
    return own && (own->IsPersistent() || own == scene);
}

} // namespace

bool ConstantIDManager::IsMenuComponent(const ConstantID& constantID) {
    // A menu canvas is hidden by deactivating it, and its remember components must still be saved then.
    if (!constantID.GetType().IsA(Platform::TypeOf<Remember>())) {
        return false;
    }
    const Platform::Scene* scene = constantID.Owner().GetScene();
    // The canvas is looked for on the topmost object alone; one further down the hierarchy does
    // not make its remember components menu components.
    const Platform::SceneObject& root = constantID.Owner().GetTransform().Root()->Owner();
    return scene && scene->IsPersistent() && root.GetComponent<Platform::Canvas>() != nullptr;
}

void ConstantIDManager::Register(ConstantID* constantID) {
    if (constantID && IsMenuComponent(*constantID)) {
        menuConstantIDs.Add(constantID);
        return;
    }
    constantIDs.Add(constantID);
}

void ConstantIDManager::Unregister(ConstantID* constantID) {
    // Judged from the object's present root and scene, not from the set it joined.
    if (constantID && IsMenuComponent(*constantID)) {
        return;
    }
    constantIDs.Remove(constantID);
}

// Does not ask IsMenuComponent, whose answer may have changed since registration if the object got
// another root or scene.
void ConstantIDManager::Forget(ConstantID* constantID) {
    constantIDs.Remove(constantID);
    menuConstantIDs.Remove(constantID);
}

template <class Accept>
ConstantID* ConstantIDManager::Find(int constantIDValue, const Platform::TypeInfo* carrying,
                                    Accept&& accept) const {
    return constantIDs.Find([&](ConstantID& entry) {
        // The number and scene tests come before the component lookup. An entry whose object lacks
        // the carried type is passed over and the search goes on, so a plain identity with the
        // same ID elsewhere does not hide the wanted object.
        return entry.constantID == constantIDValue && accept(entry) &&
               (!carrying || entry.Owner().GetComponent(*carrying));
    });
}

ConstantID* ConstantIDManager::GetConstantID(int constantIDValue, bool prioritisePersistentOrMainScene,
                                             const Platform::TypeInfo* carrying) const {
    auto anywhere = [](ConstantID&) {
        return true;
    };
    // Two passes: the first accepts entries in the persistent or main scene, the second accepts
    // the whole set and runs if the first found nothing. With ID 7 in both a sub-scene and the
    // main scene, the main scene's entry is returned whichever of them registered first.
    if (prioritisePersistentOrMainScene && SceneChanger::SubScenesAreOpenNow()) {
        Platform::Scene* main = SceneChanger::CurrentScene();
        auto preferred = [main](ConstantID& entry) {
            return IsPersistentOrIn(entry, main);
        };
        if (ConstantID* found = Find(constantIDValue, carrying, preferred)) {
            return found;
        }
    }
    return Find(constantIDValue, carrying, anywhere);
}

ConstantID* ConstantIDManager::GetConstantID(int constantIDValue, const Platform::Scene* scene,
                                             bool sceneOnlyPrioritises,
                                             const Platform::TypeInfo* carrying) const {
    auto anywhere = [](ConstantID&) {
        return true;
    };
    // With no sub-scene open the scene argument is not looked at, so a persistent object with the
    // ID is found as well.
    if (!SceneChanger::SubScenesAreOpenNow()) {
        return Find(constantIDValue, carrying, anywhere);
    }
    auto inScene = [scene](ConstantID& entry) {
        return entry.Owner().GetScene() == scene;
    };
    if (ConstantID* found = Find(constantIDValue, carrying, inScene)) {
        return found;
    }
    // When sceneOnlyPrioritises is false, the scene is a strict limit: a match elsewhere, even on
    // a persistent object, is not returned.
    return sceneOnlyPrioritises ? Find(constantIDValue, carrying, anywhere) : nullptr;
}

namespace {

template <class Accept>
std::vector<Platform::Component*> Collect(const Platform::Registry<ConstantID>& set,
                                          const Platform::TypeInfo& type, Accept&& accept) {
    std::vector<Platform::Component*> found;
    for (ConstantID* entry : set.Members()) {
        if (accept(*entry)) {
            // An object often carries several identities of one ID: its components count once.
            for (Platform::Component* component : entry->Owner().GetComponents(type)) {
                // A linear search keeps the results in the order they were met, which a sorted set
                // would lose.
                if (std::find(found.begin(), found.end(), component) == found.end()) {
                    found.push_back(component);
                }
            }
        }
    }
    return found;
}

bool IsOrIsUnderAPlayer(const Platform::SceneObject& object) {
    // Inactive parents count, so an object under a switched-off player is still treated as the
    // player's.
    return object.GetComponentInParent(Platform::TypeOf<Player>(), Platform::IncludeInactive::Yes) != nullptr;
}

} // namespace

std::vector<Platform::Component*> ConstantIDManager::GetComponents(int constantIDValue,
                                                                   const Platform::TypeInfo& type) const {
    return Collect(constantIDs, type,
                   [constantIDValue](ConstantID& entry) { return entry.constantID == constantIDValue; });
}

std::vector<Platform::Component*> ConstantIDManager::GetComponents(const Platform::Scene* scene,
                                                                   const Platform::TypeInfo& type) const {
    return Collect(constantIDs, type,
                   [scene](ConstantID& entry) { return entry.Owner().GetScene() == scene; });
}

std::vector<Platform::Component*> ConstantIDManager::GetComponents(int constantIDValue,
                                                                   const Platform::Scene* scene,
                                                                   const Platform::TypeInfo& type) const {
    if (!SceneChanger::SubScenesAreOpenNow()) {
        return GetComponents(constantIDValue, type);
    }
    return Collect(constantIDs, type, [constantIDValue, scene](ConstantID& entry) {
        return entry.constantID == constantIDValue && entry.Owner().GetScene() == scene;
    });
}

std::vector<Platform::Component*>
ConstantIDManager::GetPersistentButNotPlayerComponents(const Platform::TypeInfo& type) const {
    std::vector<Platform::Component*> found = Collect(constantIDs, type, [](ConstantID& entry) {
        const Platform::Scene* scene = entry.Owner().GetScene();
        return scene && scene->IsPersistent() && !IsOrIsUnderAPlayer(entry.Owner());
    });
    // No scene or player test is made here, since Register lets a component into this set only if
    // it sits on a persistent menu canvas.
    std::vector<Platform::Component*> menus =
        Collect(menuConstantIDs, type, [](ConstantID&) { return true; });
    found.insert(found.end(), menus.begin(), menus.end());
    return found;
}

} // namespace Tovel
