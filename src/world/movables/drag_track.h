#pragma once
/// A track that a draggable locked to it can only move along. The track reads the draggable's pose as one
/// number, its position along the track (0 at the start, 1 at the end, wrapping on a looping track), and
/// moves it when the player drags it, a script sends it or a snap pulls it. It also owns snap points that
/// pull a released draggable to them, connections that hand a resting draggable over to another track, and
/// the two end colliders that stop a rigid-body draggable at its ends.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class AudioClipAsset;
class PhysicsMaterial;
} // namespace Platform

namespace Tovel {

class ActionListAsset;
class Cutscene;
class DragTrack;
class Moveable_Drag;
enum class ActionListSource : int;

/// How player input moves a draggable along its track: by the drag's force, or by following the pointer.
enum class DragMovementCalculation : int { DragVector, CursorPosition };

/// A track that a snap point can hand its draggable over to.
struct TrackSnapConnection {
    static void Describe(Platform::Type<TrackSnapConnection>& type);

    /// Valid when the track exists, supports connections and has a snap point.
    bool IsValid() const;
    /// How strongly the input points to this track: the drag's pull along it, or the pointer's screen
    /// distance from it. An invalid connection never wins.
    float EvaluateInputScore(DragMovementCalculation calculation, Moveable_Drag& draggable,
                             Platform::Vector3 dragForce) const;
    /// Moves the draggable onto the connected track, at its enabled snap point nearest to the draggable;
    /// without one, nothing happens.
    void MakeConnection(Moveable_Drag& draggable) const;

    Platform::Ref<DragTrack> connectedTrack;
};

/// A snap point, or region, along a track: a position with a half-width, which pulls a draggable to it,
/// and which can run an action list, play a sound on entry and hand over to connected tracks.
struct TrackSnapData {
    static void Describe(Platform::Type<TrackSnapData>& type);

    TrackSnapData() = default;
    /// A new enabled point at `position`, 0.1 wide, with the lowest ID that `usedIDs` leaves free.
    TrackSnapData(float position, const std::vector<int>& usedIDs);

    Platform::Vector3 GetWorldPosition(const DragTrack& track) const;
    /// Signed: `positionAlong` − `trackValue` within `width` of it (inclusive), else +infinity.
    float GetDistanceFrom(float trackValue) const;
    bool IsWithinRegion(float trackValue) const;
    /// Starts the draggable's automatic move to this point, taking it from the player.
    void MoveTo(Moveable_Drag& draggable, float speed) const;
    void RunSnapCutscene(ActionListSource source) const;
    /// Hands the draggable to the connected track the input points to most, if that beats staying.
    void EvaluateConnectionPoints(DragTrack& track, Moveable_Drag& draggable,
                                  Platform::Vector3 dragForce) const;

    bool IsEnabled() const { return !isDisabled; }
    void SetIsEnabled(bool value) { isDisabled = !value; }
    float PositionAlong() const { return positionAlong; }
    float Width() const { return width; }
    int ID() const { return id; }

    /// Kept inverted, so that a point is enabled by default.
    bool isDisabled = false;
    float positionAlong = 0.0f;
    float width = 0.1f;
    int id = 0;
    std::vector<TrackSnapConnection> connections;
    Platform::Ref<Cutscene> cutsceneOnSnap;
    Platform::Ref<Platform::AudioClipAsset> soundOnEnter;
    Platform::Ref<ActionListAsset> actionListAssetOnSnap;
};

class DragTrack : public Platform::Component {
    DESCRIBED(DragTrack, Platform::Component)

public:
    virtual bool TypeSupportsSnapConnections() const { return false; }
    /// The draggable's position along the track, read from its pose.
    virtual float GetDecimalAlong(const Moveable_Drag& draggable) const;
    /// Places the draggable at a position along the track; the base only stores the value.
    virtual void SetPositionAlong(float proportionAlong, Moveable_Drag& draggable);
    /// Takes the draggable onto the track: its end colliders and the geometry it is measured by.
    virtual void Connect(Moveable_Drag& draggable) {}
    virtual void ApplyDragForce(Platform::Vector3 force, Moveable_Drag& draggable) {}
    /// Where on the track a screen point lies, as a position along it; not clamped.
    virtual float GetScreenPointProportionAlong(Platform::Vector2 point,
                                                Platform::Vector3 grabRelativePosition,
                                                const Moveable_Drag* draggable) const;
    /// Pushes the draggable towards `position` along the track at `speed`.
    virtual void ApplyAutoForce(float position, float speed, Moveable_Drag& draggable, bool ignoreMaxSpeed) {}
    /// Each frame: the draggable's position along, its region, and the snap and connection checks.
    virtual void UpdateDraggable(Moveable_Drag& draggable);
    /// Brings the draggable's pose back onto the track.
    virtual void SnapToTrack(Moveable_Drag& draggable, bool onStart) {}
    virtual bool IconIsStationary() const { return false; }
    virtual Platform::Vector3 GetGizmoPosition(float proportionAlong) const;
    virtual Platform::Vector3 GetForceToPosition(const Moveable_Drag& draggable,
                                                 float targetProportionAlong) const;
    virtual float GetMoveSoundIntensity(float deltaTrackPosition) const { return 0.0f; }
    /// How much of a drag force points along the track at the draggable.
    virtual float GetForceDotProduct(Platform::Vector3 force, const Moveable_Drag& draggable) const;
    virtual bool Loops() const { return false; }
    virtual bool UsesEndColliders() const { return false; }

    /// Removes the draggable's end colliders, at once from its fields and at the frame's end from the scene.
    void OnDisconnect(Moveable_Drag& draggable);
    void OnLetGo(Moveable_Drag& draggable) { DoSnapCheck(draggable); }
    /// The screen distance from `point` to the nearest point of the track, through the main camera.
    float GetMinDistanceToScreenPoint(Platform::Vector2 point) const;
    /// The first snap point with that ID, or null.
    TrackSnapData* GetSnapData(int regionID);
    const TrackSnapData* GetSnapData(int regionID) const;
    /// That snap point's position along; 0, with a warning, when the track has none.
    float GetRegionPositionAlong(int regionID) const;
    bool IsWithinTrackRegion(float trackValue, int regionID) const;
    Platform::Transform& GetTransform() const { return Component::GetTransform(); }

    /// The surface of the two end colliders; without one they keep their own.
    Platform::Ref<Platform::PhysicsMaterial> colliderMaterial;
    float discSize = 0.2f;
    Platform::Color handleColour{1.0f, 1.0f, 1.0f, 1.0f};
    DragMovementCalculation dragMovementCalculation = DragMovementCalculation::DragVector;
    bool doSnapping = false;
    std::vector<TrackSnapData> allTrackSnapData;
    float snapSpeed = 100.0f;
    bool onlySnapOnPlayerRelease = false;
    /// Read by the draggable's pointer-following drag: a target that reaches an end stays there.
    bool preventEndToEndJumping = false;
    ActionListSource actionListSource{};

protected:
    /// Turns the end colliders upright, gives them the track's material, parents and names them, then sets
    /// which colliders ignore each other.
    virtual void AssignColliders(Moveable_Drag& draggable);
    /// A drag on a draggable without a body: when the drag lies along the track by at least 0.3 (`share`,
    /// as a cosine), it is sent on by `along`, the more slowly the heavier it is.
    void DragWithoutBody(Moveable_Drag& draggable, float along, float share);
    void DoRegionAudioCheck(Moveable_Drag& draggable);
    void DoSnapCheck(Moveable_Drag& draggable);
    void DoConnectionCheck(Moveable_Drag& draggable);
    void SnapToNearest(Moveable_Drag& draggable);
    void LimitCollisions(Moveable_Drag& draggable);
    static Platform::Vector3 RotatePointAroundPivot(Platform::Vector3 point, Platform::Vector3 pivot,
                                                    Platform::Quaternion rotation);
    /// Frame time, for the tracks' smoothing and sounds.
    static float DeltaTime();
    /// Game time, for the hinge's start-up grace.
    static float GameTime();
};

} // namespace Tovel
