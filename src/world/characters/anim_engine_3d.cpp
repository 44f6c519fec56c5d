// The engines of 3D characters, and the outside sprite toolkit's stand-in.

#include "platform/animation/animator.h"
#include "world/characters/anim_engine.h"
#include "world/characters/char.h"

namespace Tovel {

void AnimEngine_Legacy::Describe(Platform::Type<AnimEngine_Legacy>& type) {}
DEFINE_TYPE(AnimEngine_Legacy)

void AnimEngine_Legacy::Declare(Char* _character) {
    character = _character;
    turningStyle = TurningStyle::Script;
    isSpriteBased = false;
}

// Starts a cross-fade only when the wanted clip differs from the last one started, so repeated
// calls do not restart it. After "idle", a second "idle" returns early, while "walk" fades in. An
// empty name returns before playing is changed, so the current clip goes on.
void AnimEngine_Legacy::PlayClip(const std::string& clip) {
    Platform::Animator* animator = character ? character->GetAnimator() : nullptr;
    if (!animator || clip.empty() || clip == playing) {
        return;
    }
    playing = clip;
    animator->CrossFade(clip, character->animCrossfadeSpeed);
}

void AnimEngine_Legacy::PlayIdle() {
    if (character) {
        PlayClip(character->idleAnimSprite);
    }
}

void AnimEngine_Legacy::PlayWalk() {
    if (character) {
        PlayClip(character->walkAnimSprite);
    }
}

void AnimEngine_Legacy::PlayRun() {
    if (character) {
        PlayClip(character->runAnimSprite);
    }
}

void AnimEngine_Legacy::PlayTalk() {
    if (character) {
        PlayClip(character->talkAnimSprite);
    }
}

void AnimEngine_StateMachine::Describe(Platform::Type<AnimEngine_StateMachine>& type) {}
DEFINE_TYPE(AnimEngine_StateMachine)

void AnimEngine_StateMachine::Declare(Char* _character) {
    character = _character;
    turningStyle = TurningStyle::Script;
    isSpriteBased = false;
}

// Serves all the Play methods of this engine: the character's own values, not the method called,
// decide what the graph receives. Standing, walking and turning therefore differ only in the
// numbers read here.
void AnimEngine_StateMachine::SetParameters() {
    Platform::Animator* animator = character ? character->GetAnimator() : nullptr;
    if (!animator) {
        return;
    }
    // An empty name means the graph has no such parameter, so that write is skipped and the others
    // still happen.
    if (!character->moveSpeedParameter.empty()) {
        animator->SetFloat(character->moveSpeedParameter, character->GetMoveSpeed(false));
    }
    if (!character->turnParameter.empty()) {
        animator->SetFloat(character->turnParameter, character->GetTurnFloat());
    }
    if (!character->talkParameter.empty()) {
        animator->SetBool(character->talkParameter, character->isTalking());
    }
}

void AnimEngine_Sprites2DToolkit::Describe(Platform::Type<AnimEngine_Sprites2DToolkit>& type) {}
DEFINE_TYPE(AnimEngine_Sprites2DToolkit)

} // namespace Tovel
