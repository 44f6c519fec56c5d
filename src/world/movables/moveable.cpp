/*
 * Starts, advances and finishes timed changes to one object's transform. Both forms of Move record
 * start and end values and begin one or more channels; OnUpdate then samples each running channel
 * once a frame and writes the result until its time is up. A changeTime above zero is what marks a
 * channel as running, so stopping one means zeroing it, and the end values left behind are
 * ignored. Position and rotation share one inWorldSpace flag, so the latest request decides the
 * space both are written in. SaveData stores the ends of running channels, and LoadData restores
 * the space and stops everything.
 */
#include "world/movables/moveable.h"

#include "save/remember/remember_records.h"

#include "core/event_manager.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/char.h"

namespace Tovel {

using Platform::Quaternion;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

// The one clock for the channels: Begin stamps startTime with it and OnUpdate compares against it,
// so both must read the same source.
float GameTime() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

// Swings a towards b about their common perpendicular and blends the length separately. From
// (2,0,0) to (0,4,0) at t 0.5 the result has length 3 and points midway between the axes, where a
// straight blend would give (1,2,0), only about 2.24 long.
Vector3 SlerpVector(Vector3 a, Vector3 b, float t) {
    float lengthA = Math::Magnitude(a);
    float lengthB = Math::Magnitude(b);
    // A zero vector has no direction to turn from or to, and the division by lengthA further down
    // needs a length above zero.
    if (lengthA <= 0.0f || lengthB <= 0.0f) {
        return Math::Lerp(a, b, t);
    }
    Vector3 axis = Math::Cross(a, b);
    // Parallel or opposite vectors have a zero cross product, so there is no axis to normalize.
    // The straight blend then takes over, and between opposite vectors it passes through zero:
    // (1,0,0) to (-1,0,0) at 0.5 is (0,0,0).
    if (Math::Magnitude(axis) <= 0.0f) {
        return Math::Lerp(a, b, t);
    }
    Quaternion part = Math::AngleAxis(Math::Angle(a, b) * t, Math::Normalize(axis));
    return Math::Rotate(part, a / lengthA) * Math::Lerp(lengthA, lengthB, t);
}

} // namespace

void Moveable::Describe(Platform::Type<Moveable>& type) {
    METHODS(type, StopMoving, EndMovement);
}
DEFINE_TYPE(Moveable)

void Moveable::Channel::Begin(MoveMethod moveMethod, float time, const Platform::AnimationCurve* shape) {
    method = moveMethod;
    changeTime = time;
    startTime = GameTime();
    // Drops the curve of an earlier move, so that it cannot shape this one. The new curve is
    // copied, so the caller's pointer need only be valid during this call.
    curve.reset();
    if (moveMethod == MoveMethod::CustomCurve && shape) {
        curve = *shape;
    }
}

// Reads the channel's own copy of the curve, or passes null when there is none. OnUpdate asks for
// progress only before startTime + changeTime; from then on it writes the end value instead.
float Moveable::Channel::Progress() const {
    return VundGame::Interpolate(startTime, changeTime, method, curve ? &*curve : nullptr);
}

// The subscription lasts only while the component is enabled; OnDisable must name the same object
// and method to undo it.
void Moveable::OnEnable() {
    EventManager::OnManuallyTurnTovelOff->Subscribe(this, &Moveable::StopMoving);
}

void Moveable::OnDisable() {
    EventManager::OnManuallyTurnTovelOff->Unsubscribe(this, &Moveable::StopMoving);
}

Platform::Transform* Moveable::ParentTransform() const {
    return GetTransform().Parent();
}

Platform::Rigidbody* Moveable::GetRigidbody() const {
    return GetComponent<Platform::Rigidbody>();
}

// Clears only the speed the body has at this moment. It does not hold the body still, so forces
// applied later can still move it while a channel runs.
void Moveable::StopBody() {
    Platform::Rigidbody* body = GetRigidbody();
    if (body != nullptr && !body->isKinematic) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
}

void Moveable::Move(Vector3 target, MoveMethod method, bool worldSpace, float transitionTime,
                    TransformType transformType, bool eulerRotation, const Platform::AnimationCurve* curve,
                    bool clearExisting) {
    // Returns before the body is stopped or inWorldSpace is changed, so an ignored request leaves
    // a running move as it was.
    if (transformType == TransformType::CopyMarker) {
        return;
    }
    StopBody();
    inWorldSpace = worldSpace;
    Platform::Transform& transform = GetTransform();
    if (transitionTime > 0.0f) {
        bool unchanged = false;
        switch (transformType) {
        case TransformType::Scale:
            // This only warns. The timed scale still runs, on local values from start to end.
            if (worldSpace) {
                TovelDebug::LogWarning(
                    "Cannot change the world-space scale value of " + Owner().name + " over time.", this);
            }
            startScale = transform.LocalScale();
            endScale = target;
            unchanged = Math::Equal(startScale, endScale);
            if (!unchanged) {
                scale.Begin(method, transitionTime, curve);
            }
            break;
        case TransformType::Rotate:
            // Both forms of the start and end are captured, and doEulerRotation decides which pair
            // OnUpdate blends. In the Euler form a turn from (0,0,0) to (0,270,0) stands at
            // (0,135,0) at progress 0.5, unless the method is Curved.
            startEulerRotation = worldSpace ? transform.EulerAngles() : transform.LocalEulerAngles();
            startRotation = worldSpace ? transform.Rotation() : transform.LocalRotation();
            endEulerRotation = target;
            endRotation = Math::Euler(target);
            doEulerRotation = eulerRotation;
            unchanged = startRotation == endRotation;
            if (!unchanged) {
                rotation.Begin(method, transitionTime, curve);
            }
            break;
        // Only Translate gets here, since CopyMarker has already returned.
        default:
            startPosition = worldSpace ? transform.Position() : transform.LocalPosition();
            endPosition = target;
            unchanged = Math::Equal(startPosition, endPosition);
            if (!unchanged) {
                position.Begin(method, transitionTime, curve);
            }
            break;
        }
        if (!unchanged) {
            // The channel just begun survives; the other two halt where they are, without jumping
            // to their ends.
            if (clearExisting) {
                if (transformType != TransformType::Translate) {
                    position.changeTime = 0.0f;
                }
                if (transformType != TransformType::Rotate) {
                    rotation.changeTime = 0.0f;
                }
                if (transformType != TransformType::Scale) {
                    scale.changeTime = 0.0f;
                }
            }
            return;
        }
    }
    // Reached when there is no time to spend or nothing to change. Without clearExisting, only the
    // channel of this type is stopped, inside SetAtOnce, and the others run on.
    if (clearExisting) {
        StopMoving();
    }
    SetAtOnce(target, transformType);
}

// Writes in the space held in inWorldSpace, so that flag must be set first, as Move does. The
// channel of the same type is stopped too, or OnUpdate would overwrite the value on the next
// frame.
void Moveable::SetAtOnce(Vector3 value, TransformType transformType) {
    Platform::Transform& transform = GetTransform();
    switch (transformType) {
    case TransformType::Scale:
        if (inWorldSpace) {
            // Without a parent, local scale and world scale are the same, so the value can be
            // written without working out the parent's share.
            Platform::Transform* parent = transform.Parent();
            transform.SetParent(nullptr);
            transform.SetLocalScale(value);
            transform.SetParent(parent);
        } else {
            transform.SetLocalScale(value);
        }
        scale.changeTime = 0.0f;
        break;
    case TransformType::Rotate:
        ApplyEuler(value);
        rotation.changeTime = 0.0f;
        break;
    default:
        ApplyPosition(value);
        position.changeTime = 0.0f;
        break;
    }
}

// Drives all three channels together, so it needs no clearExisting: whatever was running is either
// replaced or stopped. The marker's pose is read once, here, so moving the marker later does not
// shift the end of the move.
void Moveable::Move(const Platform::Transform& marker, MoveMethod method, bool worldSpace,
                    float transitionTime, const Platform::AnimationCurve* curve) {
    StopBody();
    inWorldSpace = worldSpace;
    Platform::Transform& transform = GetTransform();
    Vector3 toPosition = worldSpace ? marker.Position() : marker.LocalPosition();
    Quaternion toRotation = worldSpace ? marker.Rotation() : marker.LocalRotation();
    Vector3 toScale = marker.LocalScale();
    Vector3 fromPosition = worldSpace ? transform.Position() : transform.LocalPosition();
    Quaternion fromRotation = worldSpace ? transform.Rotation() : transform.LocalRotation();
    // A difference in any one part begins all three channels. A marker that differs only in scale
    // still makes IsMoving report position and rotation as running.
    bool unchanged = Math::Equal(fromPosition, toPosition) && fromRotation == toRotation &&
                     Math::Equal(transform.LocalScale(), toScale);
    if (transitionTime <= 0.0f || unchanged) {
        StopMoving();
        if (worldSpace) {
            Platform::Transform* parent = transform.Parent();
            transform.SetParent(nullptr);
            transform.SetLocalScale(marker.LossyScale());
            transform.SetPositionAndRotation(marker.Position(), marker.Rotation());
            transform.SetParent(parent);
        } else {
            transform.SetLocalPosition(marker.LocalPosition());
            transform.SetLocalEulerAngles(marker.LocalEulerAngles());
            transform.SetLocalScale(marker.LocalScale());
        }
        return;
    }
    // A marker supplies quaternions and the Euler pair is not filled in here, so an Euler turn
    // asked for earlier must not decide how this one is blended.
    doEulerRotation = false;
    startPosition = fromPosition;
    endPosition = toPosition;
    startRotation = fromRotation;
    endRotation = toRotation;
    startScale = transform.LocalScale();
    endScale = toScale;
    position.Begin(method, transitionTime, curve);
    rotation.Begin(method, transitionTime, curve);
    scale.Begin(method, transitionTime, curve);
}

// Zeroing the durations is the whole stop: the transform, the stored ends and the curves are left
// as they are.
void Moveable::StopMoving() {
    position.changeTime = 0.0f;
    rotation.changeTime = 0.0f;
    scale.changeTime = 0.0f;
}

bool Moveable::IsMoving(TransformType transformType) const {
    switch (transformType) {
    case TransformType::Rotate:
        return rotation.Running();
    case TransformType::Scale:
        return scale.Running();
    default:
        return position.Running();
    }
}

void Moveable::ApplyPosition(Vector3 value) {
    if (inWorldSpace) {
        GetTransform().SetPosition(value);
    } else {
        GetTransform().SetLocalPosition(value);
    }
}

void Moveable::ApplyRotation(Quaternion value) {
    if (inWorldSpace) {
        GetTransform().SetRotation(value);
    } else {
        GetTransform().SetLocalRotation(value);
    }
}

void Moveable::ApplyEuler(Vector3 value) {
    if (inWorldSpace) {
        GetTransform().SetEulerAngles(value);
    } else {
        GetTransform().SetLocalEulerAngles(value);
    }
}

void Moveable::EndMovement() {
    // The end values were asked for in the request's space; writing them as local would misplace a
    // world-space move under a moved parent.
    if (position.Running()) {
        ApplyPosition(endPosition);
    }
    if (rotation.Running()) {
        if (doEulerRotation) {
            ApplyEuler(endEulerRotation);
        } else {
            ApplyRotation(endRotation);
        }
    }
    if (scale.Running()) {
        GetTransform().SetLocalScale(endScale);
    }
    // Must come last, because the running state is what selects the end values written above.
    StopMoving();
}

void Moveable::OnUpdate() {
    float now = GameTime();
    Platform::Transform& transform = GetTransform();
    if (position.Running()) {
        // A frame seldom lands exactly on the end, so once time is up the end value is written
        // outright. A move begun at 10 for 2 seconds and next updated at 12.01 takes endPosition,
        // not a sample.
        if (now < position.startTime + position.changeTime) {
            float t = position.Progress();
            // The unclamped blend lets an easing overshoot its target: a progress of 1.1 between 0
            // and 10 gives 11.
            ApplyPosition(position.method == MoveMethod::Curved
                              ? SlerpVector(startPosition, endPosition, t)
                              : Math::LerpUnclamped(startPosition, endPosition, t));
        } else {
            ApplyPosition(endPosition);
            position.changeTime = 0.0f;
        }
    }
    if (rotation.Running()) {
        if (now < rotation.startTime + rotation.changeTime) {
            float t = rotation.Progress();
            bool curved = rotation.method == MoveMethod::Curved;
            if (doEulerRotation) {
                ApplyEuler(curved ? SlerpVector(startEulerRotation, endEulerRotation, t)
                                  : Math::LerpUnclamped(startEulerRotation, endEulerRotation, t));
            } else {
                // glm::lerp accepts only shares from 0 to 1, hence the clamp, and its result is
                // not of unit length, hence the normalize.
                ApplyRotation(curved
                                  ? Math::Slerp(startRotation, endRotation, t)
                                  : glm::normalize(glm::lerp(startRotation, endRotation, Math::Clamp01(t))));
            }
        } else {
            if (doEulerRotation) {
                ApplyEuler(endEulerRotation);
            } else {
                ApplyRotation(endRotation);
            }
            // Clearing the duration makes this branch run once for a turn, so the character is
            // faced once as well.
            rotation.changeTime = 0.0f;
            FaceNewForward();
        }
    }
    if (scale.Running()) {
        if (now < scale.startTime + scale.changeTime) {
            float t = scale.Progress();
            transform.SetLocalScale(scale.method == MoveMethod::Curved
                                        ? SlerpVector(startScale, endScale, t)
                                        : Math::LerpUnclamped(startScale, endScale, t));
        } else {
            transform.SetLocalScale(endScale);
            scale.changeTime = 0.0f;
        }
    }
}

void Moveable::FaceNewForward() {
    // A character turned by a move must not turn back to the facing it had.
    if (Char* character = GetComponent<Char>()) {
        character->SetLookDirection(GetTransform().Forward(), true);
        character->StopTurning();
    }
}

std::optional<Vector3> Moveable::SavedEndPosition() const {
    if (!position.Running()) {
        return std::nullopt;
    }
    Platform::Transform* parent = ParentTransform();
    // A local end is converted with the parent's pose at the time of saving. Under an unrotated,
    // unscaled parent at (10,0,0), a local end of (1,0,0) is stored as (11,0,0).
    return inWorldSpace || !parent ? endPosition : parent->TransformPoint(endPosition);
}

std::optional<Vector3> Moveable::SavedEndEulerAngles() const {
    // Also empty for a quaternion turn, so at most one of this and SavedEndRotation holds a value.
    if (!rotation.Running() || !doEulerRotation) {
        return std::nullopt;
    }
    Platform::Transform* parent = ParentTransform();
    if (inWorldSpace || !parent) {
        return endEulerRotation;
    }
    // The parent's rotation stands on the left, so the local turn applies first. A parent turned
    // 90 degrees about y with a local end of 30 about y gives 120.
    return Math::EulerAngles(parent->Rotation() * Math::Euler(endEulerRotation));
}

std::optional<Quaternion> Moveable::SavedEndRotation() const {
    if (!rotation.Running() || doEulerRotation) {
        return std::nullopt;
    }
    return endRotation;
}

void Moveable::SaveData(MoveableData& saveData) const {
    if (std::optional<Vector3> end = SavedEndPosition()) {
        saveData.LocX = end->x;
        saveData.LocY = end->y;
        saveData.LocZ = end->z;
    }
    if (rotation.Running()) {
        saveData.doEulerRotation = doEulerRotation;
        if (std::optional<Vector3> euler = SavedEndEulerAngles()) {
            saveData.RotX = euler->x;
            saveData.RotY = euler->y;
            saveData.RotZ = euler->z;
        } else if (std::optional<Quaternion> turn = SavedEndRotation()) {
            saveData.RotW = turn->w;
            saveData.RotX = turn->x;
            saveData.RotY = turn->y;
            saveData.RotZ = turn->z;
        }
    } else {
        // With no turn running the record is marked as Euler, which makes LoadData leave the
        // rotation alone instead of building a quaternion from the Rot fields.
        saveData.doEulerRotation = true;
    }
    if (scale.Running()) {
        saveData.ScaleX = endScale.x;
        saveData.ScaleY = endScale.y;
        saveData.ScaleZ = endScale.z;
    }
    saveData.inWorldSpace = inWorldSpace;
}

void Moveable::LoadData(const MoveableData& saveData) {
    // Set first, because it chooses between world and local rotation just below.
    inWorldSpace = saveData.inWorldSpace;
    if (!saveData.doEulerRotation) {
        // In this form RotX, RotY and RotZ hold quaternion parts, not angles, and the constructor
        // takes w first.
        Quaternion turn(saveData.RotW, saveData.RotX, saveData.RotY, saveData.RotZ);
        if (inWorldSpace) {
            GetTransform().SetRotation(turn);
        } else {
            GetTransform().SetLocalRotation(turn);
        }
    }
    // A channel left running would pull the object away from the pose just loaded.
    StopMoving();
}

} // namespace Tovel
