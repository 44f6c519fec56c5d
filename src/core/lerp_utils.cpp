/*
 * Supplies the smoother's type-specific parts: closeness tests on squared distance or quaternion
 * dot product, the frame time, and rotation blending.
 */
#include "core/lerp_utils.h"

#include "platform/scene/runtime.h"

#include <glm/gtc/quaternion.hpp>

namespace Tovel::Detail {

namespace {

// A distance below 1e-5, squared as a float.
constexpr float closeEnough = 9.9999994e-11f;

} // namespace

bool LerpTraits<Platform::Vector2>::Same(Platform::Vector2 a, Platform::Vector2 b) {
    Platform::Vector2 difference = a - b;
    return glm::dot(difference, difference) < closeEnough;
}

bool LerpTraits<Platform::Vector3>::Same(Platform::Vector3 a, Platform::Vector3 b) {
    Platform::Vector3 difference = a - b;
    return glm::dot(difference, difference) < closeEnough;
}

bool LerpTraits<Platform::Quaternion>::Same(Platform::Quaternion a, Platform::Quaternion b) {
    return glm::dot(a, b) > 0.99999899f;
}

float ScaledDeltaTime() {
    return Platform::Runtime::Current().time.deltaTime;
}

} // namespace Tovel::Detail

namespace Tovel {

Platform::Quaternion LerpUtils::QuaternionLerp::Blend(Platform::Quaternion from, Platform::Quaternion to,
                                                      float t) const {
    t = Platform::Math::Clamp01(t);
    return useSlerp ? Platform::Math::Slerp(from, to, t) : NormalisedLerp(from, to, t);
}

Platform::Quaternion LerpUtils::NormalisedLerp(Platform::Quaternion from, Platform::Quaternion to, float t) {
    // A quaternion and its negation are the same rotation, so flipping one end when the dot
    // product is negative takes the shorter arc.
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    // The weighted sum of unit quaternions falls inside the unit sphere, so it is rescaled: at dot
    // 0 and t 0.5 its length is about 0.707. After the flip it cannot reach zero for t within 0 to
    // 1.
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace Tovel
