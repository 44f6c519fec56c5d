#pragma once
/// The base of objects the player can drag: draggables and pick-ups. It decides whether the object can be
/// grabbed (on or off by layer, while a given camera is active, while the player stands in a boundary),
/// keeps the grab point, starts and ends a hold and raises the grab and drop events.

#include "platform/physics/rigidbody.h"
#include "world/movables/moveable.h"

#include <vector>

namespace Platform {
class AudioClipAsset;
class Collider;
class Rigidbody;
} // namespace Platform

namespace Tovel {

class _Camera;
class ActionListAsset;
class ActionParameter;
class Cutscene;
class CursorIcon;
class InteractiveBoundary;
class Sound;
enum class ActionListSource : int;

/// Every collider of the loaded scenes, in scene and hierarchy order.
std::vector<Platform::Collider*> SceneColliders();

/// Which point must stay on screen while the object is held.
enum class OffScreenRelease : int { GrabPoint, TransformCentre, DoNotRelease };

class DragBase : public Moveable, public Platform::CollisionListener {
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
    /// The rigid body on the object, or null.
    Platform::Rigidbody* Body() const;
    int NumCollisions() const { return numCollisions; }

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
    bool ignoreMoveableRigidbodies = false;
    bool ignorePlayerCollider = false;
    bool childrenShareLayer = false;
    OffScreenRelease offScreenRelease = OffScreenRelease::GrabPoint;
    float speedFactor = 0.16f;
    /// Loops while the object slides faster than `slideSoundThreshold`, on `moveSound`.
    Platform::Ref<Platform::AudioClipAsset> moveSoundClip;
    /// Plays once on a contact, on `collideSound`.
    Platform::Ref<Platform::AudioClipAsset> collideSoundClip;
    float slideSoundThreshold = 0.03f;
    /// Pitch per unit of speed, capped at 1; 0 leaves the pitch alone.
    float slidePitchFactor = 1.0f;
    /// On a track, only the lower end sounds a collision.
    bool onlyPlayLowerCollisionSound = false;
    /// The sounds that play the clips; when not set, the object's own sound serves.
    Platform::Ref<Sound> collideSound;
    Platform::Ref<Sound> moveSound;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFirstFrame() override;
    /// Sets the layer, and with `childrenShareLayer` that of each direct child.
    void PlaceOnLayer(int layer);
    /// Slides the move sound's pitch with `speed`, and loops it above the threshold or fades it out below.
    void PlayMoveSound(float speed);
    /// Plays the collision clip once.
    void PlayCollideSound();
    /// Counts a contact with anything but the player, and sounds it.
    void BaseOnCollisionEnter(const Platform::Collider& other);
    void BaseOnCollisionExit(const Platform::Collider& other);
    /// Moves the held object towards or away from the camera by the zoom axis, within the zoom limits.
    void UpdateZoom();
    /// Puts the object back within the zoom limits of the camera.
    void LimitZoom();
    /// The object's own colliders ignore each other, and the player's and other movable bodies' as asked.
    void LimitCollisions();
    CursorIcon* GetMainIcon() const;
    /// Remembers the body's drags and holds it still with heavy ones while it is carried.
    void HoldBodyDrags();
    void RestoreBodyDrags();
    /// Draws the grab icon centred on a screen point (from the bottom left).
    void DrawIconAt(CursorIcon& icon, Platform::Vector3 screen);
    /// Runs one of the object's interaction lists, the asset or the scene list as `source` says, handing
    /// this object to its scene-object parameter `parameterID` (an asset's list, which outlives the scene,
    /// also gets the constant ID). Nothing runs while the object is on the deactivated layer, nor, with
    /// `notWhileRunning`, while that list still runs.
    void RunList(ActionListSource source, Cutscene* cutscene, ActionListAsset* asset, int parameterID,
                 bool notWhileRunning);
    /// The first and last steps of every grab: the grab point and the flag, then the grab event.
    void BeginHold(Platform::Vector3 grabPosition);
    void AnnounceGrab();

    bool isHeld = false;
    Platform::Ref<Platform::Transform> grabPoint;
    float distanceToCamera = 0.0f;
    float originalDrag = 0.0f;
    float originalAngularDrag = 0.0f;
    int numCollisions = 0;

private:
    /// Hands this object to a list's scene-object parameter.
    void PassToParameter(ActionParameter* parameter, int parameterID, bool byConstantID);
    void OnSwitchCamera(_Camera* fromCamera, _Camera* toCamera, float transitionTime);
    bool isOn = true;
};

} // namespace Tovel
