/*
 * Animates values over time through callbacks. The factory functions build a shared state and
 * register it with the current runtime's manager, whose `Update` advances the clock of each
 * top-level tween and seeks it to that time. `Seek` waits out the delay, captures the start value
 * on its first run, applies the eased progress and finishes at the end. A sequence seeks its
 * children instead, so their time comes from it and not from the manager. Handles, manager,
 * sequences and awaiters share the state, so a setting made through one handle is seen by all.
 */
#include "platform/scene/tween.h"

#include "platform/base/log.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

// What a tween is and how far it has come. Held by shared pointer, so a handle can still ask about
// it after the manager has dropped it.
class TweenState {
public:
    LifeHandle target;
    // Tells a tween made without a target, which runs freely, from one whose target has died.
    bool hasTarget = false;
    float delay = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1;
    std::function<void()> begin;
    std::function<void(float)> apply;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    // Advanced by the manager for top-level tweens only; a child in a sequence is handed its time
    // through `Seek`.
    double elapsed = 0.0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    // Makes the manager skip this tween and then drop it; the sequence's item keeps it alive.
    bool inSequence = false;
    bool firstUpdate = true;

    // Either a child tween or a callback. `at` counts seconds from the end of the sequence's own
    // delay.
    struct Item {
        std::shared_ptr<TweenState> tween;
        float at = 0.0f;
        std::function<void()> callback;
        bool called = false;
    };
    bool isSequence = false;
    std::vector<Item> items;
    // Start of the latest appended tween or interval, where `Join` places its tween. Callbacks
    // leave it alone.
    float lastStart = 0.0f;

    // Whole length with the delay: a delay of 0.5, a duration of 2 and 3 loops give 6.5. A
    // sequence lasts until its latest item ends, which need not be the last one added.
    float Span() const {
        if (!isSequence) {
            return delay + duration * static_cast<float>(std::max(loops, 1));
        }
        float end = 0.0f;
        for (const Item& item : items) {
            end = std::max(end, item.at + (item.tween ? item.tween->Span() : 0.0f));
        }
        return delay + end;
    }

    bool TargetDead() const { return hasTarget && !target.Alive(); }

    /// Shows the tween as it is `t` seconds after it was made.
    void Seek(double t) {
        if (completed || killed) {
            return;
        }
        // Tested before any callback, because the transform tweens capture plain pointers to their
        // target. A target that dies during the delay ends the tween too, without `onComplete`.
        if (TargetDead()) {
            killed = true;
            return;
        }
        if (t < delay) {
            return;
        }
        double local = t - delay;
        // The start value is read after the delay, so changes made to it meanwhile are taken into
        // account.
        if (!started) {
            started = true;
            if (begin) {
                begin();
            }
        }
        if (isSequence) {
            bool all = true;
            for (Item& item : items) {
                if (item.callback) {
                    if (!item.called && local >= item.at) {
                        // Set before the call, so a callback that jumps its own sequence to the
                        // end is not called a second time.
                        item.called = true;
                        item.callback();
                    }
                    all = all && item.called;
                    continue;
                }
                // The child gets time relative to its own start: an item at 2 is sought to 0.5
                // when the sequence is at 2.5. It is also sought past its end, so a long frame
                // still brings it to its final value.
                if (local >= item.at) {
                    item.tween->Seek(local - item.at);
                }
                // A killed child counts as done, so it cannot hold the sequence open.
                all = all && (item.tween->completed || item.tween->killed);
            }
            if (onUpdate) {
                onUpdate();
            }
            // The time test keeps a sequence running to its full length even if its children were
            // killed early. `local` leaves out the delay, so it is taken off the span as well.
            if (all && local >= Span() - delay) {
                Finish();
            }
            return;
        }
        int loopCount = std::max(loops, 1);
        double total = static_cast<double>(duration) * loopCount;
        // Stays 1 for a zero duration and at the very end, where the remainder would be 0 and
        // throw the value back to its start. With a duration of 2 and 3 loops, 5 seconds gives 1 /
        // 2 = 0.5 and 6 seconds gives 1.
        float progress = 1.0f;
        if (duration > 0.0f && local < total) {
            double within = std::fmod(local, static_cast<double>(duration));
            progress = static_cast<float>(within / duration);
        }
        if (apply) {
            apply(Evaluate(ease, progress));
        }
        if (onUpdate) {
            onUpdate();
        }
        // Comes after `apply`, so `onComplete` sees the final value in place.
        if (local >= total) {
            Finish();
        }
    }

    void Finish() {
        if (completed) {
            return;
        }
        // Set before the callback, so finishing again from inside it does nothing.
        completed = true;
        if (onComplete) {
            onComplete();
        }
    }

    void JumpToEnd() {
        if (completed || killed) {
            return;
        }
        // One second past the end, so rounding in the span cannot leave the tween just short. A
        // tween that has not started yet still captures its start value on the way.
        Seek(Span() + 1.0);
    }
};

// Maps progress from 0 to 1 onto a curve that starts near 0 and ends near 1. The Back and Elastic
// curves leave that range in between, so `apply` must accept values outside it. The InOut curves
// join two halves at 0.5: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
float Evaluate(Ease ease, float t) {
    constexpr float back = 1.70158f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Math::Pi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * Math::Pi / 2.0f);
    case Ease::InOutSine:
        return -(std::cos(Math::Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::InExpo:
        // The power alone would give about 0.001 at 0, so the ends of the Expo curves are returned
        // exactly.
        return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InBack:
        // Dips below 0 first: at 0.5 it gives about -0.088.
        return (back + 1.0f) * t * t * t - back * t * t;
    case Ease::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
    }
    case Ease::InOutBack: {
        float c = back * 1.525f;
        return t < 0.5f
                   ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                   : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
    }
    // Four parabolas that meet at 1. `n` is `d` squared, so the first reaches 1 at t = 1 / d; the
    // later ones bottom out at 0.75, 0.9375 and 0.984375.
    case Ease::OutBounce: {
        const float n = 7.5625f;
        const float d = 2.75f;
        if (t < 1.0f / d) {
            return n * t * t;
        }
        if (t < 2.0f / d) {
            t -= 1.5f / d;
            return n * t * t + 0.75f;
        }
        if (t < 2.5f / d) {
            t -= 2.25f / d;
            return n * t * t + 0.9375f;
        }
        t -= 2.625f / d;
        return n * t * t + 0.984375f;
    }
    case Ease::OutElastic: {
        // Without this the curve would end at about 1.0005, since the swing has not quite died out
        // at 1.
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        float c = (2.0f * Math::Pi) / 3.0f;
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    }
    return t;
}

namespace {

std::shared_ptr<TweenState> Register(std::shared_ptr<TweenState> state) {
    Runtime::Current().Tweens().Add(state);
    return state;
}

// Blends from the value found at the start to `to`: from 2 to 10 at 0.25 gives 4. An empty life
// handle means the tween has no target to watch.
template <class V>
Tween MakeTween(std::function<V()> get, std::function<void(V)> set, V to, float duration, LifeHandle target) {
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(duration, 0.0f);
    state->target = target;
    state->hasTarget = static_cast<bool>(target);
    // Shared, because `begin` writes the start value and `apply`, a separate function object,
    // reads it.
    auto from = std::make_shared<V>();
    state->begin = [get, from] {
        *from = get();
    };
    state->apply = [set, from, to](float t) {
        set(*from + (to - *from) * t);
    };
    return Tween(Register(state));
}

} // namespace

Tween& Tween::SetEase(Ease ease) {
    if (state) {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state) {
        state->delay = std::max(seconds, 0.0f);
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (state) {
        state->unscaled = unscaled;
    }
    return *this;
}

// Counts below 1 become 1, so there is no endless loop. Each loop starts again from the captured
// value.
Tween& Tween::SetLoops(int loops) {
    if (state) {
        state->loops = std::max(loops, 1);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (state) {
        state->onUpdate = std::move(callback);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

// Without `complete` the value stays where it is and `onComplete` is not called. With it, the
// tween is brought to its end first; `Finish` then does nothing if the jump has already completed
// it.
void Tween::Kill(bool complete) {
    if (!state || state->killed || state->completed) {
        return;
    }
    if (complete) {
        state->JumpToEnd();
        state->Finish();
        return;
    }
    state->killed = true;
}

bool Tween::Active() const {
    return state && !state->killed && !state->completed;
}
bool Tween::Completed() const {
    return state && state->completed;
}
float Tween::Duration() const {
    return state ? state->Span() : 0.0f;
}

// Starts the tween once everything added so far has ended: after a 2-second tween joined by a
// 5-second one, the next starts at 5, not 2.
Tween& Tween::Append(Tween tween) {
    if (state && tween.state) {
        tween.state->inSequence = true;
        float at = 0.0f;
        for (const auto& item : state->items) {
            at = std::max(at, item.at + (item.tween ? item.tween->Span() : 0.0f));
        }
        state->lastStart = at;
        state->items.push_back({std::move(tween.state), at, {}, false});
    }
    return *this;
}

// Starts together with the latest appended tween or interval, or at 0 if there is none.
Tween& Tween::Join(Tween tween) {
    if (state && tween.state) {
        tween.state->inSequence = true;
        state->items.push_back({std::move(tween.state), state->lastStart, {}, false});
    }
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (state) {
        // An empty tween that only takes up time. It is not registered, since the sequence alone
        // drives it.
        auto gap = std::make_shared<TweenState>();
        gap->duration = std::max(seconds, 0.0f);
        gap->inSequence = true;
        Append(Tween(gap));
    }
    return *this;
}

// A callback takes no time, so a tween appended next starts at the same moment; the callback runs
// first because items are visited in the order they were added.
Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (state) {
        float at = 0.0f;
        for (const auto& item : state->items) {
            at = std::max(at, item.at + (item.tween ? item.tween->Span() : 0.0f));
        }
        state->items.push_back({nullptr, at, std::move(callback), false});
    }
    return *this;
}

// A killed tween is not ready here; the `abandon` test reports that case instead of the condition.
bool Tween::Awaiter::await_ready() const noexcept {
    return !state || state->completed;
}

Tween::Awaiter Tween::operator co_await() const {
    Awaiter awaiter;
    awaiter.state = state;
    awaiter.kind = WaitKind::Condition;
    // The tests hold their own reference, so they stay valid after the manager and all handles
    // have let the tween go.
    std::shared_ptr<TweenState> watched = state;
    awaiter.condition = [watched] {
        return !watched || watched->completed;
    };
    awaiter.abandon = [watched] {
        return watched && watched->killed;
    };
    return awaiter;
}

Tween TweenFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                 LifeHandle target) {
    return MakeTween<float>(std::move(get), std::move(set), to, duration, target);
}

Tween TweenVector3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration,
                   LifeHandle target) {
    return MakeTween<Vector3>(std::move(get), std::move(set), to, duration, target);
}

Tween TweenVector2(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration,
                   LifeHandle target) {
    return MakeTween<Vector2>(std::move(get), std::move(set), to, duration, target);
}

// Blends each channel separately, alpha included.
Tween TweenColor(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                 LifeHandle target) {
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(duration, 0.0f);
    state->target = target;
    state->hasTarget = static_cast<bool>(target);
    auto from = std::make_shared<Color>();
    state->begin = [get = std::move(get), from] {
        *from = get();
    };
    state->apply = [set = std::move(set), from, to](float t) {
        const Color& a = *from;
        set({a.r + (to.r - a.r) * t, a.g + (to.g - a.g) * t, a.b + (to.b - a.b) * t, a.a + (to.a - a.a) * t});
    };
    return Tween(Register(state));
}

// The goal is fixed in world space: each step converts through the parent's current pose, so a
// moving parent does not carry it along. The life handle guards the captured pointer.
Tween TweenPosition(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return TweenVector3([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration,
                        transform.Life());
}

Tween TweenLocalPosition(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return TweenVector3([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, to,
                        duration, transform.Life());
}

Tween TweenLocalScale(Transform& transform, Vector3 to, float duration) {
    Transform* t = &transform;
    return TweenVector3([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, to,
                        duration, transform.Life());
}

namespace {

// Swings around the start value and returns to it. `vibrato` counts half waves; swings against the
// punch are scaled by `elasticity`, and all shrink linearly. With vibrato 2 and elasticity 0.5,
// progress 0.25 gives 0.75 of the punch and 0.75 gives -0.125 of it.
Tween Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float duration,
            int vibrato, float elasticity, LifeHandle target) {
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(duration, 0.0f);
    state->ease = Ease::Linear;
    state->target = target;
    state->hasTarget = static_cast<bool>(target);
    auto origin = std::make_shared<Vector3>();
    state->begin = [get = std::move(get), origin] {
        *origin = get();
    };
    float cycles = static_cast<float>(std::max(vibrato, 1));
    float bounce = Math::Clamp01(elasticity);
    state->apply = [set = std::move(set), origin, punch, cycles, bounce](float t) {
        // Lands on the captured value itself, also for an ease that runs past 1, where the decay
        // would turn negative.
        if (t >= 1.0f) {
            set(*origin);
            return;
        }
        float decay = 1.0f - t;
        float wave = std::sin(t * cycles * Math::Pi);
        float swing = wave >= 0.0f ? wave : wave * bounce;
        set(*origin + punch * (swing * decay));
    };
    return Tween(Register(state));
}

} // namespace

Tween PunchLocalPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Punch([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, punch,
                 duration, vibrato, elasticity, transform.Life());
}

Tween PunchLocalScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    return Punch([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, punch, duration,
                 vibrato, elasticity, transform.Life());
}

// Moves in a straight line and adds `jumps` equal hops on y. Each hop is a parabola peaking at
// `power`: with 2 jumps, progress 0.25 gives phase 0.5 and 4 * 0.5 * 0.5 = 1, the full height.
Tween JumpLocal(Transform& transform, Vector3 to, float power, int jumps, float duration) {
    auto state = std::make_shared<TweenState>();
    state->duration = std::max(duration, 0.0f);
    state->ease = Ease::Linear;
    state->target = transform.Life();
    state->hasTarget = true;
    Transform* t = &transform;
    auto from = std::make_shared<Vector3>();
    state->begin = [t, from] {
        *from = t->LocalPosition();
    };
    int count = std::max(jumps, 1);
    state->apply = [t, from, to, power, count](float progress) {
        Vector3 position = *from + (to - *from) * progress;
        float phase = std::fmod(progress * static_cast<float>(count), 1.0f);
        if (progress < 1.0f) {
            position.y += power * 4.0f * phase * (1.0f - phase);
        }
        t->SetLocalPosition(position);
    };
    return Tween(Register(state));
}

// Starts out empty. Add its items before the next update, because an empty sequence has no length
// and completes on its first one.
Tween Sequence() {
    auto state = std::make_shared<TweenState>();
    state->isSequence = true;
    state->ease = Ease::Linear;
    return Tween(Register(state));
}

// A tween of no duration whose delay does the waiting. It has no target, so it fires regardless of
// which objects are still alive, and it counts scaled time unless set otherwise.
Tween DelayedCall(float seconds, std::function<void()> callback) {
    auto state = std::make_shared<TweenState>();
    state->duration = 0.0f;
    state->delay = std::max(seconds, 0.0f);
    state->onComplete = std::move(callback);
    return Tween(Register(state));
}

TweenManager::TweenManager(const Time& time) : time(time) {}
TweenManager::~TweenManager() = default;

// A tween made inside a callback waits in `added`, so the list does not change while `Update`
// walks it. Its first update comes with the next call.
void TweenManager::Add(std::shared_ptr<TweenState> tween) {
    (updating ? added : tweens).push_back(std::move(tween));
}

void TweenManager::Update() {
    updating = true;
    for (size_t i = 0; i < tweens.size(); ++i) {
        TweenState& tween = *tweens[i];
        if (tween.inSequence || tween.killed || tween.completed) {
            continue;
        }
        // The first update shows the tween at time 0; the frame's delta covers time before the
        // tween existed and is not counted.
        if (!tween.firstUpdate) {
            tween.elapsed += tween.unscaled ? time.unscaledDeltaTime : time.deltaTime;
        }
        tween.firstUpdate = false;
        // A callback that throws ends only its own tween, or the whole sequence it belongs to; the
        // others still get their update.
        try {
            tween.Seek(tween.elapsed);
        } catch (const std::exception& exception) {
            Log::Error("A tween's callback failed: {}", exception.what());
            tween.killed = true;
        }
    }
    updating = false;
    // Removal waits until the walk is over. Children of a sequence leave the list here too.
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& tween) {
        return tween->inSequence || tween->killed || tween->completed;
    });
    tweens.insert(tweens.end(), added.begin(), added.end());
    added.clear();
}

void TweenManager::KillAll() {
    for (auto& tween : tweens) {
        // Marked as well as dropped, because handles and awaiters may still hold the state and
        // must see that it has ended. `onComplete` is not called.
        tween->killed = true;
    }
    tweens.clear();
    added.clear();
}

} // namespace Platform
