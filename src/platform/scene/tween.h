#pragma once
/// Tweens: a value moved over time with an ease. A tween reads its start value when it begins (after its
/// delay), updates in creation order, never replaces another, is unclamped, and dies with its target.
/// A zero-length tween applies at the next tween update. The default ease is OutQuad.
///
///     co_await TweenPosition(transform, target, 0.5f).SetEase(Ease::InOutSine);

#include "platform/base/life.h"
#include "platform/base/math.h"
#include "platform/scene/routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform {

struct Time;
class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

float Evaluate(Ease ease, float t);

class TweenState;

/// A handle to a tween or a sequence; setters chain. Awaiting it resumes when it completes; a routine
/// awaiting one that is killed is dropped.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetLoops(int loops);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    /// Ends the tween; with `complete` it jumps to the end and runs its completion first.
    void Kill(bool complete = false);
    bool Active() const;
    bool Completed() const;
    float Duration() const;
    explicit operator bool() const { return static_cast<bool>(state); }

    /// Sequences: `Append` runs after what is there, `Join` alongside the last appended.
    Tween& Append(Tween tween);
    Tween& Join(Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);

    struct Awaiter : WaitAwaiter {
        std::shared_ptr<TweenState> state;
        bool await_ready() const noexcept;
    };
    Awaiter operator co_await() const;

    const std::shared_ptr<TweenState>& State() const { return state; }

private:
    std::shared_ptr<TweenState> state;
};

/// Moves a float from what `get` reads (at the start) to `to`; `target` ends it when it dies.
Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                 LifeHandle target = {});
Tween TweenVector3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration,
                   LifeHandle target = {});
Tween TweenVector2(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration,
                   LifeHandle target = {});
Tween TweenColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                 LifeHandle target = {});
Tween TweenPosition(Transform& transform, Vector3 to, float duration);
Tween TweenLocalPosition(Transform& transform, Vector3 to, float duration);
Tween TweenLocalScale(Transform& transform, Vector3 to, float duration);
/// Shakes a value back and forth about where it was, ending where it began.
Tween PunchLocalPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
Tween PunchLocalScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
/// Hops to `to` in `jumps` arcs of height `power`.
Tween JumpLocal(Transform& transform, Vector3 to, float power, int jumps, float duration);
/// An empty sequence to Append to.
Tween Sequence();
/// Waits `seconds` and then calls `callback`.
Tween DelayedCall(float seconds, std::function<void()> callback);

class TweenManager {
public:
    explicit TweenManager(const Time& time);
    ~TweenManager();
    void Add(std::shared_ptr<TweenState> tween);
    void Update();
    void KillAll();
    int Count() const { return static_cast<int>(tweens.size()); }

private:
    const Time& time;
    std::vector<std::shared_ptr<TweenState>> tweens;
    std::vector<std::shared_ptr<TweenState>> added;
    bool updating = false;
};

} // namespace Platform
