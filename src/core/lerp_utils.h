#pragma once
/// Frame-rate independent smoothing of a value towards a target that may change while it runs. The owner
/// calls `Update` once a frame with the value it shows; a smoothing at speed s takes 2 / s seconds of game
/// time, so it stops while the game is paused. The result depends only on the start and target stored when
/// the smoothing began.

#include "platform/base/math.h"

namespace Tovel {

namespace Detail {

/// When two values count as the same: the target is reached, or has not changed.
template <class T>
struct LerpTraits;

template <>
struct LerpTraits<float> {
    static bool Same(float a, float b) { return Platform::Math::Approximately(a, b); }
};

template <>
struct LerpTraits<Platform::Vector2> {
    static bool Same(Platform::Vector2 a, Platform::Vector2 b);
};

template <>
struct LerpTraits<Platform::Vector3> {
    static bool Same(Platform::Vector3 a, Platform::Vector3 b);
};

template <>
struct LerpTraits<Platform::Quaternion> {
    static bool Same(Platform::Quaternion a, Platform::Quaternion b);
};

/// The game's frame time, scaled.
float ScaledDeltaTime();

template <class T, class Derived>
class Smoother {
public:
    explicit Smoother(bool linearMotion) : linearMotion(linearMotion) {}

    T Update(T current, T newTarget, float newMoveSpeed) {
        if (LerpTraits<T>::Same(newTarget, current)) {
            if (isRunning) {
                isRunning = false;
                return newTarget;
            }
            return current;
        }
        if (isRunning && (!LerpTraits<T>::Same(newTarget, targetValue) ||
                          !Platform::Math::Approximately(newMoveSpeed, moveSpeed))) {
            isRunning = false;
        }
        if (!isRunning) {
            isRunning = true;
            percentageComplete = 0.0f;
            moveSpeed = newMoveSpeed;
            startValue = current;
            targetValue = newTarget;
        }
        percentageComplete += ScaledDeltaTime() * moveSpeed * 0.5f;
        if (percentageComplete >= 1.0f) {
            percentageComplete = 1.0f;
            isRunning = false;
            return targetValue;
        }
        float factor = linearMotion ? percentageComplete
                                    : 1.0f - (percentageComplete - 1.0f) * (percentageComplete - 1.0f);
        return static_cast<const Derived&>(*this).Blend(startValue, targetValue, factor);
    }

    /// The target when a smoothing runs, which then stops; else the current value.
    T End(T current, T target) {
        if (!isRunning) {
            return current;
        }
        isRunning = false;
        return target;
    }

    bool IsRunning() const { return isRunning; }
    float PercentageComplete() const { return percentageComplete; }

protected:
    bool linearMotion;
    float moveSpeed = 0.0f;
    bool isRunning = false;
    float percentageComplete = 0.0f;
    T startValue{};
    T targetValue{};
};

} // namespace Detail

class LerpUtils {
public:
    /// The rotation a fraction t of the shorter way from one to the other, at unit length.
    static Platform::Quaternion NormalisedLerp(Platform::Quaternion from, Platform::Quaternion to, float t);

    class FloatLerp : public Detail::Smoother<float, FloatLerp> {
    public:
        using Smoother::Smoother;
        /// The next `Update` starts afresh.
        void Reset() { isRunning = false; }
        float Blend(float from, float to, float t) const { return Platform::Math::Lerp(from, to, t); }
    };

    class Vector2Lerp : public Detail::Smoother<Platform::Vector2, Vector2Lerp> {
    public:
        using Smoother::Smoother;
        Platform::Vector2 Blend(Platform::Vector2 from, Platform::Vector2 to, float t) const {
            return Platform::Math::Lerp(from, to, t);
        }
    };

    class Vector3Lerp : public Detail::Smoother<Platform::Vector3, Vector3Lerp> {
    public:
        using Smoother::Smoother;
        Platform::Vector3 Blend(Platform::Vector3 from, Platform::Vector3 to, float t) const {
            return Platform::Math::Lerp(from, to, t);
        }
    };

    class QuaternionLerp : public Detail::Smoother<Platform::Quaternion, QuaternionLerp> {
    public:
        QuaternionLerp(bool linearMotion, bool useSlerp) : Smoother(linearMotion), useSlerp(useSlerp) {}
        /// Spherical with `useSlerp`, else normalised linear.
        Platform::Quaternion Blend(Platform::Quaternion from, Platform::Quaternion to, float t) const;

    private:
        bool useSlerp;
    };
};

} // namespace Tovel
