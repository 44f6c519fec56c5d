// Head turning, hand reaches and holding objects.

#include "world/characters/char.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/level_data.h"
#include "world/characters/anim_engine.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

namespace {

constexpr float degreesPerRadian = 57.29578f;

bool SameAngles(Platform::Vector2 a, Platform::Vector2 b) {
    return Platform::Math::Approximately(a.x, b.x) && Platform::Math::Approximately(a.y, b.y);
}

/// Degrees between two vectors; 0 when either is zero.
float UnsignedAngle(Platform::Vector3 a, Platform::Vector3 b) {
    return Platform::Math::Angle(a, b);
}

} // namespace

// A hotspot never takes the head from a manual target. An instant turn works out the target angles
// first and then snaps to them; otherwise the head eases there over later updates.
void Char::SetHeadTurnTarget(Platform::Transform* target, Platform::Vector3 offset, bool isInstant,
                             HeadFacing facing) {
    if (facing == HeadFacing::Hotspot && headFacing == HeadFacing::Manual) {
        return;
    }
    // Compared before the fields below are overwritten, so that repeating the same target and
    // offset raises no event unless the turn is instant.
    bool changed = target != headTurnTarget.Get() || !Platform::Math::Equal(offset, headTurnTargetOffset) ||
                   headFacing == HeadFacing::None;
    headTurnTarget = target;
    headTurnTargetOffset = offset;
    headFacing = facing;
    if (isInstant) {
        CalculateHeadTurn();
        SnapHeadMovement();
    }
    if (changed || isInstant) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnSetHeadTurnTarget(this, target, offset, isInstant);
        }
    }
}

// Only the facing is reset; headTurnTarget keeps its value. Without isInstant, later
// CalculateHeadTurn calls ease the angles and the weight down to zero, and OnAnimatorIK can go on
// looking along the eased angles while the weight fades.
void Char::ClearHeadTurnTarget(bool isInstant) {
    headFacing = HeadFacing::None;
    if (isInstant) {
        targetHeadAngles = Platform::Vector2(0.0f);
        actualHeadAngles = Platform::Vector2(0.0f);
        // One pass at full weight, so that the engine is handed the zero angles.
        headTurnWeight = 1.0f;
        AnimateHeadTurn();
        headTurnWeight = 0.0f;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnClearHeadTurnTarget(this, isInstant);
    }
}

// Clears only a turn of the given kind, so that ending a hotspot's turn leaves a manual one alone.
void Char::ClearHeadTurnTarget(bool isInstant, HeadFacing facing) {
    if (headFacing == facing) {
        ClearHeadTurnTarget(isInstant);
    }
}

// AnimateHeadTurn hands over the actual angles before it eases them, so they have to be copied
// first for the engine to get the final pose in this call.
void Char::SnapHeadMovement() {
    actualHeadAngles = targetHeadAngles;
    headTurnWeight = 1.0f;
    AnimateHeadTurn();
}

// Gives the world origin when there is no target, so a caller that needs to tell the two apart
// must check for a target itself.
Platform::Vector3 Char::GetHeadTurnTarget() const {
    if (headFacing != HeadFacing::None && headTurnTarget) {
        return headTurnTarget->Position() + headTurnTargetOffset;
    }
    return Platform::Vector3(0.0f);
}

bool Char::IsMovingHead() const {
    return !SameAngles(actualHeadAngles, targetHeadAngles);
}

Platform::Vector3 Char::HeadPivot() const {
    if (neckBone) {
        return neckBone->Position();
    }
    // Without a neck bone the head sits at four fifths of the body's capsule, when there is one.
    Platform::Vector3 position = GetTransform().Position();
    const auto* capsule = GetComponent<Platform::CapsuleCollider>();
    if (capsule) {
        // A capsule of height 2 at scale 1 puts the pivot 1.6 above the character's position.
        position.y += 0.8f * capsule->height * GetTransform().LocalScale().y;
    }
    return position;
}

// Sets the target angles and eases the weight; AnimateHeadTurn then moves the actual angles
// towards them. With IK the angles are in degrees, otherwise they are scaled for the engine's
// TurnHead.
void Char::CalculateHeadTurn() {
    if (headFacing == HeadFacing::None || !headTurnTarget) {
        targetHeadAngles =
            targetHeadAnglesLerp.Update(targetHeadAngles, Platform::Vector2(0.0f), headTurnSpeed);
        headTurnWeight = headTurnWeightLerp.Update(headTurnWeight, 0.0f, headTurnSpeed);
        return;
    }
    headTurnWeight = headTurnWeightLerp.Update(headTurnWeight, 1.0f, headTurnSpeed);
    Platform::Vector3 self = GetTransform().Position();
    Platform::Vector3 target = headTurnTarget->Position();
    Platform::Vector3 offset = headTurnTargetOffset;
    // Characters face in the horizontal plane, so a 2D scene's vertical axis stands in for depth.
    Platform::Vector3 flat =
        SceneSettings::IsEngine2D()
            ? Platform::Vector3(target.x - self.x + offset.x, 0.0f, target.y - self.y + offset.z)
            : Platform::Vector3(target.x + offset.x - self.x, 0.0f, target.z + offset.z - self.z);
    Platform::Vector3 forward = TransformForward();
    bool spriteBased = animEngine && animEngine->isSpriteBased;
    float yaw = std::min(UnsignedAngle(forward, flat), spriteBased ? 100.0f : 70.0f);
    // UnsignedAngle has no side, so the cross product supplies it: facing +z, a target towards +x
    // gives a positive yaw and one towards -x a negative yaw.
    if (Platform::Math::Cross(forward, flat).y < 0.0f) {
        yaw = -yaw;
    }
    Platform::Vector3 toTarget = target + offset - HeadPivot();
    // The angle between the line from the head and its flat direction is the rise or fall, up to
    // 50 degrees. A target 2 ahead and 2 above the pivot gives 45. If the target is straight above
    // or below, flat is zero and so are both angles.
    float pitch = std::min(UnsignedAngle(toTarget, flat), 50.0f);
    if (toTarget.y < 0.0f) {
        pitch = -pitch;
    }
    if (ikHeadTurning) {
        targetHeadAngles = Platform::Vector2(yaw, pitch);
        return;
    }
    // The pitch fades out as the target moves behind the character.
    float facingFactor = 0.5f * Platform::Math::Dot(forward, Platform::Math::Normalize(flat)) + 0.5f;
    // For a target directly to the side at a pitch of 30, yaw is held to 70 and becomes about
    // 1.17; the facing factor is 0.5, so pitch becomes 0.5. A sprite-based character's yaw can
    // reach 100 / 60, about 1.67.
    targetHeadAngles = Platform::Vector2(yaw / 60.0f, pitch * facingFactor / 30.0f);
}

void Char::AnimateHeadTurn() {
    if (!ikHeadTurning && animEngine) {
        animEngine->TurnHead(actualHeadAngles.x, actualHeadAngles.y);
    }
    StateHandler* handler = KickStarter::stateHandler();
    bool inGameplay = handler && handler->IsInGameplay();
    // During gameplay a head whose weight has run down to zero moves more slowly: a headTurnSpeed
    // of 4 becomes 3 here, and 5 in other cases.
    float factor = (headTurnWeight <= 0.0f && inGameplay) ? 0.75f : 1.25f;
    actualHeadAngles =
        actualHeadAnglesLerp.Update(actualHeadAngles, targetHeadAngles, headTurnSpeed * factor);
}

// The override has its own target, offset and weight, so the ordinary head turn underneath is kept
// and takes over again on release. It can be called repeatedly to update offset and weight: the
// event and the warning come only when the override starts or its target changes. A null target
// releases it.
void Char::SetTimelineHeadTurnOverride(Platform::Transform* target, Platform::Vector3 offset, float weight) {
    if (!target) {
        ReleaseTimelineHeadTurnOverride();
        return;
    }
    bool changed = !timelineHeadTurnOverride || target != timelineHeadTurnTarget.Get();
    timelineHeadTurnTarget = target;
    timelineHeadTurnTargetOffset = offset;
    timelineHeadTurnWeight = weight;
    timelineHeadTurnOverride = true;
    if (changed) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnSetHeadTurnTarget(this, target, offset, true);
        }
        if (!animEngine || !animEngine->IKEnabled()) {
            TovelDebug::LogWarning(
                "Character " + GetName() +
                    " will not be able to respond to the head-turning Timeline track because "
                    "they do not have IK head-turning enabled.",
                this);
        }
    }
}

void Char::ReleaseTimelineHeadTurnOverride() {
    // Makes repeated releases harmless: the clear event is raised only when an override was in
    // force.
    if (!timelineHeadTurnOverride) {
        return;
    }
    timelineHeadTurnOverride = false;
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnClearHeadTurnTarget(this, true);
    }
}

// Builds a look-at point just ahead of the head from the eased angles instead of using the
// target's position, so the gaze follows the gradual turn. The clamp is needed because asin gives
// NaN outside -1 to 1.
Platform::Vector3 Char::IKHeadPosition() const {
    Platform::Vector3 base = HeadPivot();
    Platform::Vector3 direction = Platform::Math::Rotate(
        Platform::Math::AngleAxis(actualHeadAngles.x, GetTransform().Up()), TransformForward());
    return base + direction +
           GetTransform().Up() * std::asin(std::clamp(actualHeadAngles.y / degreesPerRadian, -1.0f, 1.0f));
}

void Char::OnAnimatorIK(int layer) {
    (void)layer;
    Platform::Animator* animator = GetAnimator();
    if (!animEngine || !animEngine->IKEnabled() || !animator) {
        return;
    }
    // The Timeline override wins over the ordinary turn. Its offset is in the target's own space
    // and turns with it, whereas CalculateHeadTurn adds its offset along the world axes.
    if (timelineHeadTurnOverride && timelineHeadTurnTarget) {
        animator->SetLookAtPosition(timelineHeadTurnTarget->Position() +
                                    timelineHeadTurnTarget->TransformVector(timelineHeadTurnTargetOffset));
        animator->SetLookAtWeight(timelineHeadTurnWeight);
    } else if (ikHeadTurning) {
        if (headTurnWeight > 0.0f && headTurnTarget) {
            animator->SetLookAtPosition(IKHeadPosition());
        }
        // Set even at zero weight, so that a finished fade reaches the animator and the head is
        // let go.
        animator->SetLookAtWeight(headTurnWeight);
    }
    // The hands are handled whichever head branch ran, but only when the engine has IK enabled.
    leftHandIKController.OnAnimatorIK(*animator, Platform::IKGoal::LeftHand);
    rightHandIKController.OnAnimatorIK(*animator, Platform::IKGoal::RightHand);
}

bool Char::HoldObject(Platform::SceneObject* object, Hand hand) {
    if (!object) {
        return false;
    }
    Platform::Ref<Platform::Transform>& bone = hand == Hand::Left ? leftHandBone : rightHandBone;
    (hand == Hand::Left ? leftHandHeldObject : rightHandHeldObject) = object;
    if (!bone) {
        TovelDebug::Log("Character " + GetName() + " cannot hold object " + object->name +
                            " - no hand bone found.",
                        this);
        return false;
    }
    // Parenting comes first because the local position is relative to the parent; zeroing it then
    // puts the object exactly on the hand bone.
    object->SetParent(&bone->Owner(), true);
    object->GetTransform().SetLocalPosition(Platform::Vector3(0.0f));
    return true;
}

} // namespace Tovel
