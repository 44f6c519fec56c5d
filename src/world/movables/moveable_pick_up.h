#pragma once
/// The draggable that the player picks up and carries in front of the camera: it follows the pointer at a
/// hold distance, turns in a rotation mode, comes nearer or goes farther by the zoom input, and is thrown
/// with a charged throw. It is a physics object and needs a rigid body.

#include "platform/physics/joint.h"
#include "world/drag_base.h"

namespace Tovel {

class ActionListAsset;
class Cutscene;
class PlayerInput;
enum class ActionListSource : int;

class Moveable_PickUp : public DragBase {
    DESCRIBED(Moveable_PickUp, DragBase)

public:
    /// The first call starts a charge; later calls fill it over `chargeTime`.
    void ChargeThrow();
    /// Lets go and throws the object away from the camera with the charge gathered.
    void ReleaseThrow();
    /// The joint that held the object broke: it is no longer held.
    void UnsetFixedJoint() { isHeld = false; }
    /// Carries the object to `newPosition` instead of the pointer's point, until cleared.
    void OverrideMoveToPosition(Platform::Vector3 newPosition);
    void ClearMoveOverride() { overrideMoveToPosition = false; }
    Platform::Vector3 MoveToPosition() const;
    Platform::Vector3 FixedJointPosition() const;
    bool InRotationMode() const { return inRotationMode; }
    float ThrowCharge() const { return throwCharge; }
    float OriginalDistanceToCamera() const { return originalDistanceToCamera; }

    bool CanToggleCursor() const override { return !isChargingThrow && !inRotationMode; }
    void Grab(Platform::Vector3 grabPosition) override;
    void LetGo(bool ignoreInteractions) override;
    void ApplyDragForce(Platform::Vector3 force, Platform::Vector3 mousePosition,
                        float distanceToCamera) override;
    void UpdateMovement() override;

    bool allowRotation = false;
    /// Kept with the scene's data for the joint that carries the object.
    float breakForce = 300.0f;
    bool allowThrow = false;
    float chargeTime = 0.5f;
    /// How far a full charge draws the object back towards the camera before the throw.
    float pullbackDistance = 0.6f;
    float throwForce = 400.0f;
    /// Freeze the body's rotation while carried, and free it while turned or let go.
    bool autoSetConstraints = true;
    float maxAngularVelocity = 7.0f;
    float maxDistance = 1.0f;
    float minDistance = 0.2f;
    ActionListSource actionListSource{};
    Platform::Ref<Cutscene> interactionOnGrab;
    Platform::Ref<Cutscene> interactionOnDrop;
    Platform::Ref<ActionListAsset> actionListAssetOnGrab;
    Platform::Ref<ActionListAsset> actionListAssetOnDrop;
    int moveParameterID = -1;
    int dropParameterID = -1;
    /// Carried this much above the pointer's point, along world up.
    float initialLift = 0.05f;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnCollisionEnter(const Platform::Collision& collision) override;
    void OnCollisionExit(const Platform::Collision& collision) override;

private:
    void SetRotationMode(bool on);
    void UpdateZoomDistance(PlayerInput& input);
    Platform::Vector3 GetWorldMousePosition();
    float GetAlignedDistance(Platform::Vector3 screenPoint) const;
    /// Moves the body towards the carrying point, stopping at anything in the way.
    void UpdateFixedJoint();
    void RunInteraction(bool onGrab);

    bool isChargingThrow = false;
    float throwCharge = 0.0f;
    float chargeStartTime = 0.0f;
    bool inRotationMode = false;
    float originalDistanceToCamera = 0.0f;
    Platform::Vector3 currentTorque{0.0f};
    Platform::Vector3 screenMousePosition{0.0f};
    Platform::Vector3 worldMousePosition{0.0f};
    Platform::Vector3 deltaMovement{0.0f};
    bool cursorUnlockedWhenRotate = false;
    Platform::Vector2 lockedScreenOffset{0.0f};
    Platform::Vector2 startRotationMousePosition{0.0f};
    bool overrideMoveToPosition = false;
    Platform::Vector3 moveToPositionOverride{0.0f};
};

/// Sits on the joint object that holds a picked-up object; when the joint breaks, it tells the pick-up
/// that it is no longer held and removes the joint object.
class JointBreaker : public Platform::Component, public Platform::JointListener {
    DESCRIBED(JointBreaker, Platform::Component)

public:
    void OnJointBreak(float breakForce) override;

    Platform::Ref<Platform::FixedJoint> fixedJoint;

protected:
    void OnCreate() override;
};

} // namespace Tovel
