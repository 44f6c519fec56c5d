#pragma once
/// A float curve through keys, each with its own in and out slope, joined by cubic Hermite segments. Clips
/// key fields with it, tweens ease with it, and the framework authors falloffs and timings with it.

#include <cstddef>
#include <vector>

namespace Platform {

template <class T>
class Type;

/// One key of a curve: a value at a time, with the slopes (value per second) that arrive and leave.
/// An infinite out slope holds the value until the next key.
struct Keyframe {
    static void Describe(Type<Keyframe>& type);

    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// Keys are kept sorted by time. Before the first key and after the last, the curve holds their values.
class AnimationCurve {
public:
    static void Describe(Type<AnimationCurve>& type);

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (startTime, startValue) to (endTime, endValue).
    static AnimationCurve Linear(float startTime, float startValue, float endTime, float endValue);
    static AnimationCurve Constant(float startTime, float endTime, float value);
    /// Flat at both ends, smooth in between.
    static AnimationCurve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    /// The value of the last key at or before `time`: for ints, flags and other values that jump.
    float EvaluateStepped(float time) const;

    /// Adds a key with flat slopes and returns its index, or -1 when a key already has that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    /// Replaces key `index` and returns its new index after re-sorting, or -1 for a bad index or a time
    /// taken by another key.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    /// Sets each slope of key `index` to the line through its neighbours.
    void SmoothTangents(int index);

    int Length() const { return static_cast<int>(keys.size()); }
    const Keyframe& operator[](int index) const { return keys[static_cast<std::size_t>(index)]; }
    const std::vector<Keyframe>& Keys() const { return keys; }
    void SetKeys(std::vector<Keyframe> value);
    /// The time of the last key, or 0 with none.
    float EndTime() const;

private:
    void Sort();

    std::vector<Keyframe> keys;
};

} // namespace Platform
