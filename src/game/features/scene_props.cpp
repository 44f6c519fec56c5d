/*
 * Gives a set of independent scene components their behaviour; none of them reads another's state.
 * The button, glass, torches and jump act when their operations are called, while the torch tint,
 * the particle slowdown and the parallax scroll are also written anew every frame. References are
 * tested before use, so a prop with an unassigned part skips that part's effect.
 */
#include "game/features/scene_props.h"

#include "actions/action_list_asset.h"
#include "core/vund_game.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/visuals/parallax_2d.h"

#include <algorithm>
#include <cmath>

namespace Quorrin {

using namespace Platform;

void HiddenRoomButton::Describe(Type<HiddenRoomButton>& type) {
    FIELDS(type, actionList, pressTime);
    METHODS(type, StartPress, EndPress);
}
DEFINE_TYPE(HiddenRoomButton)

void HiddenRoomButton::StartPress() {
    // Drops a countdown still running from an earlier press; otherwise two could run side by side
    // and the list could start twice.
    EndPress();
    runningRoutine = StartRoutine(PressCountDownRoutine());
}

void HiddenRoomButton::EndPress() {
    if (runningRoutine.Running()) {
        StopRoutine(runningRoutine);
    }
    runningRoutine = {};
}

Task<> HiddenRoomButton::PressCountDownRoutine() {
    co_await Seconds(pressTime);
    // The handle is cleared before the list runs, so an `EndPress` or `StartPress` that comes from
    // the list finds no running routine and does not stop this one from within.
    runningRoutine = {};
    if (actionList) {
        Tovel::VundGame::RunActionListAsset(actionList.Get(), -1, 0);
    }
}

void GlassSpriteChanger::Describe(Type<GlassSpriteChanger>& type) {
    FIELDS(type, ps);
    METHODS(type, Change, Shot);
}
DEFINE_TYPE(GlassSpriteChanger)

void GlassSpriteChanger::OnFirstFrame() {
    animator = GetComponent<Animator>();
}

void GlassSpriteChanger::Change() {
    if (animator) {
        animator->SetTrigger("Break");
    }
}

void GlassSpriteChanger::Shot() {
    if (ps) {
        ps->Play();
    }
}

void Torches::Describe(Type<Torches>& type) {
    FIELDS(type, torchAnimators, torchRenderers, color);
    METHODS(type, TorchBurnOut);
}
DEFINE_TYPE(Torches)

void Torches::TorchBurnOut() {
    for (const Ref<Animator>& animator : torchAnimators) {
        if (animator) {
            animator->SetTrigger("BurnOut");
        }
    }
    // The tween moves only the `color` field, from its current value to dark grey over half a
    // second; `OnUpdate` carries it to the sprites. Burning out again starts from whatever colour
    // the field then holds.
    Ref<Torches> self = this;
    TweenColor([self] { return self->color; }, [self](Color value) { self->color = value; },
               Color(0.3f, 0.3f, 0.3f, 1.0f), 0.5f, Life())
        .SetEase(Ease::OutBounce);
}

// Overwrites each torch's whole colour, alpha included, so a tint set elsewhere lasts only until
// the next update.
void Torches::OnUpdate() {
    for (const Ref<SpriteRenderer>& torch : torchRenderers) {
        if (torch) {
            torch->color = color;
        }
    }
}

void BriselJump::Describe(Type<BriselJump>& type) {
    FIELDS(type, startPos, targetPos, power, duration, ease, jumpClip, landClip, source, onJump);
    METHODS(type, Jump, ResetPos);
}
DEFINE_TYPE(BriselJump)

void BriselJump::OnFirstFrame() {
    // Replaces any start position set beforehand with the place the object has on its first frame,
    // which is where `ResetPos` returns it.
    startPos = GetTransform().Position();
}

void BriselJump::PlayClip(AudioClipAsset* clip) {
    if (source && clip) {
        source->clip = clip;
        source->Play();
    }
}

void BriselJump::Jump() {
    PlayClip(jumpClip.Get());
    Transform& transform = GetTransform();
    Transform* parent = transform.Parent();
    // `targetPos` is a world point but the jump runs in the parent's space, so it is converted
    // once, at take-off. A parent that moves during the jump carries the landing point with it.
    Vector3 localTarget = parent ? parent->InverseTransformPoint(targetPos) : targetPos;
    Ref<BriselJump> self = this;
    // The completion callback tests this reference, so a landing after the component is gone plays
    // no sound and raises no event.
    JumpLocal(transform, localTarget, power, 1, duration).SetEase(ease).OnComplete([self] {
        if (self) {
            self->PlayClip(self->landClip.Get());
            self->onJump.Invoke();
        }
    });
}

void BriselJump::ResetPos() {
    GetTransform().SetPosition(startPos);
}

void CheckParticleTimescaleTrigger::Describe(Type<CheckParticleTimescaleTrigger>& type) {
    FIELDS(type, targetSource, pitchMultiply, activeCheckTarget, ps, min, max, intensity, enter);
    METHODS(type, OnTriggerEnter2D, OnTriggerExit2D);
}
DEFINE_TYPE(CheckParticleTimescaleTrigger)

void CheckParticleTimescaleTrigger::OnUpdate() {
    if (!ps) {
        return;
    }
    bool slowing = enter && activeCheckTarget && activeCheckTarget->ActiveSelf();
    float step = slowing ? -0.01f : 0.01f;
    // A tangent curve whose angle moves 0.01 radian a frame: 0.1 to 1 in about 69 frames.
    intensity = std::clamp(intensity + step * (intensity * intensity + 1.0f), min, max);
    ps->simulationSpeed = intensity;
    if (targetSource) {
        // `pitchMultiply` sets how much of the slowdown reaches the sound: at intensity 0.1 and a
        // factor of 0.5 the pitch is 1 - 0.9 * 0.5 = 0.55. At intensity 1 the pitch is 1 whatever
        // the factor.
        targetSource->pitch = 1.0f - (1.0f - intensity) * pitchMultiply;
    }
}

void PrallaxOffsetScroll::Describe(Type<PrallaxOffsetScroll>& type) {
    FIELDS(type, parallax, direction, scrollPerSecond, maxOffSet, minOffSet);
}
DEFINE_TYPE(PrallaxOffsetScroll)

void PrallaxOffsetScroll::OnFirstFrame() {
    parallax = GetComponent<Tovel::Parallax2D>();
}

void PrallaxOffsetScroll::OnUpdate() {
    if (!parallax) {
        return;
    }
    // A reference, so the additions and wraps below change the layer's own offset directly.
    float& offset = direction == ScrollDirection::X ? parallax->xOffset : parallax->yOffset;
    offset += scrollPerSecond * Runtime::Current().time.deltaTime;
    // Wrapping lands exactly on the opposite limit and drops the overshoot: with limits of -10 and
    // 10, an offset of 10.2 becomes -10, not -9.8. Testing both ends lets the scroll run in either
    // direction.
    if (offset > maxOffSet) {
        offset = minOffSet;
    } else if (offset < minOffSet) {
        offset = maxOffSet;
    }
}

void BreakStateNotification::Describe(Type<BreakStateNotification>&) {}
DEFINE_TYPE(BreakStateNotification)

} // namespace Quorrin
