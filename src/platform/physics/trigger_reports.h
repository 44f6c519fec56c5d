#pragma once
/// How a trigger report reaches an object, shared by the flat and the solid worlds. Not for callers.

#include "platform/object/object.h"
#include "platform/scene/scene_object.h"

#include <string_view>
#include <vector>

namespace Platform::Detail {

/// Hands one report to every component of `self`'s object, disabled ones too, since a trigger's report is
/// about the object and not its behaviours. A component that is a `Listener` gets `hook` with the other
/// collider; any other gets the described `method`, with the other object's name or with nothing.
/// Components added or destroyed by a listener are skipped.
template <class Listener, class ColliderType>
void ReportTrigger(ColliderType& self, ColliderType& other, std::string_view method,
                   void (Listener::*hook)(ColliderType&)) {
    Ref<ColliderType> otherRef(other);
    std::vector<Ref<Component>> targets;
    for (const auto& component : self.Owner().Components()) {
        targets.emplace_back(component.get());
    }
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        ColliderType* otherCollider = otherRef.Get();
        if (component == nullptr || otherCollider == nullptr) {
            continue;
        }
        if (auto* listener = dynamic_cast<Listener*>(component)) {
            (listener->*hook)(*otherCollider);
        } else if (!CallMethod(*component, method, CallArgument::Of(otherCollider->Owner().name))) {
            CallMethod(*component, method);
        }
    }
}

} // namespace Platform::Detail
