// What the sprite engines do for the "Animate", "Change rendering" and "Play speech" actions.

#include "world/characters/anim_engine.h"

#include "actions/library/character/character_actions.h"
#include "actions/library/object/object_actions.h"
#include "actions/library/speech/speech_actions.h"
#include "platform/animation/animator.h"
#include "platform/scene/transform.h"
#include "world/characters/char.h"
#include "world/characters/shapeable.h"
#include "world/follow_sorting_map.h"

namespace Tovel {

namespace {

/// Scale, direction, sorting map and sprite directions: the same for both sprite engines.
void ApplySpriteRendering(Char& character, const ActionCharRender& action) {
    // Each lock has three outcomes: Set applies a value, Release gives up control, and anything
    // else leaves the character as it was.
    if (action.renderLock_scale == RenderLock::Set) {
        character.lockScale = true;
        // The action holds a percentage: 150 gives a spriteScale of 1.5. It multiplies
        // originalScale and not the present scale, so running the action twice does not enlarge
        // the character twice.
        character.spriteScale = static_cast<float>(action.runtimeScale) / 100.0f;
        character.GetTransform().SetLocalScale(character.originalScale * character.spriteScale);
    } else if (action.renderLock_scale == RenderLock::Release) {
        // Only the lock is dropped here; the transform keeps its scale until something else writes
        // it.
        character.lockScale = false;
    }
    if (action.renderLock_direction == RenderLock::Set) {
        character.SetSpriteDirection(action.runtimeDirection);
    } else if (action.renderLock_direction == RenderLock::Release) {
        character.lockDirection = false;
    }
    if (FollowSortingMap* follower = character.GetFollowSortingMap()) {
        // Set without a map matches neither branch, so the follower keeps the map it has.
        if (action.renderLock_sortingMap == RenderLock::Set && action.runtimeSortingMap) {
            follower->SetSortingMap(action.runtimeSortingMap.Get());
        } else if (action.renderLock_sortingMap == RenderLock::Release) {
            follower->customSortingMap = nullptr;
            follower->followSortingMap = true;
            // Comes last, so that the update sees the custom map already cleared and following
            // already switched on.
            follower->UpdateSortingMap();
        }
    }
    if (action.setNewDirections) {
        character.spriteDirectionData = action.spriteDirectionData;
    }
}

/// A new standard clip, speed or footstep sound.
void SetStandard(Char& character, const ActionCharAnim& action) {
    // Indexed by the numeric value of AnimStandard, so the order here must match that enum: a new
    // or moved enumerator needs the same change in this array.
    std::string* clips[] = {&character.idleAnimSprite, &character.walkAnimSprite, &character.runAnimSprite,
                            &character.talkAnimSprite};
    // An empty clip keeps the old one, so an action can change only the speed or the sound.
    if (!action.runtimeClip2D.empty()) {
        *clips[static_cast<int>(action.standard)] = action.runtimeClip2D;
    }
    // Only walking and running have a speed and a footstep sound; for the other standards these
    // two blocks do nothing.
    if (action.changeSpeed) {
        if (action.standard == AnimStandard::Walk) {
            character.walkSpeedScale = action.runtimeNewSpeed;
        } else if (action.standard == AnimStandard::Run) {
            character.runSpeedScale = action.runtimeNewSpeed;
        }
    }
    if (action.changeSound) {
        if (action.standard == AnimStandard::Walk) {
            character.walkSound = action.runtimeNewSound;
        } else if (action.standard == AnimStandard::Run) {
            character.runSound = action.runtimeNewSound;
        }
    }
}

// Tells whether a state is finished on its layer. A one-shot clip at 0.6 is still running and at
// 1.0 has ended; a looping clip at 3.2 has not ended, and does so only when another state replaces
// it. Without an animator the answer is true, so that a waiting action is not held for ever.
bool ClipEnded(const Platform::Animator* animator, const std::string& state, int layer) {
    if (!animator) {
        return true;
    }
    // During a cross-fade the current state is still the old one. Without this test a clip that is
    // fading in would count as ended before it had begun.
    if (animator->GetNextStateInfo(layer).IsName(state)) {
        return false;
    }
    Platform::AnimatorStateInfo current = animator->GetCurrentStateInfo(layer);
    return !current.IsName(state) || (!current.loop && current.normalizedTime >= 1.0f);
}

void PlayState(Platform::Animator* animator, const std::string& state, int layer, float fadeTime,
               float normalizedTime) {
    if (!animator || state.empty()) {
        return;
    }
    // A fade time of 0.3 blends from the present state; zero or less switches at once, which is
    // how the skip methods ask for it.
    if (fadeTime > 0.0f) {
        animator->CrossFade(state, fadeTime, layer, normalizedTime);
    } else {
        animator->Play(state, layer, normalizedTime);
    }
}

/// A character with a custom face plays the line's head and mouth clips, each on its own layer. The
/// standard talking animation owns the head, so it is left alone there.
void PlaySpeechClips(Char* character, const ActionSpeech& action) {
    // The callers pass their character unchecked, so null is handled here.
    Platform::Animator* animator = character ? character->GetAnimator() : nullptr;
    if (!animator || character->talkingAnimation != TalkingAnimation::CustomFace) {
        return;
    }
    // The head and mouth are independent: either can play without the other, and an empty clip
    // name leaves its layer alone.
    if (action.play2DHeadAnim && !action.headClip2D.empty()) {
        animator->Play(action.headClip2D, action.headLayer);
    }
    if (action.play2DMouthAnim && !action.mouthClip2D.empty()) {
        animator->Play(action.mouthClip2D, action.mouthLayer);
    }
}

} // namespace

// Gives "wave" or, with a direction, "wave_DL". An empty result makes both the run and the skip
// return before they change the character.
std::string AnimEngine_SpritesNative::CustomState(const ActionCharAnim& action) const {
    std::string state = action.runtimeClip2D;
    if (action.includeDirection && character && character->GetSpriteDirectionData().HasDirections()) {
        state += character->GetSpriteDirection(false);
    }
    return state;
}

bool AnimEngine_SpritesNative::CustomClipEnded(const std::string& state, int layer) const {
    return ClipEnded(character ? character->GetAnimator() : nullptr, state, layer);
}

// The first call starts the work and later calls poll it, told apart by action.isRunning. A result
// of defaultPauseTime means the action is still waiting, and 0 means it is done.
float AnimEngine_SpritesNative::ActionCharAnimRun(ActionCharAnim& action) {
    Char* self = character.Get();
    if (!self) {
        return 0.0f;
    }
    switch (action.method) {
    case AnimMethodChar::PlayCustom: {
        std::string state = CustomState(action);
        if (state.empty()) {
            return 0.0f;
        }
        if (action.isRunning) {
            if (!CustomClipEnded(state, action.layerInt)) {
                return Action::defaultPauseTime;
            }
            // The same three conditions as handsBack below: a clip played once, on the base layer,
            // with a return to idle. A clip on a higher layer never took the character out of its
            // standard state, so there is nothing to give back.
            if (action.playMode == AnimPlayMode::PlayOnce && action.idleAfter && action.layerInt == 0) {
                self->charState = CharState::Idle;
                // CustomUpdate watches for the same end. Clearing the name here keeps it from
                // handing back a second time, perhaps during a later custom clip.
                returnToIdleState.clear();
            }
            action.isRunning = false;
            hideHead = false;
            return 0.0f;
        }
        // Only the base layer holds the standard animations back.
        if (action.layerInt == 0) {
            self->charState = CharState::Custom;
        }
        PlayState(self->GetAnimator(), state, action.layerInt, action.fadeTime, 0.0f);
        // Set before PlayHeadLayer, which reads it to choose between the hiding clip and the
        // normal head.
        hideHead = action.hideHead;
        PlayHeadLayer();
        bool handsBack =
            action.playMode == AnimPlayMode::PlayOnce && action.idleAfter && action.layerInt == 0;
        // Written even when nothing is handed back: the empty string cancels the return left by an
        // earlier clip, which could otherwise end this one early.
        returnToIdleState = handsBack ? state : std::string();
        returnToIdleLayer = action.layerInt;
        // A loop does not reach an end of its own, so waiting for it could last for ever. The
        // action finishes at once and the clip plays on.
        if (action.willWait && action.playMode != AnimPlayMode::Loop) {
            action.isRunning = true;
            return Action::defaultPauseTime;
        }
        return 0.0f;
    }
    case AnimMethodChar::StopCustom:
        // Cancels the pending return, so that CustomUpdate does not act on a clip that has been
        // stopped.
        returnToIdleState.clear();
        hideHead = false;
        // Only the Custom state is ended; a character that is already moving keeps its state.
        if (self->charState == CharState::Custom) {
            self->charState = CharState::Idle;
        }
        return 0.0f;
    case AnimMethodChar::ResetToIdle:
        // With `idleAfterCustom` a custom clip that is still playing is let finish first.
        if (action.idleAfterCustom && self->charState == CharState::Custom) {
            // Without an animator the default info is only a filler: the test below also asks for
            // an animator, so control falls through to the reset.
            Platform::AnimatorStateInfo current = self->GetAnimator()
                                                      ? self->GetAnimator()->GetCurrentStateInfo(0)
                                                      : Platform::AnimatorStateInfo{};
            // Only the base layer counts, and a looping clip is not waited for. A one-shot clip at
            // 0.7 holds the reset back, and at 1.0 lets it through.
            if (!current.loop && current.normalizedTime < 1.0f && self->GetAnimator()) {
                if (action.willWait) {
                    // The later calls come through this same case and repeat the test, until the
                    // clip has ended and the reset below is reached.
                    action.isRunning = true;
                    return Action::defaultPauseTime;
                }
                return 0.0f;
            }
        }
        returnToIdleState.clear();
        self->charState = CharState::Idle;
        action.isRunning = false;
        return 0.0f;
    case AnimMethodChar::SetStandard:
        SetStandard(*self, action);
        return 0.0f;
    }
    return 0.0f;
}

// Brings the character to the result of the action without waiting, so isRunning is not used and
// no fade is asked for.
void AnimEngine_SpritesNative::ActionCharAnimSkip(ActionCharAnim& action) {
    Char* self = character.Get();
    if (!self) {
        return;
    }
    switch (action.method) {
    case AnimMethodChar::PlayCustom: {
        std::string state = CustomState(action);
        if (state.empty()) {
            return;
        }
        // A return left by an earlier clip must not end the state that is set below.
        returnToIdleState.clear();
        // A clip that would have handed back to idle is not played at all: its final result is the
        // Idle state.
        if (action.playMode == AnimPlayMode::PlayOnce && action.idleAfter && action.layerInt == 0) {
            self->charState = CharState::Idle;
            return;
        }
        if (action.layerInt == 0) {
            self->charState = CharState::Custom;
        }
        // A clamped clip is skipped to its last frame; a looping one simply plays.
        float time = action.playMode == AnimPlayMode::Loop ? 0.0f : 1.0f;
        PlayState(self->GetAnimator(), state, action.layerInt, 0.0f, time);
        return;
    }
    case AnimMethodChar::StopCustom:
    case AnimMethodChar::ResetToIdle:
        returnToIdleState.clear();
        self->charState = CharState::Idle;
        return;
    case AnimMethodChar::SetStandard:
        SetStandard(*self, action);
        return;
    }
}

// Hands back for clips whose action did not wait, and so is no longer there to notice the end. The
// name is cleared as the state changes, so each clip hands back once.
void AnimEngine_SpritesNative::CustomUpdate() {
    if (!returnToIdleState.empty() && character && CustomClipEnded(returnToIdleState, returnToIdleLayer)) {
        returnToIdleState.clear();
        character->charState = CharState::Idle;
    }
}

void AnimEngine_SpritesNative::ActionCharRenderRun(ActionCharRender& action) {
    if (character) {
        ApplySpriteRendering(*character, action);
    }
}

// Branches on methodStateMachine where the native sprite engine uses method. A missing animator
// does not stop the call, since SetStandard changes only the character's own fields.
float AnimEngine_SpritesNativeComplex::ActionCharAnimRun(ActionCharAnim& action) {
    Char* self = character.Get();
    Platform::Animator* animator = self ? self->GetAnimator() : nullptr;
    if (!self) {
        return 0.0f;
    }
    switch (action.methodStateMachine) {
    case AnimMethodCharStateMachine::ChangeParameterValue:
        if (animator && !action.runtimeParameterName.empty()) {
            const std::string& name = action.runtimeParameterName;
            float value = action.runtimeParameterValue;
            // One float carries the value for each type. For Int it is cut towards zero, so 2.9
            // becomes 2; for Bool anything above zero is true; a Trigger ignores it.
            switch (action.stateMachineParameterType) {
            case StateMachineParameterType::Float:
                animator->SetFloat(name, value);
                break;
            case StateMachineParameterType::Int:
                animator->SetInteger(name, static_cast<int>(value));
                break;
            case StateMachineParameterType::Bool:
                animator->SetBool(name, value > 0.0f);
                break;
            case StateMachineParameterType::Trigger:
                animator->SetTrigger(name);
                break;
            }
        }
        return 0.0f;
    case AnimMethodCharStateMachine::SetStandard:
        if (!action.runtimeParameterName.empty()) {
            // Indexed by the numeric value of stateMachineCharParameter, so speed, talk and turn
            // must keep the order of that enum. This renames the parameter the engine writes to,
            // not the one in the graph.
            std::string* names[] = {&self->moveSpeedParameter, &self->talkParameter, &self->turnParameter};
            *names[static_cast<int>(action.stateMachineCharParameter)] = action.runtimeParameterName;
        }
        SetStandard(*self, action);
        return 0.0f;
    case AnimMethodCharStateMachine::PlayCustom:
        if (action.runtimeClip2D.empty()) {
            return 0.0f;
        }
        if (action.isRunning) {
            // ClipEnded answers true without an animator, so a waiting action still finishes on
            // its next run.
            if (!ClipEnded(animator, action.runtimeClip2D, action.layerInt)) {
                return Action::defaultPauseTime;
            }
            action.isRunning = false;
            return 0.0f;
        }
        // The clip name is used as it stands, with no direction suffix, and charState is not
        // changed: in this engine the graph chooses the standard states.
        PlayState(animator, action.runtimeClip2D, action.layerInt, action.fadeTime, 0.0f);
        if (action.willWait) {
            action.isRunning = true;
            return Action::defaultPauseTime;
        }
        return 0.0f;
    }
    return 0.0f;
}

void AnimEngine_SpritesNativeComplex::ActionCharAnimSkip(ActionCharAnim& action) {
    if (action.methodStateMachine == AnimMethodCharStateMachine::PlayCustom) {
        Platform::Animator* animator = character ? character->GetAnimator() : nullptr;
        // Time 1.0 puts the clip at its end at once. An empty clip name is turned away inside
        // PlayState.
        PlayState(animator, action.runtimeClip2D, action.layerInt, 0.0f, 1.0f);
        return;
    }
    bool wasWaiting = action.willWait;
    action.willWait = false;
    ActionCharAnimRun(action);
    action.willWait = wasWaiting;
}

void AnimEngine_SpritesNativeComplex::ActionCharRenderRun(ActionCharRender& action) {
    if (character) {
        ApplySpriteRendering(*character, action);
    }
}

// Serves a skipped line too, since the base ActionSpeechSkip forwards to this method.
void AnimEngine_SpritesNative::ActionSpeechRun(ActionSpeech& action) {
    PlaySpeechClips(character.Get(), action);
}

void AnimEngine_SpritesNativeComplex::ActionSpeechRun(ActionSpeech& action) {
    PlaySpeechClips(character.Get(), action);
}

// The object "Animate" action: the same for every engine here, since the sprite engines play named states
// and parameters alike on a plain object.

float AnimEngine::ActionAnimRun(ActionAnim& action) {
    // The animator comes from the action and not from the character, as this engine may have been
    // made without one.
    Platform::Animator* animator = action.runtimeAnimator.Get();
    bool blendShape = action.method == AnimMethod::BlendShape;
    bool playCustom = action.method == AnimMethod::PlayCustom;
    if (action.isRunning) {
        // Only a custom clip is polled. A blend shape has already waited for its whole fade in one
        // pause, so its second run goes straight to the end.
        bool waiting = playCustom && !action.runtimeClip2D.empty() &&
                       !ClipEnded(animator, action.runtimeClip2D, action.layerInt);
        if (waiting) {
            return Action::defaultPauseTime;
        }
        action.isRunning = false;
        return 0.0f;
    }
    if (blendShape) {
        Shapeable* shapes = action.runtimeShapeObject.Get();
        if (!shapes) {
            return 0.0f;
        }
        shapes->Change(action.shapeKey, action.shapeValue, action.fadeTime);
        // With a fade of 2 seconds the first run returns 2.0 and the next returns 0. Without a
        // fade there is nothing to wait for.
        if (action.willWait && action.fadeTime > 0.0f) {
            action.isRunning = true;
            return action.fadeTime;
        }
        return 0.0f;
    }
    if (!animator || !playCustom) {
        return 0.0f;
    }
    PlayState(animator, action.runtimeClip2D, action.layerInt, action.fadeTime, 0.0f);
    // Only a clip that plays once is waited for, and an empty name is left out because PlayState
    // started nothing.
    if (action.willWait && action.wrapMode2D == WrapMode2D::Once && !action.runtimeClip2D.empty()) {
        action.isRunning = true;
        return Action::defaultPauseTime;
    }
    return 0.0f;
}

void AnimEngine::ActionAnimSkip(ActionAnim& action) {
    if (action.method == AnimMethod::BlendShape) {
        if (Shapeable* shapes = action.runtimeShapeObject.Get()) {
            // A fade time of zero asks for the final value without the blend that the run would
            // have made.
            shapes->Change(action.shapeKey, action.shapeValue, 0.0f);
        }
        return;
    }
    if (action.method == AnimMethod::PlayCustom) {
        // A clip that plays once is put at its end, where a full run would have left it; the other
        // wrap modes have no such end and start from 0.
        float time = action.wrapMode2D == WrapMode2D::Once ? 1.0f : 0.0f;
        PlayState(action.runtimeAnimator.Get(), action.runtimeClip2D, action.layerInt, 0.0f, time);
    }
}

} // namespace Tovel
