/*
 * Works out a desired value for each unlocked axis and eases the camera towards it.
 * SetOriginalPosition records the authored placement once, SetTargetOriginalPosition records the
 * point from which the target's movement counts, and SetDesired builds on both. _Update goes a
 * share of the way each frame, while MoveCameraInstant goes there at once. In both, the position
 * is set before the rotation and the focal distance comes last, since the later steps read the
 * transform the earlier ones left.
 */
#include "world/cameras/game_camera.h"

#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"

#include <algorithm>

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

/// An Euler angle read back in 0..360, as one in -180..180.
float Signed(float angle) {
    // 350 becomes -10, so a blend to 5 climbs 15 degrees through level instead of running back
    // through 345.
    return angle > 180.0f ? angle - 360.0f : angle;
}

} // namespace

void GameCamera::Describe(Platform::Type<GameCamera>& type) {
    FIELDS(type, actFromDefaultPlayerStart, lockXLocAxis, lockYLocAxis, lockZLocAxis, lockXRotAxis,
           lockYRotAxis, lockFOV, xLocConstrainType, yLocConstrainType, zLocConstrainType, xRotConstrainType,
           yRotConstrainType, xGradient, yGradientLoc, zGradient, xGradientRot, yGradient, FOVGradient,
           xOffset, yOffsetLoc, zOffset, xOffsetRot, yOffset, FOVOffset, xFreedom, yFreedom, zFreedom, limitX,
           limitYLoc, limitZ, limitXRot, limitY, limitFOV, targetHeight, targetXOffset, targetZOffset,
           constrainX, constrainYLoc, constrainZ, constrainXRot, constrainY, constrainFOV, directionInfluence,
           dampSpeed, focalPointIsTarget);
}
DEFINE_TYPE(GameCamera)

bool GameCamera::AllLocked() const {
    return lockXLocAxis && lockYLocAxis && lockZLocAxis && lockXRotAxis && lockYRotAxis && lockFOV;
}

void GameCamera::OnCreate() {
    _Camera::OnCreate();
    SetOriginalPosition();
}

void GameCamera::OnFirstFrame() {
    _Camera::OnFirstFrame();
    ResetTarget();
    if (Target()) {
        SetTargetOriginalPosition();
        MoveCameraInstant();
    }
}

// OnCreate and MoveCameraInstant both call this, and the flag lets only the first call count. A
// second reading would take an already moved camera for the authored placement, and the offsets
// would be added to it again.
void GameCamera::SetOriginalPosition() {
    if (haveSetOriginalPosition) {
        return;
    }
    haveSetOriginalPosition = true;
    Platform::Transform& transform = GetTransform();
    originalPosition = transform.Position();
    restingPosition = originalPosition;
    originalSpin = transform.EulerAngles().y;
    originalPitch = transform.EulerAngles().x;
    // An orthographic camera zooms by its size, so that is what its field-of-view axis follows.
    originalFOV = CurrentFOV();
    // The desired values start as the authored ones, cut to the limits, so an axis that gets
    // nothing from a target still has a usable value. A locked axis is not limited.
    desiredPosition = originalPosition;
    desiredSpin = originalSpin;
    desiredPitch = originalPitch;
    desiredFOV = originalFOV;
    if (!lockXLocAxis && limitX) {
        desiredPosition.x = ConstrainAxis(desiredPosition.x, constrainX, false);
    }
    if (!lockYLocAxis && limitYLoc) {
        desiredPosition.y = ConstrainAxis(desiredPosition.y, constrainYLoc, false);
    }
    if (!lockZLocAxis && limitZ) {
        desiredPosition.z = ConstrainAxis(desiredPosition.z, constrainZ, false);
    }
    if (!lockXRotAxis && limitXRot) {
        desiredPitch = ConstrainAxis(desiredPitch, constrainXRot, true);
    }
    if (!lockYRotAxis && limitY) {
        desiredSpin = ConstrainAxis(desiredSpin, constrainY, true);
    }
    if (!lockFOV && limitFOV) {
        desiredFOV = ConstrainAxis(desiredFOV, constrainFOV, false);
    }
}

void GameCamera::SwitchTarget(Platform::Transform* newTarget) {
    _Camera::SwitchTarget(newTarget);
    // Zero marks the reference as not taken. Without this the next call would return at once, and
    // movement would still count from the old target's reference.
    originalTargetPosition = Vector3(0.0f);
    SetTargetOriginalPosition();
}

void GameCamera::SetTargetOriginalPosition() {
    if (!(originalTargetPosition == Vector3(0.0f))) {
        return;
    }
    if (!Target()) {
        ResetTarget();
    }
    Platform::Transform* followed = Target();
    if (!followed) {
        return;
    }
    SceneSettings* settings = KickStarter::sceneSettings();
    PlayerStart* start = settings ? settings->defaultPlayerStart.Get() : nullptr;
    // With the default start at x = 2 and the player arriving at x = 10, the x measure begins at
    // 8, so the camera frames a spot the same way wherever the player came in. Otherwise the
    // measure begins at 0.
    originalTargetPosition =
        actFromDefaultPlayerStart && start ? start->GetTransform().Position() : followed->Position();
}

float GameCamera::Measure(int type) const {
    Platform::Transform* followed = Target();
    if (!followed) {
        return 0.0f;
    }
    Vector3 now = followed->Position();
    // The two enums agree on 0 to 3. Number 4 is SideScrolling in one and LookAtTarget in the
    // other; neither follows a gradient, so it gives 0 here. Number 5 comes only from
    // CameraLocConstrainType.
    switch (type) {
    case 0:
        return now.x - originalTargetPosition.x;
    case 1:
        return now.z - originalTargetPosition.z;
    case 2:
        return (PositionRelativeToCamera(originalTargetPosition) - PositionRelativeToCamera(now)).z;
    case 3:
        return (PositionRelativeToCamera(originalTargetPosition) - PositionRelativeToCamera(now)).x;
    case 5:
        return now.y - originalTargetPosition.y;
    default:
        return 0.0f;
    }
}

float GameCamera::Followed(float reference, float offset, float gradient, int type) const {
    // With a reference of 4, an offset of 1, a gradient of 0.5 and a target that has moved 6, the
    // result is 4 + 1 + 3 = 8.
    return reference + offset + gradient * Measure(type);
}

float GameCamera::DesiredLocation(int axis, bool locked, CameraLocConstrainType type, float gradient,
                                  float offset, float freedom, bool limited, Vector2 range) {
    float current = GetTransform().Position()[axis];
    if (locked) {
        // Handing back the present coordinate lets _Update blend the whole position vector and
        // still leave a locked axis where it is.
        return current;
    }
    float desired = desiredPosition[axis];
    if (Platform::Transform* followed = Target()) {
        if (type == CameraLocConstrainType::SideScrolling) {
            // The dead zone keeps its resting place while the target stays inside, and the offset is added
            // to that once, not again on every frame.
            float followedAt = followed->Position()[axis];
            // With the camera at 0, a freedom of 2 and a target at 5, the resting place becomes 3,
            // which leaves the target on the edge of the zone. A target at 1 changes nothing.
            if (followedAt < current - freedom) {
                restingPosition[axis] = followedAt + freedom;
            } else if (followedAt > current + freedom) {
                restingPosition[axis] = followedAt - freedom;
            }
            desired = restingPosition[axis] + offset;
        } else {
            desired = Followed(originalPosition[axis], offset, gradient, static_cast<int>(type));
        }
    }
    return limited ? ConstrainAxis(desired, range, false) : desired;
}

void GameCamera::SetDesired() {
    Platform::Transform& transform = GetTransform();
    Platform::Transform* followed = Target();
    desiredPosition.x =
        DesiredLocation(0, lockXLocAxis, xLocConstrainType, xGradient, xOffset, xFreedom, limitX, constrainX);
    desiredPosition.y = DesiredLocation(1, lockYLocAxis, yLocConstrainType, yGradientLoc, yOffsetLoc,
                                        yFreedom, limitYLoc, constrainYLoc);
    if (lockXRotAxis) {
        desiredPitch = transform.EulerAngles().x;
    } else {
        // The dead zone exists only for positions, so a pitch set to SideScrolling keeps its last
        // desired value.
        if (followed && xRotConstrainType != CameraLocConstrainType::SideScrolling) {
            desiredPitch =
                Followed(originalPitch, xOffsetRot, xGradientRot, static_cast<int>(xRotConstrainType));
        }
        if (limitXRot) {
            desiredPitch = ConstrainAxis(desiredPitch, constrainXRot, true);
        }
        // Holds the pitch short of straight up or down, even without limitXRot: 60 plus a gradient
        // of 2 times 20 would be 100 and becomes 85.
        desiredPitch = Math::Clamp(desiredPitch, -85.0f, 85.0f);
    }
    if (lockYRotAxis) {
        // This 0 is not applied: _Update and MoveCameraInstant both keep the transform's own spin
        // while the axis is locked.
        desiredSpin = 0.0f;
    } else {
        if (followed) {
            desiredSpin = Followed(originalSpin, yOffset, yGradient, static_cast<int>(yRotConstrainType));
            if (!Math::Approximately(directionInfluence, 0.0f)) {
                desiredSpin += Math::Dot(TargetForward(), transform.Right()) * directionInfluence;
            }
        }
        if (limitY) {
            desiredSpin = ConstrainAxis(desiredSpin, constrainY, true);
        }
    }
    desiredPosition.z =
        DesiredLocation(2, lockZLocAxis, zLocConstrainType, zGradient, zOffset, zFreedom, limitZ, constrainZ);
    if (lockFOV) {
        desiredFOV = CurrentFOV();
    } else {
        if (followed) {
            desiredFOV = Followed(originalFOV, FOVOffset, FOVGradient,
                                  static_cast<int>(CameraLocConstrainType::TargetIntoScreen));
        }
        if (limitFOV) {
            desiredFOV = ConstrainAxis(desiredFOV, constrainFOV, false);
        }
    }
}

float GameCamera::CurrentFOV() {
    Platform::Camera* own = Camera();
    if (!own) {
        return originalFOV;
    }
    return own->orthographic ? own->orthographicSize : own->fieldOfView;
}

void GameCamera::SetFOV(float value) {
    Platform::Camera* own = Camera();
    if (!own) {
        return;
    }
    if (own->orthographic) {
        own->orthographicSize = value;
    } else {
        own->SetFieldOfView(value);
    }
}

// Needs a target, which both callers make sure of first. The offset runs along the world axes and
// does not turn with the target.
Vector3 GameCamera::AimPoint() const {
    Platform::Transform* followed = Target();
    return followed->Position() + Vector3(targetXOffset, targetHeight, targetZOffset);
}

void GameCamera::_Update() {
    Platform::Transform* followed = Target();
    if (!followed) {
        return;
    }
    SetDesired();
    // With a frame of 0.02 seconds and a damp speed of 0.9, the camera covers 0.018 of the way
    // left. The cap at 1 makes a long frame land on the desired value and not go past it.
    float factor =
        dampSpeed > 0.0f ? std::min(1.0f, Platform::Runtime::Current().time.deltaTime * dampSpeed) : 1.0f;
    Platform::Transform& transform = GetTransform();
    if (!lockXLocAxis || !lockYLocAxis || !lockZLocAxis) {
        transform.SetPosition(Math::Lerp(transform.Position(), desiredPosition, factor));
    }
    if (!lockFOV) {
        SetFOV(Math::Lerp(CurrentFOV(), desiredFOV, factor));
    }
    Vector3 angles = transform.EulerAngles();
    float pitch = lockXRotAxis ? angles.x : Math::Lerp(Signed(angles.x), desiredPitch, factor);
    // Looking at the target sets the whole rotation, so neither the pitch worked out above nor the
    // pitch lock has an effect in this branch.
    if (!lockYRotAxis && yRotConstrainType == CameraRotConstrainType::LookAtTarget) {
        Vector3 direction = AimPoint() - transform.Position();
        if (!Math::Approximately(directionInfluence, 0.0f)) {
            direction += TargetForward() * directionInfluence;
        }
        TurnTowards(direction, factor);
    } else {
        float spin = angles.y;
        if (!lockYRotAxis) {
            // The spin reads back in 0..360, so the blend has to be sent the short way across 0.
            // From 10 to 350 the goal becomes -10; from 350 to 10 the start becomes -10. Either
            // way the camera turns 20 degrees, not 340.
            if (desiredSpin > spin + 180.0f) {
                desiredSpin -= 360.0f;
            } else if (desiredSpin < spin - 180.0f) {
                spin -= 360.0f;
            }
            spin = Math::Lerp(spin, desiredSpin, factor);
        }
        transform.SetEulerAngles({pitch, spin, angles.z});
    }
    UpdateFocalDistance();
}

void GameCamera::MoveCameraInstant() {
    if (targetIsPlayer) {
        Player* player = KickStarter::player();
        // SwitchTarget takes a new reference point, so it is called only when the player's
        // transform is not the target already.
        if (player && target.Get() != &player->GetTransform()) {
            SwitchTarget(&player->GetTransform());
        }
    }
    SetOriginalPosition();
    SetDesired();
    Platform::Transform& transform = GetTransform();
    if (!lockXLocAxis || !lockYLocAxis || !lockZLocAxis) {
        transform.SetPosition(desiredPosition);
    }
    Vector3 angles = transform.EulerAngles();
    float pitch = lockXRotAxis ? angles.x : desiredPitch;
    if (!lockYRotAxis && yRotConstrainType == CameraRotConstrainType::LookAtTarget) {
        if (Target()) {
            TurnTowards(AimPoint() - transform.Position(), 1.0f);
        }
    } else {
        float spin = lockYRotAxis ? angles.y : desiredSpin;
        transform.SetEulerAngles({pitch, spin, angles.z});
    }
    // The camera now stands and faces elsewhere, and the field of view follows a measure taken
    // relative to it, so that value is worked out again before it is applied.
    SetDesired();
    if (!lockFOV) {
        SetFOV(desiredFOV);
    }
    UpdateFocalDistance();
}

void GameCamera::TurnTowards(Vector3 direction, float factor) {
    // A target at the camera's own position gives no direction: the camera keeps its rotation.
    if (Math::Dot(direction, direction) <= 0.0f) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    Platform::Quaternion turned = Math::Slerp(transform.Rotation(), Math::LookRotation(direction), factor);
    if (!limitY) {
        transform.SetRotation(turned);
        return;
    }
    // A limited spin keeps the look's own pitch and roll.
    Vector3 euler = Math::EulerAngles(turned);
    transform.SetEulerAngles({euler.x, ConstrainAxis(euler.y, constrainY, true), euler.z});
}

void GameCamera::UpdateFocalDistance() {
    Platform::Transform* followed = Target();
    if (!focalPointIsTarget || !followed) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    // This is depth along the view, not straight distance: a target 4 ahead and 3 to the side
    // gives 4, not 5, and one behind the camera gives 0.
    focalDistance =
        std::max(0.0f, Math::Dot(followed->Position() - transform.Position(), transform.Forward()));
}

} // namespace Tovel
