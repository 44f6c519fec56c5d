#pragma once
/// The draggable that the player moves by hand: along a track, spinning in place, or sliding across a
/// plane. On a track it can also be sent along by scripts and snaps (an automatic move), and handed over
/// from track to track at connected snap points.

#include "core/lerp_utils.h"
#include "platform/physics/physics.h"
#include "world/drag_base.h"

#include <optional>

namespace Platform {
class Collider;
}

namespace Tovel {

class ActionListAsset;
class Cutscene;
class DragTrack;
enum class ActionListSource : int;

enum class DragMode : int { LockToTrack, RotateOnly, MoveAlongPlane };
enum class DragTrackDirection : int { NoRestriction, ForwardOnly, BackwardOnly };
enum class AlignDragMovement : int { AlignToCamera, AlignToPlane };

class Moveable_Drag : public DragBase {
    DESCRIBED(Moveable_Drag, DragBase)

public:
    /// A move along the track that runs by itself, each physics step, until it reaches its target.
    struct AutoMoveTrackData {
        float targetValue = 0.0f;
        /// Already scaled for the track's force.
        float speed = 0.0f;
        /// Layers whose touch stops the move where it stands.
        Platform::LayerMask blockLayerMask = 1;
        /// The snap point the move goes to, or -1.
        int snapID = -1;
        bool ended = false;

        /// Whether the target is reached; on the way, runs the snap point's list and event once.
        bool CheckForEnd(Moveable_Drag& draggable, bool beAccurate);
    };

    /// Moves onto `newTrack`, leaving the old one, at `positionAlong`.
    void SnapToTrack(DragTrack* newTrack, float positionAlong);
    /// Moves onto `newTrack` at the snap point `regionID`.
    void SnapToTrackRegion(DragTrack* newTrack, int regionID);
    /// The position along the track, with the full turns of a hinge.
    float GetPositionAlong() const;
    void AutoMoveAlongTrack(float targetValue, float speed, bool removePlayerControl);
    void AutoMoveAlongTrack(float targetValue, float speed, bool removePlayerControl,
                            Platform::LayerMask layerMask, int snapID);
    void StopAutoMove(bool snapToTarget);
    bool IsAutoMoving(bool beAccurate = true) const;
    /// A rigid body exists and the object moves through it.
    bool UsesRigidbody() const;
    /// The direction in which the grab point turns about the object's up axis.
    void UpdateScrewVector();
    DragTrack* GetTrack() const { return track.Get(); }
    /// Zeroes the body's velocities, when it moves with one.
    void ZeroVelocities();

    void Grab(Platform::Vector3 grabPosition) override;
    void LetGo(bool ignoreInteractions) override;
    void ApplyDragForce(Platform::Vector3 force, Platform::Vector3 mousePosition,
                        float distanceToCamera) override;
    void UpdateMovement() override;
    void _FixedUpdate() override;
    void DrawGrabIcon() override;

    DragMode dragMode = DragMode::LockToTrack;
    Platform::Ref<DragTrack> track;
    DragTrackDirection dragTrackDirection = DragTrackDirection::NoRestriction;
    bool retainOriginalTransform = false;
    bool setOnStart = true;
    float trackValueOnStart = 0.0f;
    bool applyGravity = false;
    ActionListSource actionListSource{};
    Platform::Ref<Cutscene> interactionOnMove;
    Platform::Ref<Cutscene> interactionOnDrop;
    Platform::Ref<ActionListAsset> actionListAssetOnMove;
    Platform::Ref<ActionListAsset> actionListAssetOnDrop;
    int moveParameterID = -1;
    int dropParameterID = -1;
    AlignDragMovement alignMovement = AlignDragMovement::AlignToCamera;
    Platform::Ref<Platform::Transform> plane;
    bool noGravityWhenHeld = true;
    bool moveWithRigidbody = true;
    Platform::Vector3 grabPositionRelative{0.0f};
    float simulatedMass = 0.2f;
    float colliderRadius = 0.5f;
    float grabDistance = 0.5f;
    float toruqeDamping = 10.0f;

    // Kept by the tracks.
    float trackValue = 0.0f;
    Platform::Vector3 dragVector{0.0f};
    Platform::Ref<Platform::Collider> maxCollider;
    Platform::Ref<Platform::Collider> minCollider;
    int revolutions = 0;
    int regionID = -1;
    bool canCallSnapEvents = true;
    std::optional<AutoMoveTrackData> activeAutoMove;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    /// A touch of a blocking layer stops an automatic move where it stands; off a track, contacts are
    /// counted and sounded as for any draggable.
    void OnCollisionEnter(const Platform::Collision& collision) override;
    void OnCollisionExit(const Platform::Collision& collision) override;

private:
    Platform::Task<> SetUpTrack();
    void SetGravity(bool value);
    void RunInteraction(bool onMove);
    void DragAlongTrack(Platform::Vector3 force);
    void FollowPointerAlongTrack(Platform::Vector3 mousePosition);
    void CoastAlongTrack();
    /// The bump at either end of a track that does not loop, once until the object is clear of the ends.
    void SoundTrackEnds();

    float screenToWorldOffset = 0.0f;
    float lastFrameTotalCursorPositionAlong = 0.0f;
    bool endLocked = false;
    Platform::Vector3 thisFrameTorque{0.0f};
    /// Eases the bodiless spin towards the drag's torque, and down to rest once let go.
    LerpUtils::Vector3Lerp torqueDampingLerp{false};
    Platform::Vector3 lastFrameForce{0.0f};
    float lastFrameTrackValue = 0.0f;
    float lastFrameTotalPositionAlong = 0.0f;
    float heldIntensity = 0.0f;
    /// Armed once the object is clear of the ends, so that one which starts at an end does not bump.
    bool canPlayCollideSound = false;
};

} // namespace Tovel
