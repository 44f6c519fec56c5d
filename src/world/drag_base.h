#pragma once
/// The base of objects the player can drag: draggables and pick-ups. It decides whether the object can be
/// grabbed (on or off by layer, while a given camera is active, while the player stands in a boundary),
/// keeps the grab point, starts and ends a hold and raises the grab and drop events.

#include "world/movables/moveable.h"

namespace Tovel {

class _Camera;
class InteractiveBoundary;

/// Which point must stay on screen while the object is held.
enum class OffScreenRelease : int { GrabPoint, TransformCentre, DoNotRelease };

class DragBase : public Moveable {
    DESCRIBED(DragBase, Moveable)

public:
    /// On by layer and switch; with `accountForCamera`, also only while its limit camera is active.
    bool IsOn(bool accountForCamera) const;
    void TurnOn(bool manualSet = true);
    void TurnOff(bool manualSet = true);
    bool CanGrab() const;
    bool PlayerIsWithinBoundary() const;
    bool IsHeld() const { return isHeld; }

    virtual void Grab(Platform::Vector3 grabPosition);
    /// Releases the object; the input drops its own entry for it when the drop is announced.
    virtual void LetGo(bool ignoreInteractions);
    /// Moves the object by a drag's force; the kinds of draggable each move in their own way.
    virtual void ApplyDragForce(Platform::Vector3 force, Platform::Vector3 mousePosition,
                                float distanceToCamera);
    virtual void UpdateMovement() {}
    virtual void _FixedUpdate() {}
    virtual bool CanToggleCursor() const { return false; }
    /// While held, the grab icon at the grab point, when the object shows one.
    virtual void DrawGrabIcon();

    Platform::Vector3 GetGrabPosition() const;
    bool IsOnScreen() const;
    bool IsCloseToCamera(float maxDistance) const;

    Platform::Ref<InteractiveBoundary> interactiveBoundary;
    Platform::Ref<_Camera> limitToCamera;
    bool invertInput = false;
    float maxSpeed = 200.0f;
    float playerMovementReductionFactor = 0.0f;
    float playerMovementInfluence = 1.0f;
    bool allowZooming = false;
    float zoomSpeed = 60.0f;
    float minZoom = 1.0f;
    float maxZoom = 3.0f;
    float rotationFactor = 1.0f;
    bool showIcon = false;
    int iconID = -1;
    bool childrenShareLayer = false;
    OffScreenRelease offScreenRelease = OffScreenRelease::GrabPoint;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    /// Sets the layer, and with `childrenShareLayer` that of each direct child.
    void PlaceOnLayer(int layer);

    bool isHeld = false;
    Platform::Ref<Platform::Transform> grabPoint;

private:
    void OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    bool isOn = true;
};

} // namespace Tovel
