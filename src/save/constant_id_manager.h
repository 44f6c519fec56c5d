#pragma once
/// The registry of live identity components, owned by the state handler. It answers which live object
/// has a given ID, preferring the main scene (or the persistent one) while sub-scenes are open.

#include "platform/base/registry.h"

#include <vector>

namespace Platform {
class Component;
class Scene;
class TypeInfo;
} // namespace Platform

namespace Tovel {

class ConstantID;

class ConstantIDManager {
public:
    /// Remember components on persistent menu canvases go to their own set, which keeps them while their
    /// menu is hidden; every other component to the main set.
    void Register(ConstantID* constantID);
    /// Leaves a menu component in place; removes any other.
    void Unregister(ConstantID* constantID);
    /// Takes a destroyed component out of both sets.
    void Forget(ConstantID* constantID);

    /// With `carrying`, a candidate counts only when its object also has a component of that type.
    ConstantID* GetConstantID(int constantIDValue, bool prioritisePersistentOrMainScene,
                              const Platform::TypeInfo* carrying = nullptr) const;
    ConstantID* GetConstantID(int constantIDValue, const Platform::Scene* scene, bool sceneOnlyPrioritises,
                              const Platform::TypeInfo* carrying = nullptr) const;

    Platform::Registry<ConstantID>& ConstantIDs() { return constantIDs; }
    Platform::Registry<ConstantID>& MenuConstantIDs() { return menuConstantIDs; }

    /// Every component of that type on the registered objects with the ID.
    std::vector<Platform::Component*> GetComponents(int constantIDValue,
                                                    const Platform::TypeInfo& type) const;
    /// Every component of that type on the registered objects of the scene, whatever their ID.
    std::vector<Platform::Component*> GetComponents(const Platform::Scene* scene,
                                                    const Platform::TypeInfo& type) const;
    /// By ID only while no sub-scene is open; else by ID within the scene.
    std::vector<Platform::Component*> GetComponents(int constantIDValue, const Platform::Scene* scene,
                                                    const Platform::TypeInfo& type) const;
    /// The components of that type on persistent objects that are not, and are not under, a player, then
    /// those of the menu set.
    std::vector<Platform::Component*>
    GetPersistentButNotPlayerComponents(const Platform::TypeInfo& type) const;

private:
    static bool IsMenuComponent(const ConstantID& constantID);
    template <class Accept>
    ConstantID* Find(int constantIDValue, const Platform::TypeInfo* carrying, Accept&& accept) const;

    Platform::Registry<ConstantID> constantIDs;
    Platform::Registry<ConstantID> menuConstantIDs;
};

} // namespace Tovel
