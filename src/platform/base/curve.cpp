/*
 * Evaluates and edits float curves made of keys sorted by time. Every lookup is a binary search,
 * so each way of changing the keys has to keep that order: SetKeys sorts, AddKey inserts in place,
 * and MoveKey removes and adds again. Evaluate finds the two keys around a time and passes them to
 * Hermite, while EvaluateStepped takes the earlier key's value alone.
 */
#include "platform/base/curve.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

bool SameTime(float a, float b) {
    return std::abs(a - b) < 1e-6f;
}

/// The Hermite segment between two keys, in the keys' own time, so slopes stay per second.
float Hermite(const Keyframe& from, const Keyframe& to, float time) {
    float span = to.time - from.time;
    // An infinite slope on either side holds the earlier value, and testing it here keeps infinity
    // out of the sums below.
    if (span <= 0.0f || std::isinf(from.outTangent) || std::isinf(to.inTangent)) {
        return from.value;
    }
    float t = (time - from.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    // The slopes are per second but t runs from 0 to 1, so they are scaled by span. With flat
    // slopes from 0 to 1, t = 0.25 makes h01 0.15625, which is the result.
    return h00 * from.value + h10 * span * from.outTangent + h01 * to.value + h11 * span * to.inTangent;
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> value) {
    SetKeys(std::move(value));
}

AnimationCurve AnimationCurve::Linear(float startTime, float startValue, float endTime, float endValue) {
    float span = endTime - startTime;
    // Both keys get the slope of the line, which makes the cubic straight: (0, 1) to (2, 5) gives
    // 2. Equal times would divide by zero, so they get a flat slope.
    float slope = span != 0.0f ? (endValue - startValue) / span : 0.0f;
    return AnimationCurve({{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float startTime, float endTime, float value) {
    return AnimationCurve({{startTime, value, 0.0f, 0.0f}, {endTime, value, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return AnimationCurve({{startTime, startValue, 0.0f, 0.0f}, {endTime, endValue, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    // NaN has no place in the order, so it takes the first key's value.
    if (std::isnan(time) || time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The time is now strictly between the first and last keys, so next is neither begin nor end
    // and next - 1 exists.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    return Hermite(*(next - 1), *next, time);
}

float AnimationCurve::EvaluateStepped(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A NaN time would break the order that the searches depend on.
    if (!std::isfinite(key.time)) {
        return -1;
    }
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && SameTime(at->time, key.time)) {
        return -1;
    }
    return static_cast<int>(keys.insert(at, key) - keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) {
        return -1;
    }
    Keyframe old = keys[static_cast<size_t>(index)];
    // The key is taken out first so that its own time cannot block the new one. With keys at 0, 1
    // and 2, moving key 0 to 1.5 returns index 1.
    RemoveKey(index);
    int placed = AddKey(key);
    if (placed < 0) {
        AddKey(old);
    }
    return placed;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) {
        keys.erase(keys.begin() + index);
    }
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= Length() || Length() < 2) {
        return;
    }
    // At either end the missing neighbour is the key itself, so the slope becomes one-sided. For
    // (0, 0), (1, 5), (2, 4), key 1 gets 2 and key 0 gets 5.
    const Keyframe& before = keys[static_cast<size_t>(std::max(index - 1, 0))];
    const Keyframe& after = keys[static_cast<size_t>(std::min(index + 1, Length() - 1))];
    float span = after.time - before.time;
    float slope = span > 0.0f ? (after.value - before.value) / span : 0.0f;
    keys[static_cast<size_t>(index)].inTangent = slope;
    keys[static_cast<size_t>(index)].outTangent = slope;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> value) {
    keys = std::move(value);
    Sort();
}

float AnimationCurve::EndTime() const {
    return keys.empty() ? 0.0f : keys.back().time;
}

void AnimationCurve::Sort() {
    // Keys with equal times are kept, in the order they were given.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

} // namespace Platform
