#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"

namespace Platform {

AnimationSystem& AnimationSystem::Get() {
    Runtime& runtime = Runtime::Current();
    if (AnimationSystem* existing = runtime.Service<AnimationSystem>()) {
        return *existing;
    }
    AnimationSystem& system = runtime.AddService(std::make_unique<AnimationSystem>());
    runtime.AddSystem(FramePhase::Animation, [&system] { system.Run(); });
    return system;
}

void AnimationSystem::Run() {
    const Time& time = Runtime::Current().time;
    animators.ForEach([&time](Animator& animator) {
        float seconds =
            animator.updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        animator.Step(seconds);
    });
    // Rigs read the goals after every pose of the frame is written, so a goal may follow another animator.
    animators.ForEach([](Animator& animator) { animator.onIK.Raise(animator); });
    players.ForEach([&time](ClipPlayer& player) {
        player.Step(player.updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                                          : time.deltaTime);
    });
}

} // namespace Platform
