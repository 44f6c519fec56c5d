/*
 * Turns a 2D character's idle, move, turn and talk requests into animator output, in two ways. One
 * engine builds a state name from a clip and a direction suffix and plays it, then makes a second
 * pass for a head on its own layer; the other writes animator parameters and leaves the choice of
 * state to the animator's graph. Both work on the character handed to Declare, and before that
 * call their Play methods reach no animator. TurnHead stores the head's direction for a later head
 * pass to read, and a custom clip can hide the head through hideHead, which that pass tests first.
 */
#include "world/characters/anim_engine.h"

#include "platform/animation/animator.h"
#include "world/characters/char.h"

#include <algorithm>

namespace Tovel {

void AnimEngine::Describe(Platform::Type<AnimEngine>& type) {
    // The character is not among the fields, as it arrives through Declare.
    FIELDS(type, turningStyle, isSpriteBased, updateHeadAlways);
}
DEFINE_TYPE(AnimEngine)

void AnimEngine::Declare(Char* _character) {
    character = _character;
    turningStyle = TurningStyle::Script;
}

void AnimEngine_SpritesNative::Describe(Platform::Type<AnimEngine_SpritesNative>& type) {
    FIELDS(type, hideHeadClip);
}
DEFINE_TYPE(AnimEngine_SpritesNative)

void AnimEngine_SpritesNative::Declare(Char* _character) {
    character = _character;
    turningStyle = TurningStyle::Linear;
    isSpriteBased = true;
    updateHeadAlways = true;
}

// Plays one body clip on the base layer: "walk" and the suffix "_DL" give the state "walk_DL" when
// the character has sprite directions, and plain "walk" when it has none. An empty clip or a
// missing animator leaves the present state running. previousState is what lastCharState held
// before the caller overwrote it.
void AnimEngine_SpritesNative::PlayStandard(const std::string& clip, int previousState) {
    if (!character || clip.empty()) {
        return;
    }
    Platform::Animator* animator = character->GetAnimator();
    if (!animator) {
        return;
    }
    std::string state = clip;
    if (character->GetSpriteDirectionData().HasDirections()) {
        state += character->GetSpriteDirection(false);
    }
    if (!character->crossfadeAnims) {
        animator->Play(state);
        return;
    }
    // The same state may be asked for again and again, so one that is current, or still being
    // changed to, is left alone instead of being started over.
    if (animator->GetCurrentStateInfo(0).IsName(state) || animator->GetNextStateInfo(0).IsName(state)) {
        return;
    }
    // A walk that changes direction carries on from where the previous direction's cycle was.
    if (previousState == static_cast<int>(CharState::Move)) {
        // A walk that is 0.4 through its cycle goes on at 0.4 in the new direction's clip, so the
        // step does not jump back to its start.
        animator->CrossFade(state, 0.0f, 0, animator->GetCurrentStateInfo(0).normalizedTime);
    } else {
        animator->CrossFade(state, 0.0f, 0);
    }
}

void AnimEngine_SpritesNative::PlayIdle() {
    // Read before the next line overwrites it, since PlayStandard needs the state that is being
    // left.
    int previous = lastCharState;
    lastCharState = static_cast<int>(CharState::Idle);
    if (character) {
        PlayStandard(character->idleAnimSprite, previous);
        PlayHeadLayer();
    }
}

void AnimEngine_SpritesNative::PlayWalk() {
    int previous = lastCharState;
    lastCharState = static_cast<int>(CharState::Move);
    if (character) {
        PlayStandard(character->walkAnimSprite, previous);
        PlayHeadLayer();
    }
}

void AnimEngine_SpritesNative::PlayRun() {
    int previous = lastCharState;
    // Running is recorded as Move too, so with cross-fading a change between walk and run keeps
    // its place in the cycle.
    lastCharState = static_cast<int>(CharState::Move);
    if (character) {
        PlayStandard(character->runAnimSprite.empty() ? character->walkAnimSprite : character->runAnimSprite,
                     previous);
        PlayHeadLayer();
    }
}

bool AnimEngine_SpritesNative::SeparateHead() const {
    return character && character->talkingAnimation == TalkingAnimation::Standard &&
           character->separateTalkingLayer;
}

void AnimEngine_SpritesNative::PlayHeadLayer() {
    Platform::Animator* animator = character ? character->GetAnimator() : nullptr;
    if (!SeparateHead() || !animator) {
        return;
    }
    int layer = character->headLayer;
    // Tested before talking and idling, so a hidden head stays hidden while the character speaks.
    if (hideHead) {
        animator->Play(hideHeadClip, layer);
        return;
    }
    std::string direction;
    if (character->GetSpriteDirectionData().HasDirections()) {
        // An empty headDirection means the head has not been turned by itself, so it takes the
        // body's suffix.
        direction = headDirection.empty() ? character->GetSpriteDirection(false) : headDirection;
    }
    bool talking = character->isTalking() && !character->talkAnimSprite.empty();
    if (talking && character->LipSyncSceneObject()) {
        // Held at the phoneme now spoken, as the body's talk clip is without a head layer.
        animator->Play(character->talkAnimSprite + direction, layer, character->GetLipSyncNormalised());
        return;
    }
    std::string clip = talking ? character->talkAnimSprite : character->idleAnimSprite;
    // Without lip sync the clip runs on by itself, so it is started only when the layer shows
    // another state.
    if (!clip.empty() && !animator->GetCurrentStateInfo(layer).IsName(clip + direction)) {
        animator->Play(clip + direction, layer);
    }
}

void AnimEngine_SpritesNative::TurnHead(float yaw, float) {
    if (!character) {
        return;
    }
    // A locked direction overrides the yaw. This comes before the test for a separate head, so the
    // stored suffix follows the body in either case.
    if (character->lockDirection) {
        headDirection = character->GetSpriteDirection(false);
        return;
    }
    if (!SeparateHead()) {
        return;
    }
    // The yaw is an offset from the body's facing: 0 keeps the body's own angle, and 0.5 adds
    // about 28.6 to spriteAngle.
    float angle = yaw * 57.29578f + character->spriteAngle;
    std::string suffix = "_" + character->GetSpriteDirectionData().GetDirectionalSuffix(angle);
    if (character->frameFlipping == Tovel_2DFrameFlipping::RightMirrorsLeft) {
        // With mirrored sides the suffix is folded onto the side that is kept: "_DR" becomes
        // "_DL".
        std::replace(suffix.begin(), suffix.end(), 'R', 'L');
    } else if (character->frameFlipping == Tovel_2DFrameFlipping::LeftMirrorsRight) {
        std::replace(suffix.begin(), suffix.end(), 'L', 'R');
    }
    headDirection = suffix;
}

void AnimEngine_SpritesNative::PlayTalk() {
    if (!character || character->talkAnimSprite.empty()) {
        PlayIdle();
        return;
    }
    int previous = lastCharState;
    lastCharState = static_cast<int>(CharState::Idle);
    if (SeparateHead()) {
        // The body stands and the head layer talks.
        PlayIdle();
        return;
    }
    Platform::Animator* animator = character->GetAnimator();
    if (character->LipSyncSceneObject() && animator) {
        // Each frame of the talk clip stands for one phoneme: the clip is held at the one now spoken.
        std::string state = character->talkAnimSprite;
        if (character->GetSpriteDirectionData().HasDirections()) {
            state += character->GetSpriteDirection(false);
        }
        animator->Play(state, 0, character->GetLipSyncNormalised());
        return;
    }
    PlayStandard(character->talkAnimSprite, previous);
}

void AnimEngine_SpritesNativeComplex::Describe(Platform::Type<AnimEngine_SpritesNativeComplex>& type) {}
DEFINE_TYPE(AnimEngine_SpritesNativeComplex)

void AnimEngine_SpritesNativeComplex::Declare(Char* _character) {
    character = _character;
    turningStyle = TurningStyle::Linear;
    isSpriteBased = true;
    updateHeadAlways = true;
    if (character) {
        character->frameFlipping = Tovel_2DFrameFlipping::None;
    }
}

// Serves walking, running and talking as well, so the speed is read from the character and not set
// to zero. A parameter with an empty name is skipped, so a graph needs only the ones it uses.
void AnimEngine_SpritesNativeComplex::PlayIdle() {
    Platform::Animator* animator = character ? character->GetAnimator() : nullptr;
    if (!animator) {
        return;
    }
    if (!character->moveSpeedParameter.empty()) {
        animator->SetFloat(character->moveSpeedParameter, character->GetMoveSpeed(false));
    }
    if (!character->turnParameter.empty()) {
        animator->SetFloat(character->turnParameter, 0.0f);
    }
    SetTalkingParameters();
    SetDirectionParameters();
}

// The value is -1 for a left turn and 1 for a right one. The speed is written as zero, so the
// graph sees a turn on the spot.
void AnimEngine_SpritesNativeComplex::PlayTurn(float value) {
    Platform::Animator* animator = character ? character->GetAnimator() : nullptr;
    if (!animator) {
        return;
    }
    if (!character->turnParameter.empty()) {
        animator->SetFloat(character->turnParameter, value);
    }
    SetTalkingParameters();
    if (!character->moveSpeedParameter.empty()) {
        animator->SetFloat(character->moveSpeedParameter, 0.0f);
    }
    SetDirectionParameters();
}

// The character and its animator must both exist: callers test them first, as this method does
// not.
void AnimEngine_SpritesNativeComplex::SetTalkingParameters() {
    Platform::Animator* animator = character->GetAnimator();
    if (!character->talkParameter.empty()) {
        animator->SetBool(character->talkParameter, character->isTalking());
    }
    if (!character->phonemeParameter.empty() && character->LipSyncSceneObject()) {
        animator->SetInteger(character->phonemeParameter, character->GetLipSyncFrame());
    }
    if (!character->expressionParameter.empty() && character->useExpressions) {
        animator->SetInteger(character->expressionParameter, character->GetExpressionID());
    }
}

void AnimEngine_SpritesNativeComplex::SetDirectionParameters() {
    Platform::Animator* animator = character->GetAnimator();
    if (!character->angleParameter.empty()) {
        animator->SetFloat(character->angleParameter, character->spriteAngle);
    }
    // The integer is written only for a character with directions, while the angle above does not
    // depend on them.
    if (!character->directionParameter.empty() && character->GetSpriteDirectionData().HasDirections()) {
        animator->SetInteger(character->directionParameter, character->GetSpriteDirectionInt(false));
    }
}

} // namespace Tovel
