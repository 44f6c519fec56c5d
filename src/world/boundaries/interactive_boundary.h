#pragma once
/// A trigger area that knows whether the player stands inside it. A hotspot or draggable that names one
/// can be used only while the player is inside.

#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class InteractiveBoundary : public Platform::Component {
    DESCRIBED(InteractiveBoundary, Platform::Component)

public:
    /// True with forced presence; otherwise whether the active player's object is inside.
    bool PlayerIsPresent() const;
    void SetForcePresence(bool value) { forcePresence = value; }
    /// Trigger notifications: only the active player's object counts.
    void OnTriggerEnter(Platform::SceneObject& other);
    void OnTriggerExit(Platform::SceneObject& other);

    bool forcePresence = false;

private:
    std::vector<Platform::Ref<Platform::SceneObject>> playersPresent;
};

/// Switches an object's collider and moves it between the hotspot layer and the deactivated layer.
class _Collision : public Platform::Component {
    DESCRIBED(_Collision, Platform::Component)

public:
    void TurnOn();
    void TurnOff();

    bool controlsObjectLayer = true;

private:
    void SetColliderEnabled(bool enabled);
};

} // namespace Tovel
