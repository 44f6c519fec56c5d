#pragma once
/// Steps every playing timeline, then every active animator and clip player, in the frame's animation phase
/// in the order they were made, then runs the IK pass. It joins a runtime with the first player made there.

#include "platform/base/registry.h"
#include "platform/scene/runtime.h"

namespace Platform {

class Animator;
class ClipPlayer;
class PlayableDirector;

class AnimationSystem final : public RuntimeService {
public:
    /// The current runtime's system, added (with its place in the frame) on first use.
    static AnimationSystem& Get();

    Registry<Animator> animators;
    Registry<ClipPlayer> players;
    Registry<PlayableDirector> directors;

private:
    void Run();
};

} // namespace Platform
