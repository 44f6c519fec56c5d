/*
 * Moves a hand towards targets by feeding weights and poses to the animator's IK pass.
 * IKLimbController keeps at most two IKCommands, an old one letting go and a new one reaching.
 * Update advances their timers and weights, and OnAnimatorIK then applies them to the goal, so
 * both have to be called for a reach to progress and show. The isControlling flag outlives an
 * instant clear, so that one more IK pass can release the goal. Saving covers just the newest
 * active reach, and loading restores it as complete.
 */
#include "world/characters/ik_limb_controller.h"

#include "core/tovel_debug.h"
#include "platform/animation/animator.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"

#include <algorithm>

namespace Tovel {

IKCommand::IKCommand(Platform::Transform* target, const Platform::AnimationCurve& curve, bool onInstantly)
    : targetTransform(target), transitionDuration(GetCurveDuration(curve)), transitionCurve(curve) {
    // An instant reach starts at the end of its time with full weight, so it shows even before the
    // first Update. Otherwise both start at 0.
    if (onInstantly) {
        transitionTime = transitionDuration;
        actualWeight = 1.0f;
    }
}

float IKCommand::GetCurveDuration(const Platform::AnimationCurve& curve) {
    // Only the last key counts: keys at 0.5 and 2 make a duration of 2. The floor of 0 covers
    // curves whose keys all have negative times.
    return curve.Length() == 0 ? 0.0f : std::max(0.0f, curve.EndTime());
}

float IKCommand::ProportionAlong() const {
    // A reach that takes no time is complete the moment it begins.
    if (transitionDuration <= 0.0f) {
        return 1.0f;
    }
    return transitionTime / transitionDuration;
}

void IKCommand::UpdateWeight() {
    // With no duration there is nothing to divide by, so the weight jumps straight to 1 or 0 with
    // isActive.
    if (transitionDuration <= 0.0f) {
        actualWeight = isActive ? 1.0f : 0.0f;
        return;
    }
    actualWeight = std::clamp(transitionCurve.Evaluate(transitionTime / transitionDuration), 0.0f, 1.0f);
}

// Time runs forwards while the command is active and backwards after Deactivate, so letting go
// retraces the reach. The clamp absorbs the last step's overshoot: with a duration of 0.5, time
// 0.45 plus a frame of 0.1 ends at 0.5.
void IKCommand::Update(float deltaTime) {
    if (isActive && transitionTime < transitionDuration) {
        transitionTime += deltaTime;
    } else if (!isActive && transitionTime > 0.0f) {
        transitionTime -= deltaTime;
    }
    transitionTime = std::clamp(transitionTime, 0.0f, transitionDuration);
    UpdateWeight();
}

void IKCommand::Deactivate(const Platform::AnimationCurve* curve) {
    if (curve) {
        float newDuration = GetCurveDuration(*curve);
        // Time is rescaled to keep the same proportion, so the weight does not jump when the
        // duration changes: 1 second into 2, with a new duration of 0.5, becomes 0.25, still half
        // way. This must happen before transitionDuration is overwritten.
        transitionTime = transitionDuration > 0.0f ? newDuration / transitionDuration * transitionTime : 0.0f;
        transitionDuration = newDuration;
    }
    isActive = false;
    UpdateWeight();
}

bool IKCommand::HasTarget(const Platform::Transform* target) const {
    // The null check keeps a command whose target is gone from matching a null argument.
    return target && targetTransform.Get() == target;
}

Platform::Vector3 IKCommand::Position() const {
    return targetTransform ? targetTransform->Position() : Platform::Vector3(0.0f);
}

Platform::Quaternion IKCommand::Rotation() const {
    return targetTransform ? targetTransform->Rotation() : Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

void IKCommand::OnAnimatorIK(Platform::Animator& animator, Platform::IKGoal goal,
                             const IKCommand* otherCommand) const {
    // A target destroyed mid-reach leaves the goal where it was.
    if (!targetTransform || (otherCommand && !otherCommand->targetTransform)) {
        return;
    }
    if (!otherCommand) {
        animator.SetIKPositionWeight(goal, actualWeight);
        animator.SetIKRotationWeight(goal, actualWeight);
        animator.SetIKPosition(goal, Position());
        animator.SetIKRotation(goal, Rotation());
        return;
    }
    // The falling and rising weights are added so the hand stays raised during the handover. With
    // straight curves from 0 to 1 over one second, a quarter of the way in, 0.75 + 0.25 gives 1
    // and the pose is a quarter of the way to the new target. The pose follows elapsed time, not
    // the curve.
    float weight = otherCommand->actualWeight + actualWeight;
    float along = std::clamp(ProportionAlong(), 0.0f, 1.0f);
    animator.SetIKPositionWeight(goal, weight);
    animator.SetIKRotationWeight(goal, weight);
    animator.SetIKPosition(goal, Platform::Math::Lerp(otherCommand->Position(), Position(), along));
    animator.SetIKRotation(goal, Platform::Math::Slerp(otherCommand->Rotation(), Rotation(), along));
}

std::string IKCommand::CurveToString(const Platform::AnimationCurve& curve) {
    std::vector<std::string> keys;
    for (const Platform::Keyframe& key : curve.Keys()) {
        // Always with "." whatever the device's locale: "," already separates time from value.
        keys.push_back(Platform::Text::FormatFloat(key.time) + "," + Platform::Text::FormatFloat(key.value));
    }
    return Platform::Text::Join(keys, "#");
}

// Bad pieces are skipped one at a time rather than failing the whole string: "0,0#x#1,1" still
// yields two keys.
std::optional<Platform::AnimationCurve> IKCommand::StringToCurve(const std::string& data) {
    Platform::AnimationCurve curve;
    for (const std::string& piece : Platform::Text::Split(data, '#')) {
        std::vector<std::string> parts = Platform::Text::Split(piece, ',');
        if (parts.size() != 2) {
            continue;
        }
        std::optional<float> time = Platform::Text::ParseFloat(parts[0]);
        std::optional<float> value = Platform::Text::ParseFloat(parts[1]);
        if (time && value) {
            curve.AddKey(*time, *value);
        }
    }
    if (curve.Length() == 0) {
        return std::nullopt;
    }
    return curve;
}

std::string IKCommand::GetSaveData() const {
    // An id of 0 stands for no usable target, either gone or lacking a ConstantID. LoadData
    // refuses it, so such a reach is not restored.
    int id = 0;
    if (targetTransform) {
        const ConstantID* constantID = targetTransform->Owner().GetComponent<ConstantID>();
        id = constantID ? constantID->constantID : 0;
        if (id == 0) {
            TovelDebug::LogWarning("Cannot save IK target " + targetTransform->Owner().name +
                                   " because it has no Constant ID component.");
        }
    }
    return std::to_string(id) + ":" + CurveToString(transitionCurve);
}

// The target is looked up by id, so it must already exist when this runs. Progress is not part of
// the string, which is why the command is built as instant.
std::optional<IKCommand> IKCommand::LoadData(const std::string& data) {
    std::vector<std::string> parts = Platform::Text::Split(data, ':');
    if (parts.size() != 2) {
        return std::nullopt;
    }
    std::optional<int> id = Platform::Text::ParseInt(parts[0]);
    if (!id || *id == 0) {
        return std::nullopt;
    }
    ConstantID* target = ConstantID::GetComponent(*id);
    if (!target) {
        TovelDebug::LogWarning("Could not find IK target with Constant ID = " + std::to_string(*id));
        return std::nullopt;
    }
    std::optional<Platform::AnimationCurve> curve = StringToCurve(parts[1]);
    if (!curve) {
        return std::nullopt;
    }
    return IKCommand(&target->GetTransform(), *curve, true);
}

void IKLimbController::Update(float deltaTime) {
    if (!isControlling) {
        return;
    }
    for (IKCommand& command : ikCommands) {
        command.Update(deltaTime);
    }
}

void IKLimbController::OnAnimatorIK(Platform::Animator& animator, Platform::IKGoal goal) {
    if (!isControlling) {
        return;
    }
    // Reached after an instant Clear: the position weight is dropped to 0 once, then control ends
    // and later passes return early.
    if (ikCommands.empty()) {
        animator.SetIKPositionWeight(goal, 0.0f);
        isControlling = false;
        return;
    }
    if (ikCommands.size() == 1) {
        ikCommands.front().OnAnimatorIK(animator, goal, nullptr);
        return;
    }
    // A predecessor that has fully let go is removed and this pass ends there. From the next pass
    // the remaining command drives the goal alone.
    if (ikCommands.front().IsReadyToDestroy()) {
        ikCommands.erase(ikCommands.begin());
        return;
    }
    ikCommands[1].OnAnimatorIK(animator, goal, &ikCommands.front());
}

void IKLimbController::AddTarget(Platform::Transform* target, const Platform::AnimationCurve* curve,
                                 bool isInstant) {
    if (!target || !curve) {
        return;
    }
    // Only the newest command is kept as a possible start for the blend, so the list never grows
    // past two.
    while (ikCommands.size() > 1) {
        ikCommands.erase(ikCommands.begin());
    }
    if (ikCommands.size() == 1) {
        IKCommand& last = ikCommands.front();
        // Asking again for a target already fully reached changes nothing, so repeated calls do
        // not restart the reach.
        if (last.HasTarget(target) && !last.IsInTransition()) {
            return;
        }
        // Only a fully reached command is blended from. If C is requested while the hand is still
        // moving from A to B, A is dropped above, B here, and C starts alone. Otherwise the old
        // command lets go over the new curve's duration, so both finish together.
        if (isInstant || last.IsInTransition()) {
            ikCommands.clear();
        } else {
            last.Deactivate(curve);
        }
    }
    ikCommands.emplace_back(target, *curve, isInstant);
    isControlling = true;
}

// The instant form leaves isControlling set, since OnAnimatorIK needs it to release the goal. The
// gradual form lets each command fall over its own duration as Update runs.
void IKLimbController::Clear(bool isInstant) {
    if (isInstant) {
        ikCommands.clear();
        return;
    }
    for (IKCommand& command : ikCommands) {
        command.Deactivate(nullptr);
    }
}

const IKCommand* IKLimbController::GetLastActiveCommand() const {
    if (ikCommands.empty() || !ikCommands.back().IsActive()) {
        return nullptr;
    }
    // Points into the vector, so it is valid only until the list next changes.
    return &ikCommands.back();
}

std::string IKLimbController::CreateSaveData() const {
    const IKCommand* command = isControlling ? GetLastActiveCommand() : nullptr;
    return command ? command->GetSaveData() : std::string();
}

void IKLimbController::LoadData(const std::string& data) {
    // Existing reaches go first, so empty or unreadable data leaves the hand with none.
    Clear(true);
    if (data.empty()) {
        return;
    }
    if (std::optional<IKCommand> command = IKCommand::LoadData(data)) {
        ikCommands.push_back(std::move(*command));
        isControlling = true;
    }
}

} // namespace Tovel
