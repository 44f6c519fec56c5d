/*
 * Keeps a camera on an orbit around a focal point above its target, described by a spin angle, a
 * pitch angle and a distance. Input, target movement and limits change the target angles; the
 * actual angles ease after them and place the camera. The late update runs these stages in a fixed
 * order, since later ones read what earlier ones wrote. A look-at object can blend over the orbit,
 * and an automatic move can take over both angles for a while. Events and the snapping methods set
 * the angles outright and clear the easing, so the next late update starts from a settled state.
 */
#include "world/cameras/game_camera_third_person.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/input/player_input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/main_camera.h"
#include "world/characters/player.h"

#include <cmath>
#include <optional>

namespace Tovel {

using Platform::Vector2;
using Platform::Vector3;
namespace Math = Platform::Math;

namespace {

float FrameTime() {
    return Platform::Runtime::Current().time.deltaTime;
}

/// Brings an angle into -180..180.
float Wrap180(float angle) {
    // The remainder keeps the sign of the angle, so one correction is enough: 270 becomes -90 and
    // -190 becomes 170.
    angle = std::fmod(angle, 360.0f);
    if (angle > 180.0f) {
        angle -= 360.0f;
    } else if (angle < -180.0f) {
        angle += 360.0f;
    }
    return angle;
}

// Rises from 0 to 1 but stays low for long: at 0.715 it has reached only 0.263. ClampAngles reads
// it as how far the pitch limits close in near a spin limit, so the corner bends gently at first
// and sharply at the end.
Platform::AnimationCurve DefaultEdgeCurve() {
    return Platform::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                     {0.2f, 0.003f, 0.0f, 0.0f},
                                     {0.715f, 0.263f, 1.0f, 1.0f},
                                     {0.9363f, 0.648f, 2.5f, 2.5f},
                                     {1.0f, 1.0f, 11.0f, 0.0f}});
}

} // namespace

void GameCameraThirdPerson::RegionInfluence::Describe(Platform::Type<RegionInfluence>& type) {
    FIELDS(type, heightOffset, distance);
}

void GameCameraThirdPerson::Describe(Platform::Type<GameCameraThirdPerson>& type) {
    FIELDS(type, spinAxis, pitchAxis, requireLockedCursor, allowCutsceneControl, allowConversationControl,
           intialDirectionAngles, initialDirection, initialOnSwitch, inputInfluence, maxInput, topRegion,
           midRegion, bottomRegion, normalDistance, fastDistanceFactor, distanceAcceleration,
           distanceInfluenceAcceleration, targetMovementInfluencesSpin, targetSpinAcceleration,
           targetSpinInfluence, targetSpinDelay, edgeCurvature, edgeCurve, targetMovementInfluencesPitch,
           targetPitchInfluence, targetPitchRestAngle, pitchAcceleration, minPitch, maxPitch, doLimitSpin,
           minSpin, maxSpin, spinLimitOffset, spinAcceleration, heightOffsetCurve, heightOffset,
           horizontalOffset, detectCollisions, collisionLayerMask, minimumDistance, wallSeparator,
           heightChangeInfluenceLimit, maxRaycastDistance, lookAtCurve, zoomLimit, zoomAxis, zoomSpeed,
           zoomMethod, inputSmoothing, focalPointIsTarget);
    METHODS(type, SnapToOwnCameraAngle, SetInitialDirection);
    // Its pose must be this frame's when the state handler's late step has the main camera copy it.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(GameCameraThirdPerson)

GameCameraThirdPerson::GameCameraThirdPerson()
    : edgeCurve(DefaultEdgeCurve()), heightOffsetCurve(Platform::AnimationCurve::Linear(-1, -1, 1, 1)),
      lookAtCurve(Platform::AnimationCurve::Linear(0, 0, 1, 1)) {}

void GameCameraThirdPerson::OnEnable() {
    _Camera::OnEnable();
    EventManager::OnSetPlayer->Subscribe(this, &GameCameraThirdPerson::OnSetPlayer);
    EventManager::OnSwitchCamera->Subscribe(this, &GameCameraThirdPerson::OnSwitchCamera);
    EventManager::OnOccupyPlayerStart->Subscribe(this, &GameCameraThirdPerson::OnOccupyPlayerStart);
}

// Mirrors OnEnable: an event subscribed there has to be unsubscribed here, or a disabled camera
// would go on reacting to it.
void GameCameraThirdPerson::OnDisable() {
    _Camera::OnDisable();
    EventManager::OnSetPlayer->Unsubscribe(this, &GameCameraThirdPerson::OnSetPlayer);
    EventManager::OnSwitchCamera->Unsubscribe(this, &GameCameraThirdPerson::OnSwitchCamera);
    EventManager::OnOccupyPlayerStart->Unsubscribe(this, &GameCameraThirdPerson::OnOccupyPlayerStart);
}

void GameCameraThirdPerson::OnFirstFrame() {
    _Camera::OnFirstFrame();
    // The field of view is recorded once, while the stored value is still 0. Zooming by button
    // changes the live value and later returns to this one.
    if (originalFOV == 0.0f) {
        if (Platform::Camera* own = Camera()) {
            // The sideways offset is applied as a position of the Camera's own object, which works
            // only if that object is not the orbiting one.
            if (&own->Owner() == &Owner() && horizontalOffset != 0.0f) {
                TovelDebug::LogWarning("The third-person camera '" + Owner().name +
                                           "' shares its object with its Camera component - the Camera "
                                           "should be a child of the third-person camera's object.",
                                       this);
            }
            originalFOV = own->fieldOfView;
        } else {
            TovelDebug::LogWarning("Camera '" + Owner().name + "' has no camera component!", this);
        }
    }
    // A player set before this camera began to listen raised its event unheard, so the handler is
    // called directly.
    if (Player* active = KickStarter::player()) {
        OnSetPlayer(active);
    }
}

// The target is switched before the initial direction is set, because that direction may be
// measured from the target. With a null player the old target stays, but the direction is still
// set anew.
void GameCameraThirdPerson::OnSetPlayer(Player* newPlayer) {
    player = newPlayer;
    if (targetIsPlayer && newPlayer) {
        SwitchTarget(&newPlayer->GetTransform());
    }
    SetInitialDirection();
}

void GameCameraThirdPerson::OnSwitchCamera(_Camera*, _Camera* toCamera, float) {
    if (toCamera == this && initialOnSwitch) {
        SetInitialDirection();
    }
}

// Snapping also renews the remembered target point, so a jump of the target to the start is not
// taken for fast movement.
void GameCameraThirdPerson::OnOccupyPlayerStart(Player*, PlayerStart*) {
    SnapAngle();
}

// The frame's length counted in steps of 0.02 seconds: a frame of 0.01 seconds gives 0.5, a frozen
// clock 0.
float GameCameraThirdPerson::DeltaTime() {
    return FrameTime() / 0.02f;
}

Vector3 GameCameraThirdPerson::TargetPoint() const {
    Platform::Transform* followed = Target();
    return followed ? followed->Position() : Vector3(0.0f);
}

// The first height follows the pitch region and changes with the view; the second is the fixed
// setting.
Vector3 GameCameraThirdPerson::FocalPosition() const {
    return TargetPoint() + Math::Up() * (pivotHeightOffset + heightOffset);
}

// Returns (minimum, maximum) turned by the offset: limits of -60 and 60 with an offset of 90
// become 30 and 150. The pair is not sorted, so callers that need an ordered range sort it
// themselves.
Vector2 GameCameraThirdPerson::OffsetSpinLimits() const {
    return {minSpin + spinLimitOffset, maxSpin + spinLimitOffset};
}

void GameCameraThirdPerson::OnLateUpdate() {
    lookAtInfluence = UpdateLookAtInfluence();
    MainCamera* mainCamera = KickStarter::mainCamera();
    Vector2 input{0.0f};
    // A camera that is not attached gets zero input but still follows its target, so its pose is
    // current when it is switched to. For the attached one the input fades as the look-at object
    // takes over.
    if (!mainCamera || mainCamera->attachedCamera() == this) {
        UpdateZoom();
        input = FrameInput() * (1.0f - lookAtInfluence);
    }
    // Writes the actual angles from the camera position of the previous frame; UpdateActualAngles
    // then leaves them alone while a look-at object is set.
    ApplyLookAtAngles();
    UpdateTargetVelocity();
    UpdateTargetInfluence(input);
    UpdateDistance();
    ApplyInput(input);
    // Comes after the input because it reads the new target pitch. The distance it eases is used
    // by UpdateDistance in the next frame.
    UpdateRegions(false);
    UpdateActualAngles();
    UpdatePosition();
    UpdateRotation();
}

// The sign of the transition time tells the direction: a positive time counts down while the
// look-at blends in, a negative one counts up while it blends out. With a total of 2 and 0.5 left,
// blending in evaluates the curve at 1 - 0.25 = 0.75, and blending out from -2 with -0.5 left
// evaluates it at 0.25.
float GameCameraThirdPerson::UpdateLookAtInfluence() {
    // With no blend under way the object is looked at fully, or not at all; nothing is divided by a blend
    // of no length.
    if (lookAtTransitionTotalTime == 0.0f) {
        return lookAtOverride ? 1.0f : 0.0f;
    }
    float influence = lookAtOverride ? 1.0f : 0.0f;
    if (lookAtTransitionTime > 0.0f) {
        lookAtTransitionTime = std::max(lookAtTransitionTime - FrameTime(), 0.0f);
        influence = lookAtCurve.Evaluate(1.0f - lookAtTransitionTime / lookAtTransitionTotalTime);
    } else if (lookAtTransitionTime < 0.0f) {
        lookAtTransitionTime = std::min(lookAtTransitionTime + FrameTime(), 0.0f);
        // The object is released only when the blend out has ended, since the angles and the
        // rotation need its position until then.
        if (lookAtTransitionTime == 0.0f) {
            lookAtOverride = nullptr;
        }
        influence = lookAtCurve.Evaluate(std::abs(lookAtTransitionTime / lookAtTransitionTotalTime));
    }
    // The clamping above ends exactly on 0, so the comparison is reliable. Clearing the total
    // sends later frames through the steady case at the top.
    if (lookAtTransitionTime == 0.0f) {
        lookAtTransitionTotalTime = 0.0f;
    }
    return influence;
}

bool GameCameraThirdPerson::InputAllowed() const {
    StateHandler* handler = KickStarter::stateHandler();
    if (!handler) {
        return false;
    }
    GameState state = handler->gameState();
    return state == GameState::Normal || (state == GameState::Cutscene && allowCutsceneControl) ||
           (state == GameState::DialogOptions && allowConversationControl);
}

// Gives the spin and pitch change of this frame. The early return leaves the last smoothed input
// untouched, so smoothing resumes from that value once input is allowed again.
Vector2 GameCameraThirdPerson::FrameInput() {
    PlayerInput* input = KickStarter::playerInput();
    if (!input || !InputAllowed() || (requireLockedCursor && !input->IsCursorLocked())) {
        return {0.0f, 0.0f};
    }
    Vector2 value{0.0f};
    if (isDragControlled) {
        // With a free cursor the drag is scaled down, a drag of 100 giving 0.2; a locked cursor
        // uses the free aim instead.
        if (input->GetDragState() == DragState::_Camera) {
            value = input->IsCursorLocked() ? input->InputGetFreeAim(true, 1.0f)
                                            : input->GetDragVector() / 500.0f;
        }
    } else {
        value = {input->InputGetAxis(spinAxis), input->InputGetAxis(pitchAxis)};
    }
    // The cap grows with the frame's length: a maximum of 10 lets 5 through in a frame of 0.01
    // seconds. This keeps the fastest turn per second the same at different frame rates.
    float steps = DeltaTime();
    value.x = Math::Clamp(value.x, -maxInput.x * steps, maxInput.x * steps);
    value.y = Math::Clamp(value.y, -maxInput.y * steps, maxInput.y * steps);
    if (inputSmoothing.x > 0.0f) {
        value.x = Math::Lerp(lastFrameInput.x, value.x, steps * inputSmoothing.x);
    }
    if (inputSmoothing.y > 0.0f) {
        value.y = Math::Lerp(lastFrameInput.y, value.y, steps * inputSmoothing.y);
    }
    // Stored before the influence is multiplied in, so the next frame smooths between values of
    // the same scale.
    lastFrameInput = value;
    return value * inputInfluence;
}

void GameCameraThirdPerson::UpdateZoom() {
    PlayerInput* input = KickStarter::playerInput();
    if (!input || zoomMethod == ZoomMethod::None) {
        return;
    }
    // Narrows the field of view while the button is held: an original 60 with a limit of 0.5 eases
    // to 30. When input is not allowed the button counts as released, and the view eases back.
    if (zoomMethod == ZoomMethod::ButtonControlsFOV) {
        Platform::Camera* own = Camera();
        if (!own) {
            return;
        }
        bool zooming = InputAllowed() && input->InputGetButton(zoomAxis);
        float wanted = zooming ? originalFOV * zoomLimit : originalFOV;
        own->fieldOfView = zoomLerp.Update(own->fieldOfView, wanted, zoomSpeed);
        return;
    }
    // Here zoom is a factor on the distance, from the limit up to 1 for the full distance. A
    // positive axis value brings the camera closer, and the factor is kept while input is not
    // allowed.
    if (InputAllowed()) {
        zoomAmount = Math::Clamp(zoomAmount - input->InputGetAxis(zoomAxis) * zoomSpeed * FrameTime(),
                                 zoomLimit, 1.0f);
    }
}

void GameCameraThirdPerson::ApplyLookAtAngles() {
    Platform::Transform* lookAt = lookAtOverride.Get();
    if (!lookAt) {
        return;
    }
    Vector3 direction = lookAt->Position() - GetTransform().Position();
    // At influence 0 this gives the orbit's target angles, at 1 the angles towards the object, and
    // in between a linear mix.
    float i = lookAtInfluence;
    actualSpinAngle = (1.0f - i) * targetSpinAngle + i * SpinOf(direction);
    actualPitchAngle = (1.0f - i) * targetPitchAngle + i * PitchOf(direction);
}

void GameCameraThirdPerson::UpdateTargetVelocity() {
    Platform::Transform* followed = Target();
    float frameTime = FrameTime();
    // A frozen clock would divide by zero below. Returning before the point is stored also keeps
    // the movement for the next running frame.
    if (!followed || frameTime <= 0.0f) {
        return;
    }
    Vector3 point = followed->Position();
    // The result is the speed in units per second times 0.0004: 0.06 units in 0.02 seconds, a
    // speed of 3, gives 0.0012. The constants in UpdateDistance and UpdateActualAngles are matched
    // to this scale, so changing it means changing them too.
    Vector3 raw = (point - lastTargetPoint) / DeltaTime() / 50.0f;
    lastTargetPoint = point;
    targetVelocity = targetVelocityLerp.Update(targetVelocity, raw, targetSpinAcceleration);
}

// Lets the target's movement steer the view when the player does not. Spin input restarts a delay,
// and the influence returns only after that delay has run out.
void GameCameraThirdPerson::UpdateTargetInfluence(Vector2 input) {
    StateHandler* handler = KickStarter::stateHandler();
    if (!handler || handler->IsInCutscene() || lookAtOverride) {
        return;
    }
    float frameTime = FrameTime();
    if (input.x != 0.0f) {
        targetSpinTimer = targetSpinDelay;
        return;
    }
    if (targetSpinTimer > 0.0f) {
        targetSpinTimer -= frameTime;
        return;
    }
    // Only the ground movement along the camera's right counts: a target running sideways turns
    // the view after it, one running straight away or closer does not. The frame time is a
    // divisor, so it must be above 0.
    if (targetMovementInfluencesSpin && frameTime > 0.0f) {
        Vector3 right = GetTransform().Right();
        targetSpinAngle += (right.x * targetVelocity.x + right.z * targetVelocity.z) * targetSpinInfluence *
                           20.0f / frameTime;
    }
    if (targetMovementInfluencesPitch) {
        targetPitchAngle =
            Math::Lerp(targetPitchAngle, targetPitchRestAngle, targetPitchInfluence * frameTime);
    }
}

void GameCameraThirdPerson::UpdateDistance() {
    // Compares the squared speed with a threshold: the velocity 0.0012 squared is 0.00000144,
    // which gives an influence of 0.6. Beyond the threshold the influence stays at 1.
    float wantedInfluence = Math::Clamp01(Math::Dot(targetVelocity, targetVelocity) / 0.0000024f);
    distanceInfluence =
        distanceInfluenceLerp.Update(distanceInfluence, wantedInfluence, distanceInfluenceAcceleration);
    float wanted = normalDistance * zoomAmount;
    // Mixes the zoomed distance with the one for fast movement, which ignores the zoom. With
    // distance 4, zoom 0.5, factor 1.5 and influence 0.6 this is 0.4 * 2 + 0.6 * 6 = 4.4.
    if (fastDistanceFactor > 0.0f) {
        wanted = (1.0f - distanceInfluence) * normalDistance * zoomAmount +
                 distanceInfluence * normalDistance * fastDistanceFactor;
    }
    // Eases from the distance in use, which UpdatePosition may have cut short at a wall, so the
    // camera glides back out once the way is clear.
    actualDistance = distanceLerp.Update(actualDistance, wanted, distanceAcceleration);
    if (focalPointIsTarget) {
        focalDistance = actualDistance;
    }
}

void GameCameraThirdPerson::ApplyInput(Vector2 input) {
    float spinInput = input.x;
    float pitchInput = input.y;
    if (doLimitSpin) {
        Vector2 limits = OffsetSpinLimits();
        float low = limits.x;
        float high = limits.y;
        // Turning back from the upper spin limit, the pitch input fades out, so that the rounded corner is
        // not pulled along. The ratio against the lower limit is negative where it applies, and so fades
        // nothing. A limit at 0 gives no ratio to measure by, and then nothing fades.
        std::optional<float> ratio;
        if (spinInput < 0.0f && high != 0.0f && targetSpinAngle / high > 0.9f) {
            ratio = targetSpinAngle / high;
        } else if (spinInput > 0.0f && low != 0.0f && targetSpinAngle / low < -0.9f) {
            ratio = targetSpinAngle / low;
        }
        if (ratio) {
            // At a ratio of 0.95 the weight is 10 * 0.95 - 9 = 0.5 and half of the pitch input is
            // left; at 1 nothing is left.
            pitchInput = Math::Lerp(pitchInput, 0.0f, 10.0f * *ratio - 9.0f);
        }
        // Sorted first, because the limits may be set in reverse order.
        targetSpinAngle = Math::Clamp(targetSpinAngle + spinInput, std::min(low, high), std::max(low, high));
    } else {
        targetSpinAngle += spinInput;
    }
    // How near the pitch stands to the limit it moves towards; a limit at 0 gives no ratio.
    float nearness = 0.0f;
    if (targetPitchAngle > 0.0f && maxPitch != 0.0f) {
        nearness = targetPitchAngle / maxPitch;
    } else if (targetPitchAngle <= 0.0f && minPitch != 0.0f) {
        nearness = -targetPitchAngle / minPitch;
    }
    // Pitch input is subtracted below, so negative input raises the pitch. With limits of -30 and
    // 60, a pitch of 57 gives a nearness of 0.95 and -28.5 gives -0.95, and in both cases a
    // negative product means moving towards the limit. The weight is then 0.5, which slows the
    // approach but not the way back.
    if (nearness * pitchInput < 0.0f && std::abs(nearness) > 0.9f) {
        pitchInput = Math::Lerp(pitchInput, 0.0f, (std::abs(nearness) - 0.9f) * 10.0f);
    }
    targetPitchAngle -= pitchInput;
    ClampAngles(targetSpinAngle, targetPitchAngle);
}

void GameCameraThirdPerson::UpdateRegions(bool instant) {
    float height = midRegion.heightOffset;
    float distance = midRegion.distance;
    if (!Math::Approximately(minPitch, maxPitch)) {
        // Maps the pitch to -1 at the minimum, 0 in the middle and 1 at the maximum. With limits
        // of -20 and 60 a pitch of 40 gives (20 / -80 + 0.5) * 2 = 0.5, which on a linear curve is
        // halfway from the middle region to the top one. Equal limits would divide by zero, so
        // then the middle region applies alone.
        float t = ((maxPitch - targetPitchAngle) / (minPitch - maxPitch) + 0.5f) * 2.0f;
        float k = heightOffsetCurve.Evaluate(t);
        const RegionInfluence& towards = k > 0.0f ? topRegion : bottomRegion;
        float weight = std::abs(k);
        height = Math::Lerp(midRegion.heightOffset, towards.heightOffset, weight);
        distance = Math::Lerp(midRegion.distance, towards.distance, weight);
    }
    // SnapAngle needs the values at once, as it copies the distance straight afterwards.
    if (instant) {
        pivotHeightOffset = height;
        normalDistance = distance;
        return;
    }
    float step = FrameTime() * 10.0f;
    pivotHeightOffset = Math::Lerp(pivotHeightOffset, height, step);
    normalDistance = Math::Lerp(normalDistance, distance, step);
}

// Chooses who steers: an automatic move comes first, then a look-at object, whose angles are
// already written, and otherwise the easing towards the target angles.
void GameCameraThirdPerson::UpdateActualAngles() {
    if (autoMoveSpeed > 0.0f) {
        // Moves the goal by whole turns until it lies within half a turn, so the camera takes the
        // shorter way. From 170 to a goal of -170 the goal becomes 190, a turn of 20 degrees
        // instead of 340.
        while (autoMoveTargetAngles.x - actualSpinAngle > 180.0f) {
            autoMoveTargetAngles.x -= 360.0f;
        }
        while (autoMoveTargetAngles.x - actualSpinAngle < -180.0f) {
            autoMoveTargetAngles.x += 360.0f;
        }
        // The target angles move along, so that when the move ends normal control goes on from
        // where the camera is.
        actualSpinAngle = targetSpinAngle =
            autoMoveSpinLerp.Update(actualSpinAngle, autoMoveTargetAngles.x, autoMoveSpeed);
        actualPitchAngle = targetPitchAngle =
            autoMovePitchLerp.Update(actualPitchAngle, autoMoveTargetAngles.y, autoMoveSpeed);
        if (Math::Approximately(actualSpinAngle, autoMoveTargetAngles.x) &&
            Math::Approximately(actualPitchAngle, autoMoveTargetAngles.y)) {
            // A speed of 0 marks the move as over. The normal easing is reset because it stood
            // idle during the move and still holds its earlier state.
            autoMoveSpeed = 0.0f;
            spinLerp.Reset();
            pitchLerp.Reset();
        }
        return;
    }
    if (lookAtOverride) {
        return;
    }
    float spin = spinAcceleration > 0.0f ? spinLerp.Update(actualSpinAngle, targetSpinAngle, spinAcceleration)
                                         : targetSpinAngle;
    if (doLimitSpin) {
        Vector2 limits = OffsetSpinLimits();
        spin = ConstrainAxis(spin, limits, false);
    }
    // Tilts the view with the target's climb or fall. Falling at 1 unit per second is a velocity
    // of -0.0004, which asks for 8 degrees more pitch and so a look further down, within the limit
    // that follows.
    heightChangeInfluence =
        Math::Lerp(heightChangeInfluence, targetVelocity.y * -20000.0f, FrameTime() * 5.0f);
    heightChangeInfluence =
        Math::Clamp(heightChangeInfluence, -heightChangeInfluenceLimit, heightChangeInfluenceLimit);
    float wantedPitch = targetPitchAngle + heightChangeInfluence;
    float pitch = pitchAcceleration > 0.0f
                      ? pitchLerp.Update(actualPitchAngle, wantedPitch, pitchAcceleration)
                      : wantedPitch;
    // The target angles were clamped before, but the height influence and the separate easing of
    // both axes can still lead outside the rounded corner.
    ClampAngles(spin, pitch);
    actualSpinAngle = spin;
    actualPitchAngle = pitch;
}

// Puts this object on the orbit and then, for a sideways offset, moves the child that carries the
// Camera. Distance is cut here only for this purpose; the angles are not changed.
void GameCameraThirdPerson::UpdatePosition() {
    Platform::Transform* followed = Target();
    if (!followed) {
        // Nothing to orbit: the camera stays where it is.
        return;
    }
    Platform::Quaternion rotation = Math::Euler(actualPitchAngle, actualSpinAngle, 0.0f);
    Vector3 focal = FocalPosition();
    Vector3 back = -Math::Rotate(rotation, Math::Forward());
    if (detectCollisions) {
        float limit = maxRaycastDistance;
        // Casts from the focal point outwards, so the first obstacle found is the one nearest to
        // the target. A hit at 3 with a separator of 0.2 allows 2.8, but never less than the
        // minimum distance.
        if (auto hit =
                Platform::Physics::SphereCast(focal, 0.2f, back, maxRaycastDistance, collisionLayerMask)) {
            limit = std::max(hit->distance - wallSeparator, minimumDistance);
        } else if (Player* followedPlayer = followed->GetComponent<Player>();
                   followedPlayer && targetIsPlayer) {
            followedPlayer->Show();
        }
        // This can only shorten the distance; growing again is left to the easing in
        // UpdateDistance. Without a hit the ray's length is still the upper bound.
        actualDistance = std::min(actualDistance, limit);
    }
    Platform::Transform& transform = GetTransform();
    transform.SetPosition(focal + back * actualDistance);
    if (horizontalOffset == 0.0f) {
        return;
    }
    Platform::Camera* own = Camera();
    if (!own || &own->Owner() == &Owner()) {
        // An engine camera on this very object would be moved off the orbit; the first frame warned of it.
        return;
    }
    Platform::Transform& cameraTransform = own->GetTransform();
    if (detectCollisions) {
        // The line from the focal point to the shifted place differs from the one already tested,
        // so it needs a cast of its own. On a hit the child is set on that line in front of the
        // obstacle.
        Vector3 side =
            transform.Position() + Math::Rotate(rotation, Math::Right()) * horizontalOffset - focal;
        float length = Math::Magnitude(side);
        if (length > 0.0f) {
            Vector3 direction = side / length;
            if (auto hit =
                    Platform::Physics::SphereCast(focal, 0.2f, direction, length, collisionLayerMask)) {
                cameraTransform.SetPosition(
                    focal + direction * std::max(hit->distance - wallSeparator, minimumDistance));
                return;
            }
        }
    }
    // With a free way the child returns to its plain sideways place, which also undoes a world
    // position set at an obstacle in an earlier frame.
    cameraTransform.SetLocalPosition({horizontalOffset, 0.0f, 0.0f});
}

void GameCameraThirdPerson::UpdateRotation() {
    Platform::Transform* followed = Target();
    Platform::Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    Vector3 focal = FocalPosition();
    Vector3 forward = transform.Forward();
    // A negative distance puts the camera ahead of the focal point. Looking away from that point
    // then keeps the same viewing direction as the orbit.
    if (normalDistance < 0.0f) {
        forward = position - focal;
    } else if (followed) {
        forward = focal - position;
    } else {
        return;
    }
    if (Platform::Transform* lookAt = lookAtOverride.Get()) {
        Vector3 towards = Math::Normalize(lookAt->Position() - position);
        // Both directions are brought to length 1 first; otherwise the distance to the focal point
        // would shift the weights.
        forward = towards * lookAtInfluence + Math::Normalize(forward) * (1.0f - lookAtInfluence);
    }
    // Standing on the focal point leaves no way to look; the rotation stays.
    if (Math::Dot(forward, forward) > 0.0f) {
        transform.SetRotation(Math::LookRotation(forward));
    }
}

// Changes both angles in place. The pitch is clamped first; near a spin limit the allowed pitch
// range then narrows, which rounds the corners of the permitted area. It serves the target angles
// and the actual ones alike.
void GameCameraThirdPerson::ClampAngles(float& spin, float& pitch) const {
    pitch = Math::Clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
    if (!doLimitSpin || edgeCurvature <= 0.0f) {
        return;
    }
    Vector2 limits = OffsetSpinLimits();
    float low = limits.x;
    float high = limits.y;
    float centre = (low + high) * 0.5f;
    // The curvature sets how far the zones reach inwards: limits of -60 and 60 with a curvature of
    // 0.5 start them at -30 and 30. Between the zones only the plain pitch clamp applies.
    float lowZone = Math::Lerp(low, centre, edgeCurvature);
    float highZone = Math::Lerp(high, centre, edgeCurvature);
    bool upper = spin > highZone;
    if (!upper && spin >= lowZone) {
        return;
    }
    float start = upper ? highZone : lowZone;
    float limit = upper ? high : low;
    // A zone of no width has no corner to round.
    if (Math::Approximately(start, limit)) {
        return;
    }
    // The curve is read at 0 where the zone starts and at 1 on the limit; a spin of 45 between 30
    // and 60 reads it at 0.5. If it returned 0.25, pitch limits of -20 and 60 would close in to
    // -10 and 50.
    float k = edgeCurve.Evaluate((start - spin) / (start - limit));
    float middle = (minPitch + maxPitch) * 0.5f;
    float lowest = Math::Lerp(minPitch, middle, k);
    float highest = Math::Lerp(maxPitch, middle, k);
    float moved = 0.0f;
    if (pitch < lowest) {
        moved = lowest - pitch;
        pitch = lowest;
    } else if (pitch > highest) {
        moved = pitch - highest;
        pitch = highest;
    }
    // The spin goes back by as much as the pitch was corrected: a pitch of 55 cut to 50 takes 5
    // degrees off the spin at the upper side, so the view slides along the rounding.
    spin += upper ? -moved : moved;
}

// The heading of a direction around the up axis, 0 along positive z and 90 along positive x,
// fitted to the spin limits if there are any.
float GameCameraThirdPerson::SpinOf(Vector3 direction) const {
    float spin = Wrap180(std::atan2(direction.x, direction.z) * Math::Rad2Deg);
    if (!doLimitSpin) {
        return spin;
    }
    Vector2 limits = OffsetSpinLimits();
    float low = std::min(limits.x, limits.y);
    float high = std::max(limits.x, limits.y);
    // Limits may lie beyond half a turn. With limits of 150 and 210 a heading of -170 is found
    // again as 190 and kept, where clamping it directly would give 150.
    for (float turned : {spin - 360.0f, spin + 360.0f}) {
        if (turned > low && turned < high) {
            return turned;
        }
    }
    return Math::Clamp(spin, low, high);
}

float GameCameraThirdPerson::PitchOf(Vector3 direction) const {
    // Below the horizon is positive, as the orbit's own pitch is, so that turning to look along a direction
    // points the camera along it.
    float length = Math::Magnitude(direction);
    // The inner clamp guards against rounding that takes the ratio past 1, where the arcsine has
    // no value. The direction (0, -1, 1) gives 45 degrees, and one of no length gives 0.
    float pitch =
        length > 0.0f ? std::asin(Math::Clamp(-direction.y / length, -1.0f, 1.0f)) * Math::Rad2Deg : 0.0f;
    return Math::Clamp(pitch, std::min(minPitch, maxPitch), std::max(minPitch, maxPitch));
}

Vector2 GameCameraThirdPerson::GenerateTargetAngles(const Platform::Transform& transform) const {
    Vector3 forward = transform.Forward();
    return {SpinOf(forward), PitchOf(forward)};
}

void GameCameraThirdPerson::StopAutoMove() {
    autoMoveSpeed = 0.0f;
}

// Ends all easing at the present target angles, so callers set those first. It does not move the
// camera itself; the next late update does.
void GameCameraThirdPerson::SnapAngle() {
    StopAutoMove();
    actualSpinAngle = targetSpinAngle;
    actualPitchAngle = targetPitchAngle;
    spinLerp.Reset();
    pitchLerp.Reset();
    // Must come before the distance is copied below, because it sets the normal distance for the
    // new pitch.
    UpdateRegions(true);
    distanceInfluence = 0.0f;
    actualDistance = normalDistance;
    // Together with the renewed target point this keeps a sudden jump of the target from turning
    // the view or stretching the distance.
    targetVelocity = Vector3(0.0f);
    if (Platform::Transform* followed = Target()) {
        lastTargetPoint = followed->Position();
    }
    heightChangeInfluence = 0.0f;
}

void GameCameraThirdPerson::SetLookAtOverride(Platform::Transform* lookAt, float transitionTime) {
    if (!lookAt) {
        TovelDebug::LogWarning("No LookAt transform set!", this);
        return;
    }
    // Setting the same object again is ignored, so repeated calls do not restart a running blend.
    if (lookAtOverride.Get() == lookAt) {
        return;
    }
    lookAtOverride = lookAt;
    lookAtInfluence = 0.0f;
    // A time of 0 leaves no blend to run, and the next update gives the object full influence.
    lookAtTransitionTime = transitionTime > 0.0f ? transitionTime : 0.0f;
    lookAtTransitionTotalTime = lookAtTransitionTime;
}

void GameCameraThirdPerson::ClearLookAtOverride(float transitionTime) {
    if (!lookAtOverride) {
        return;
    }
    lookAtInfluence = 0.0f;
    // The orbit takes over the angles the look-at has reached, so the view does not swing back to
    // where it was before.
    targetSpinAngle = actualSpinAngle;
    targetPitchAngle = actualPitchAngle;
    if (transitionTime > 0.0f) {
        // Both times are negative, so their ratio stays positive while the time counts up to 0.
        // The object itself is kept until then.
        lookAtTransitionTime = -transitionTime;
        lookAtTransitionTotalTime = -transitionTime;
        return;
    }
    lookAtOverride = nullptr;
    lookAtTransitionTime = 0.0f;
    lookAtTransitionTotalTime = 0.0f;
    // The rotation is renewed at once, so that it no longer points at the released object.
    UpdateRotation();
}

void GameCameraThirdPerson::SnapBehindTarget(float newDistance) {
    // Without a target there is no behind to snap to; the spin stays.
    if (Target()) {
        targetSpinAngle = SpinOf(TargetForward());
    }
    targetPitchAngle = 0.0f;
    SnapAngle();
    // The given distance can only bring the camera closer, and the late updates then ease it back
    // out. A value of 0 leaves the distance as it is.
    if (newDistance > 0.0f && newDistance < actualDistance) {
        actualDistance = newDistance;
    }
}

void GameCameraThirdPerson::SnapToCurrentCameraSpin(float newPitchAngle) {
    // Has to come first: releasing a look-at object overwrites the target angles, and would undo
    // the spin set below.
    ClearLookAtOverride(0.0f);
    if (Platform::Transform* mainTransform = KickStarter::CameraMainTransform()) {
        targetSpinAngle = SpinOf(mainTransform->Forward());
    }
    targetPitchAngle = newPitchAngle;
    SnapAngle();
}

void GameCameraThirdPerson::SnapToCurrentCamera(bool fromRelativePosition) {
    ClearLookAtOverride(0.0f);
    Platform::Transform* mainTransform = KickStarter::CameraMainTransform();
    if (!mainTransform) {
        return;
    }
    if (!fromRelativePosition) {
        targetSpinAngle = SpinOf(mainTransform->Forward());
    } else if (Target()) {
        // Only a target gives a position to be relative to.
        targetSpinAngle = SpinOf(FocalPosition() - mainTransform->Position());
    }
    targetPitchAngle = PitchOf(mainTransform->Forward());
    SnapAngle();
}

void GameCameraThirdPerson::SnapToOwnCameraAngle() {
    ClearLookAtOverride(0.0f);
    Platform::Transform& own = CameraTransform();
    targetSpinAngle = SpinOf(own.Forward());
    targetPitchAngle = PitchOf(own.Forward());
    SnapAngle();
}

// Sets target and actual angles together after clamping them. The easing, the region and the
// distance stay as they were, so a caller that wants those settled too calls SnapAngle afterwards.
void GameCameraThirdPerson::SnapToRotation(float newSpinAngle, float newPitchAngle,
                                           bool spinIsRelativeToTarget) {
    ClearLookAtOverride(0.0f);
    if (spinIsRelativeToTarget && Target()) {
        newSpinAngle += SpinOf(TargetForward());
    }
    ClampAngles(newSpinAngle, newPitchAngle);
    actualSpinAngle = targetSpinAngle = newSpinAngle;
    actualPitchAngle = targetPitchAngle = newPitchAngle;
    StopAutoMove();
}

void GameCameraThirdPerson::SnapToDirection(Vector3 forward, Vector3) {
    SnapToRotation(SpinOf(forward), PitchOf(forward), false);
    SnapAngle();
}

void GameCameraThirdPerson::SetInitialDirection() {
    switch (initialDirection) {
    case InitialDirection::BehindTarget:
        SnapBehindTarget(0.0f);
        break;
    case InitialDirection::PreviousCameraSpin:
        SnapToCurrentCameraSpin(0.0f);
        break;
    case InitialDirection::PreviousCameraDirection:
        SnapToCurrentCamera(false);
        break;
    case InitialDirection::PreviousCameraRelativePosition:
        SnapToCurrentCamera(true);
        break;
    case InitialDirection::SetAngles:
        SnapToRotation(intialDirectionAngles.x, intialDirectionAngles.y, false);
        SnapAngle();
        break;
    // Even without a chosen direction the easing is settled, at the target angles the camera
    // already has.
    case InitialDirection::None:
        SnapAngle();
        break;
    }
}

// Only stores the goal; UpdateActualAngles carries out the move for as long as the speed is above
// 0.
void GameCameraThirdPerson::BeginAutoMove(float speed, Vector2 targetAngles, bool relativeToTarget) {
    if (relativeToTarget && Target()) {
        targetAngles.x += SpinOf(TargetForward());
    }
    autoMoveSpeed = speed;
    autoMoveTargetAngles = targetAngles;
    autoMoveSpinLerp.Reset();
    autoMovePitchLerp.Reset();
    // Without a speed the move would never run, so the angles are set directly. The target's
    // heading is already added above and must not be added again.
    if (speed <= 0.0f) {
        SnapToRotation(targetAngles.x, targetAngles.y, false);
    }
}

} // namespace Tovel
