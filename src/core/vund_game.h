#pragma once
/// Framework utilities shared by every part.

#include "platform/base/math.h"

#include <string>

namespace Platform {
class AnimationCurve;
class Camera;
} // namespace Platform

namespace Tovel {

class References;

/// The easing of camera transitions and of moving objects.
enum class MoveMethod : int { Linear, Smooth, Curved, EaseIn, EaseOut, CustomCurve };

class VundGame {
public:
    /// The `References` asset from the packaged resources.
    static References* GetReferences();
    /// Escapes the record separator and ":" so that a free text can sit inside a save string.
    static std::string PrepareStringForSaving(const std::string& text);
    static std::string PrepareStringForLoading(const std::string& text);
    // TODO(VundGame): text tokens, formulas and the other helpers.

    /// Eases a progress t of 0..1: Linear t; Smooth and Curved (1 - cos(pi t)) / 2; EaseIn 1 - cos(t pi/2);
    /// EaseOut sin(t pi/2); CustomCurve the curve over its key range, or 1 without a curve.
    static float Interpolate(float t, MoveMethod method, const Platform::AnimationCurve* curve = nullptr);
    /// The eased progress of something that began at game time `startTime` and lasts `duration`.
    static float Interpolate(float startTime, float duration, MoveMethod method,
                             const Platform::AnimationCurve* curve = nullptr);
    /// The camera's perspective projection with its vanishing point moved by `offset`, in units of half the
    /// view: a 2D perspective camera pans its picture this way without moving.
    static Platform::Matrix4x4 SetVanishingPoint(const Platform::Camera& camera, Platform::Vector2 offset,
                                                 bool accountForFOV);
};

} // namespace Tovel
