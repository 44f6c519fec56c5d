#pragma once
/// Runs an `AnimatorController` on a scene object: each layer has a current state, perhaps cross-fading
/// into a next one, whose clips key the fields of the object and its children. Animators step in the
/// frame's animation phase, after updates and waits, so a trigger set in an update acts in that frame.
/// Unknown state and parameter names are harmless: they change nothing and read as zero.

#include "platform/animation/animator_controller.h"
#include "platform/animation/pose_mixer.h"
#include "platform/base/event.h"
#include "platform/scene/component.h"

#include <limits>

namespace Platform {

/// Which clock an animator follows. Unscaled time goes on at a time scale of 0, for menus and pauses.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

/// A state as it runs. `normalizedTime` counts whole plays: 2.25 is a quarter into the third.
struct AnimatorStateInfo {
    uint32_t nameHash = 0;
    float normalizedTime = 0.0f;
    /// Seconds of the state's clip.
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

struct AnimatorTransitionInfo {
    /// 0 when the cross-fade begins, 1 when it ends.
    float normalizedTime = 0.0f;
    float duration = 0.0f;
};

/// Where inverse kinematics should take a hand.
enum class IKGoal { LeftHand, RightHand };

/// Goals that a character's rig reads in the IK pass: where to look, and where each hand should reach.
/// Weights are 0..1: how far the rig leans from its animated pose toward the goal.
struct IKGoals {
    struct Hand {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    Vector3 lookAtPosition{0.0f};
    float lookAtWeight = 0.0f;
    Hand leftHand;
    Hand rightHand;

    Hand& Of(IKGoal goal) { return goal == IKGoal::LeftHand ? leftHand : rightHand; }
    const Hand& Of(IKGoal goal) const { return goal == IKGoal::LeftHand ? leftHand : rightHand; }
};

class Animator : public Component {
    DESCRIBED(Animator, Component)

public:
    /// "No time given": keep a running state's time, start any other from the beginning.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    Ref<AnimatorController> controller;
    /// Multiplies every state's speed.
    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    /// The one fixed hash of a state's name, as save files keep it.
    static uint32_t StringToHash(std::string_view name);

    /// Jumps to `state` on `layer` (-1: the first layer that has it) at `normalizedTime`. Playing the
    /// running state with no time given leaves it running where it is.
    void Play(std::string_view state, int layer = -1, float normalizedTime = KeepTime);
    void Play(uint32_t stateHash, int layer = -1, float normalizedTime = KeepTime);
    /// Cross-fades from the running state into `state` over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = -1, float normalizedTime = KeepTime);
    void CrossFade(uint32_t stateHash, float seconds, int layer = -1, float normalizedTime = KeepTime);

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    /// Stays set until a transition that reads it fires, or until reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    /// The parameters in the controller's order.
    const std::vector<AnimatorParameter>& Parameters() const;

    int LayerCount() const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// The state being faded into; all zero when there is none.
    AnimatorStateInfo GetNextStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;

    /// Advances by `seconds` (times `speed`), fires the transitions that hold, writes the pose and sends
    /// the events passed. The frame calls it with the frame time of `updateMode`.
    void Step(float seconds);
    /// Forgets the fields found so far and the layers' states, after the controller or tree changed.
    void Rebind();

    IKGoals ik;
    void SetLookAtPosition(Vector3 position) { ik.lookAtPosition = position; }
    void SetLookAtWeight(float weight) { ik.lookAtWeight = weight; }
    void SetIKPosition(IKGoal goal, Vector3 position) { ik.Of(goal).position = position; }
    void SetIKRotation(IKGoal goal, Quaternion rotation) { ik.Of(goal).rotation = rotation; }
    void SetIKPositionWeight(IKGoal goal, float weight) { ik.Of(goal).positionWeight = weight; }
    void SetIKRotationWeight(IKGoal goal, float weight) { ik.Of(goal).rotationWeight = weight; }
    /// Raised in the IK pass, after every animator has written its pose this frame: set goals here, and
    /// rigs read them.
    Event<Animator&> onIK;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;

    struct Playing {
        int state = -1;
        float time = 0.0f; ///< seconds played, unwrapped
        bool fresh = true; ///< has not stepped yet, so an event at its start time still fires
    };
    struct LayerRun {
        Playing current;
        Playing next;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
    };
    struct ParameterValue {
        float number = 0.0f; ///< float parameters
        int integer = 0;     ///< int, bool and trigger parameters
    };

    bool Prepare();
    bool Ready() const;
    const AnimatorLayer* Layer(int layer) const;
    const AnimatorState* State(int layer, const Playing& playing) const;
    float StateLength(int layer, const Playing& playing) const;
    AnimatorStateInfo Info(int layer, const Playing& playing) const;
    ParameterValue* Parameter(std::string_view name, AnimatorParameterType type);
    const ParameterValue* Parameter(std::string_view name, AnimatorParameterType type) const;
    void Start(int layer, int state, float seconds, float normalizedTime);
    void Start(std::string_view state, uint32_t hash, int layer, float seconds, float normalizedTime);
    bool Holds(const AnimatorCondition& condition) const;
    bool TryTransitions(int layer, const std::vector<AnimatorTransition>& transitions, bool fromAnyState);
    void Advance(int layer, float seconds);
    void Sample(int layer);
    void SendPassedEvents();

    Ref<AnimatorController> prepared;
    std::vector<ParameterValue> values;
    std::vector<LayerRun> runs;
    PoseMixer mixer;
    struct Passed {
        int layer;
        Playing playing;
        float from;
    };
    std::vector<Passed> passed;
    std::vector<PassedEvent> events;
};

} // namespace Platform
