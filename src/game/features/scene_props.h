#pragma once
/// Small components that stage single scenes. Scene events, animation events and scripts call their
/// operations; none of them is saved, and their routines and tweens end with their objects.

#include "platform/scene/component.h"
#include "platform/scene/tween.h"
#include "platform/ui/callback_list.h"

#include <memory>
#include <vector>

namespace Platform {
class Animator;
class AudioClipAsset;
class AudioSource;
class MaterialAsset;
class ParticleSystem;
class SceneObject;
class SpriteRenderer;
} // namespace Platform

namespace Tovel {
class ActionListAsset;
class Parallax2D;
} // namespace Tovel

namespace Quorrin {

/// A press-and-hold control: holding it for `pressTime` seconds runs an action list; letting go earlier
/// runs nothing, and each press starts the full time again.
class HiddenRoomButton : public Platform::Component {
    DESCRIBED(HiddenRoomButton, Platform::Component)

public:
    void StartPress();
    void EndPress();

    Platform::Ref<Tovel::ActionListAsset> actionList;
    float pressTime = 10.0f;

private:
    Platform::Task<> PressCountDownRoutine();

    Platform::RoutineHandle runningRoutine;
};

/// Breaks a glass sprite through its animator, with an optional particle burst.
class GlassSpriteChanger : public Platform::Component {
    DESCRIBED(GlassSpriteChanger, Platform::Component)

public:
    void Change();
    void Shot();

    Platform::Ref<Platform::ParticleSystem> ps;

protected:
    void OnFirstFrame() override;

private:
    Platform::Ref<Platform::Animator> animator;
};

/// Burns out a set of torches together; nothing else can tint them while this lives.
class Torches : public Platform::Component {
    DESCRIBED(Torches, Platform::Component)

public:
    void TorchBurnOut();

    std::vector<Platform::Ref<Platform::Animator>> torchAnimators;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> torchRenderers;
    Platform::Color color = Platform::Color::White();

protected:
    void OnUpdate() override;
};

/// A periodic beat between 0 and 2 written to materials as "_beat", with a sound and an event at each
/// beat. While stopped the value climbs to 2 and holds.
class GateSyncSound : public Platform::Component {
    DESCRIBED(GateSyncSound, Platform::Component)

public:
    void Play() { isStop = false; }
    void Stop() { isStop = true; }
    void ChangeTime(int time);

    Platform::Ref<Platform::AudioSource> source;
    std::vector<Platform::Ref<Platform::MaterialAsset>> beatLists;
    Platform::CallbackList<> onBeat;
    float beat = 0.0f;
    /// Radians of phase per second.
    float timeMultiply = 0.4f;
    /// Peak of the beat curve before the clamp.
    float speed = 2.0f;
    /// The phase.
    float stockTime = 0.0f;
    float preBeat = 0.0f;
    bool isStop = false;

protected:
    void OnUpdate() override;

private:
    void WriteBeat();
};

/// Makes a character sprite hop to a target point, with take-off and landing sounds.
class BriselJump : public Platform::Component {
    DESCRIBED(BriselJump, Platform::Component)

public:
    void Jump();
    void ResetPos();

    Platform::Vector3 startPos{0.0f};
    Platform::Vector3 targetPos{0.0f};
    float power = 1.0f;
    float duration = 0.5f;
    Platform::Ease ease = Platform::Ease::OutQuad;
    Platform::Ref<Platform::AudioClipAsset> jumpClip;
    Platform::Ref<Platform::AudioClipAsset> landClip;
    Platform::Ref<Platform::AudioSource> source;
    /// Raised when the jump lands.
    Platform::CallbackList<> onJump;

protected:
    void OnFirstFrame() override;

private:
    void PlayClip(Platform::AudioClipAsset* clip);
};

/// Slows a particle system, and lowers a sound's pitch with it, while something stands in its 2D trigger
/// zone and `activeCheckTarget` is there and active. It counts frames, not seconds.
class CheckParticleTimescaleTrigger : public Platform::Component {
    DESCRIBED(CheckParticleTimescaleTrigger, Platform::Component)

public:
    void OnTriggerEnter2D() { enter = true; }
    void OnTriggerExit2D() { enter = false; }

    Platform::Ref<Platform::AudioSource> targetSource;
    float pitchMultiply = 0.5f;
    Platform::Ref<Platform::SceneObject> activeCheckTarget;
    Platform::Ref<Platform::ParticleSystem> ps;
    float min = 0.1f;
    float max = 1.0f;
    /// The current simulation speed.
    float intensity = 0.0f;
    bool enter = false;

protected:
    void OnUpdate() override;
};

/// Scrolls a parallax layer's offset for ever, wrapping between two limits.
class PrallaxOffsetScroll : public Platform::Component {
    DESCRIBED(PrallaxOffsetScroll, Platform::Component)

public:
    enum class ScrollDirection { X, Y };

    Platform::Ref<Tovel::Parallax2D> parallax;
    ScrollDirection direction = ScrollDirection::X;
    /// Signed offset change per second.
    float scrollPerSecond = 0.0f;
    float maxOffSet = 0.0f;
    float minOffSet = 0.0f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
};

/// A marker with no data and no behaviour; scenes tag objects with it.
class BreakStateNotification : public Platform::Component {
    DESCRIBED(BreakStateNotification, Platform::Component)
};

} // namespace Quorrin
