#pragma once
/// A hand's reach through inverse kinematics: a queue of reaches (`IKCommand`), each easing its weight in
/// along a curve and out again, blended two at a time in the animator's IK pass. Saved as the IK state
/// string: the target's constant ID, ":", then the curve's keys as "time,value" joined by "#".

#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "platform/object/object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Animator;
class Transform;
enum class IKGoal;
} // namespace Platform

namespace Tovel {

/// One reach towards one target.
class IKCommand {
public:
    IKCommand(Platform::Transform* target, const Platform::AnimationCurve& curve, bool onInstantly);

    void Update(float deltaTime);
    /// Drives the goal, blending from `otherCommand` when one is given.
    void OnAnimatorIK(Platform::Animator& animator, Platform::IKGoal goal,
                      const IKCommand* otherCommand) const;
    /// Lets go: the weight falls along the command's own curve over `curve`'s duration, when one is given.
    void Deactivate(const Platform::AnimationCurve* curve);
    bool HasTarget(const Platform::Transform* target) const;
    std::string GetSaveData() const;

    /// A fully reached command from an IK state string; none for a malformed one or a missing target.
    static std::optional<IKCommand> LoadData(const std::string& data);
    static std::string CurveToString(const Platform::AnimationCurve& curve);
    /// The readable keys; none when there are none.
    static std::optional<Platform::AnimationCurve> StringToCurve(const std::string& data);
    /// The last key's time, at least 0; 0 without keys.
    static float GetCurveDuration(const Platform::AnimationCurve& curve);

    /// 0..1; a command that takes no time is at its end.
    float ProportionAlong() const;
    bool IsReadyToDestroy() const { return !isActive && actualWeight <= 0.0f; }
    bool IsActive() const { return isActive; }
    bool IsInTransition() const { return actualWeight < 1.0f; }
    /// The target's world pose; the origin once the target is gone.
    Platform::Vector3 Position() const;
    Platform::Quaternion Rotation() const;
    float ActualWeight() const { return actualWeight; }

private:
    void UpdateWeight();

    Platform::Ref<Platform::Transform> targetTransform;
    float transitionDuration = 0.0f;
    Platform::AnimationCurve transitionCurve;
    float transitionTime = 0.0f;
    float actualWeight = 0.0f;
    bool isActive = true;
};

/// The reaches of one hand; the character owns one for each.
class IKLimbController {
public:
    /// Advances every reach while the hand is controlled.
    void Update(float deltaTime);
    void OnAnimatorIK(Platform::Animator& animator, Platform::IKGoal goal);
    void AddTarget(Platform::Transform* target, const Platform::AnimationCurve* curve, bool isInstant);
    void Clear(bool isInstant);
    std::string CreateSaveData() const;
    /// The newest reach while it is active; null otherwise.
    const IKCommand* GetLastActiveCommand() const;
    void LoadData(const std::string& data);

    bool IsControlling() const { return isControlling; }
    const std::vector<IKCommand>& Commands() const { return ikCommands; }

private:
    bool isControlling = false;
    std::vector<IKCommand> ikCommands;
};

} // namespace Tovel
