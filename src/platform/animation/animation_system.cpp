#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/timeline.h"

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
    auto seconds = [&time](AnimatorUpdateMode mode) {
        return mode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
    };
    // Timelines go first, so that what they set this frame is what animators and rigs read.
    directors.ForEach([&](PlayableDirector& director) {
        if (director.IsActiveAndEnabled()) {
            director.Step(time.deltaTime);
        }
    });
    animators.ForEach([&](Animator& animator) {
        if (animator.IsActiveAndEnabled()) {
            animator.Step(seconds(animator.updateMode));
        }
    });
    players.ForEach([&](ClipPlayer& player) {
        if (player.IsActiveAndEnabled()) {
            player.Step(seconds(player.updateMode));
        }
    });
    // Rigs read the goals after every pose of the frame is written, so a goal may follow another object.
    animators.ForEach([](Animator& animator) {
        if (animator.IsActiveAndEnabled()) {
            animator.onIK.Raise(animator);
        }
    });
}

} // namespace Platform
