#pragma once
/// The shapes of drag track: a straight line, an arc about a centre, and a hinge that turns the draggable
/// in place. Each maps the draggable's pose to a position along it and back, pushes it by drag input and
/// automatic moves, places its end colliders, and maps a pointer's screen position onto itself.

#include "world/movables/drag_track.h"

namespace Tovel {

/// How a draggable on a straight track turns as it slides: not at all, rolling like a ball, or screwing
/// about the track like a bolt.
enum class DragRotationType : int { None, Roll, Screw };

/// A line from the track's position along its up axis, `maxDistance` long.
class DragTrack_Straight : public DragTrack {
    DESCRIBED(DragTrack_Straight, DragTrack)

public:
    bool TypeSupportsSnapConnections() const override { return true; }
    float GetDecimalAlong(const Moveable_Drag& draggable) const override;
    void SetPositionAlong(float proportionAlong, Moveable_Drag& draggable) override;
    void Connect(Moveable_Drag& draggable) override;
    void ApplyDragForce(Platform::Vector3 force, Moveable_Drag& draggable) override;
    float GetScreenPointProportionAlong(Platform::Vector2 point, Platform::Vector3 grabRelativePosition,
                                        const Moveable_Drag* draggable) const override;
    void ApplyAutoForce(float position, float speed, Moveable_Drag& draggable, bool ignoreMaxSpeed) override;
    void UpdateDraggable(Moveable_Drag& draggable) override;
    void SnapToTrack(Moveable_Drag& draggable, bool onStart) override;
    bool IconIsStationary() const override;
    Platform::Vector3 GetGizmoPosition(float proportionAlong) const override;
    Platform::Vector3 GetForceToPosition(const Moveable_Drag& draggable,
                                         float targetProportionAlong) const override;
    float GetMoveSoundIntensity(float deltaTrackPosition) const override;
    float GetForceDotProduct(Platform::Vector3 force, const Moveable_Drag& draggable) const override;
    bool UsesEndColliders() const override { return generateColliders; }

    DragRotationType rotationType = DragRotationType::None;
    float maxDistance = 2.0f;
    /// A screwing draggable moves only when dragged round its axis, not along the track.
    bool dragMustScrew = false;
    float screwThread = 1.0f;
    bool generateColliders = true;

protected:
    void AssignColliders(Moveable_Drag& draggable) override;

private:
    void ApplyRotation(Moveable_Drag& draggable, float proportionAlong) const;
};

/// An arc of `radius` about the track's position, across its forward axis, from the start point (the
/// position + right × `radius`) turning about forward by up to `maxAngle` degrees.
class DragTrack_Curved : public DragTrack {
    DESCRIBED(DragTrack_Curved, DragTrack)

public:
    bool TypeSupportsSnapConnections() const override { return true; }
    float GetDecimalAlong(const Moveable_Drag& draggable) const override;
    void SetPositionAlong(float proportionAlong, Moveable_Drag& draggable) override;
    void Connect(Moveable_Drag& draggable) override;
    void ApplyDragForce(Platform::Vector3 force, Moveable_Drag& draggable) override;
    float GetScreenPointProportionAlong(Platform::Vector2 point, Platform::Vector3 grabRelativePosition,
                                        const Moveable_Drag* draggable) const override;
    void ApplyAutoForce(float position, float speed, Moveable_Drag& draggable, bool ignoreMaxSpeed) override;
    void UpdateDraggable(Moveable_Drag& draggable) override;
    void SnapToTrack(Moveable_Drag& draggable, bool onStart) override;
    Platform::Vector3 GetGizmoPosition(float proportionAlong) const override;
    Platform::Vector3 GetForceToPosition(const Moveable_Drag& draggable,
                                         float targetProportionAlong) const override;
    float GetMoveSoundIntensity(float deltaTrackPosition) const override;
    float GetForceDotProduct(Platform::Vector3 force, const Moveable_Drag& draggable) const override;
    bool Loops() const override { return doLoop || maxAngle == 360.0f; }
    bool UsesEndColliders() const override { return generateColliders && !Loops(); }
    /// 360 on a looping track, else `maxAngle`.
    float EffectiveAngle() const;
    /// Only the end collider of the nearer half stays on.
    void UpdateColliders(float value, Moveable_Drag& draggable);

    float maxAngle = 60.0f;
    float radius = 2.0f;
    bool doLoop = false;
    bool generateColliders = true;
    /// Where the arc begins; set on every connection.
    Platform::Vector3 startPosition{0.0f};

protected:
    void AssignColliders(Moveable_Drag& draggable) override;

private:
    /// The start point, worked out from the track's pose while no draggable has set it.
    Platform::Vector3 StartPoint() const;
    bool startPositionSet = false;
};

/// A pivot at the track's position, about whose forward axis the draggable turns in place, by up to
/// `maxAngle` degrees or, looping, for several revolutions.
class DragTrack_Hinge : public DragTrack {
    DESCRIBED(DragTrack_Hinge, DragTrack)

public:
    float GetDecimalAlong(const Moveable_Drag& draggable) const override;
    void SetPositionAlong(float proportionAlong, Moveable_Drag& draggable) override;
    void Connect(Moveable_Drag& draggable) override;
    void ApplyDragForce(Platform::Vector3 force, Moveable_Drag& draggable) override;
    float GetScreenPointProportionAlong(Platform::Vector2 point, Platform::Vector3 grabRelativePosition,
                                        const Moveable_Drag* draggable) const override;
    void ApplyAutoForce(float position, float speed, Moveable_Drag& draggable, bool ignoreMaxSpeed) override;
    void UpdateDraggable(Moveable_Drag& draggable) override;
    void SnapToTrack(Moveable_Drag& draggable, bool onStart) override;
    Platform::Vector3 GetGizmoPosition(float proportionAlong) const override;
    Platform::Vector3 GetForceToPosition(const Moveable_Drag& draggable,
                                         float targetProportionAlong) const override;
    float GetMoveSoundIntensity(float deltaTrackPosition) const override;
    float GetForceDotProduct(Platform::Vector3, const Moveable_Drag&) const override { return 0.0f; }
    bool Loops() const override { return doLoop || maxAngle >= 360.0f; }
    float EffectiveAngle() const;
    /// The grab position's offset from the hinge axis.
    Platform::Vector3 GetAxisOffset(Platform::Vector3 grabPosition) const;

    float maxAngle = 60.0f;
    float radius = 2.0f;
    bool doLoop = false;
    bool limitRevolutions = false;
    int maxRevolutions = 0;
    /// Reads drag input against the track's own axes, not the turned draggable's.
    bool alignDragToFront = false;

private:
    void KeepOnHinge(Moveable_Drag& draggable);
};

} // namespace Tovel
