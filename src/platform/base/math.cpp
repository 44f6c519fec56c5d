/*
 * Scalar, vector, colour and rotation arithmetic, with a small seeded random generator at the end.
 * Angles go in and come out in degrees and become radians only around the trigonometric calls.
 * Float-to-int conversions meet in ToInt, and several functions give degenerate input, such as a
 * zero-length vector, a fixed result instead of dividing by zero. Euler builds a rotation from
 * three AngleAxis turns, and EulerAngles relies on that same order to take it apart, so the two
 * must change together.
 */
#include "platform/base/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

bool operator==(const Color& a, const Color& b) {
    return Math::Approximately(a.r, b.r) && Math::Approximately(a.g, b.g) && Math::Approximately(a.b, b.b) &&
           Math::Approximately(a.a, b.a);
}

bool Rect::Contains(Vector2 point) const {
    // The minimum edges are inside and the maximum edges outside, so a point on the border between
    // two adjoining rectangles belongs to only one of them.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons: rectangles that merely touch do not overlap.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

namespace Math {

float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) {
        return 0.0f;
    }
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;
    }
    // Rounding down makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp catches results that float rounding puts just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Rises to `length` and falls back: PingPong(5, 3) repeats 5 within 6, then gives 3 - |5 - 3|
    // = 1.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the shorter way round: from 10 to 350 the difference of 340 becomes -20. Exactly half
    // a turn stays +180.
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target keeps repeated steps from swinging past it. A negative
    // `maxDelta` fails this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Flattens both ends of the curve: t = 0.25 becomes 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude, so values near 1000 may differ by about
    // 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f * 1e-5f);
}

float Sign(float value) {
    // Zero counts as positive, so the result is never 0.
    return value >= 0.0f ? 1.0f : -1.0f;
}
float Round(float value) {
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return std::nearbyint(value);
}
int RoundToInt(float value) {
    return ToInt(std::nearbyint(value));
}
int FloorToInt(float value) {
    return ToInt(std::floor(value));
}
int CeilToInt(float value) {
    return ToInt(std::ceil(value));
}

// Casting a value that int cannot hold is undefined behaviour, so large values stop at the limits.
// NaN is taken out first because it would fail both range tests and reach the cast.
int ToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 delta = target - current;
    float distance = Magnitude(delta);
    // The zero test matters when `maxDistance` is negative: the first test then fails even at the
    // target, and the step below would divide by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + delta / distance * maxDistance;
}

Vector2 Normalize(Vector2 v) {
    float length = Magnitude(v);
    return length > 1e-5f ? v / length : Vector2(0.0f);
}

Vector3 Normalize(Vector3 v) {
    float length = Magnitude(v);
    // AngleAxis and LookRotation compare the result with this exact zero vector to detect a
    // missing direction.
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

float Magnitude(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
float Magnitude(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float Distance(Vector3 a, Vector3 b) {
    return Magnitude(b - a);
}
float Distance(Vector2 a, Vector2 b) {
    return Magnitude(b - a);
}
float Dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 Cross(Vector3 a, Vector3 b) {
    return glm::cross(a, b);
}

float Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(Dot(from, from) * Dot(to, to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    float cosine = Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float angle = Angle(from, to);
    Vector3 cross = Cross(from, to);
    // The sign tells which side of `axis` the turn lies on: from x to y about +z is +90, from y to
    // x is -90.
    return Dot(axis, cross) < 0.0f ? -angle : angle;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    float squared = Dot(normal, normal);
    if (squared < 1e-15f) {
        return v;
    }
    // Dividing by the squared length means the normal need not have unit length.
    return v - normal * (Dot(v, normal) / squared);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float length = Magnitude(v);
    if (length > maxLength && length > 0.0f) {
        return v / length * maxLength;
    }
    return v;
}

bool Equal(Vector3 a, Vector3 b) {
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f && std::fabs(a.z - b.z) <= 1e-5f;
}

bool Equal(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) <= 1e-5f && std::fabs(a.y - b.y) <= 1e-5f;
}
Vector3 Scale(Vector3 a, Vector3 b) {
    return a * b;
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Normalize(axis);
    if (n == Vector3(0.0f)) {
        return Identity();
    }
    return glm::angleAxis(degrees * Deg2Rad, n);
}

Quaternion Euler(Vector3 degrees) {
    // The rightmost factor acts first: the turn is about z, then x, then y.
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}

static float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Without this, a tiny negative angle left by rounding would read as almost 360 instead of 0.
    if (wrapped >= 360.0f - 1e-4f) {
        wrapped = 0.0f;
    }
    return wrapped;
}

// The angles describe the same rotation but may not be those given to Euler, since asin keeps
// pitch within 90 degrees of level: (100, 0, 0) comes back as about (80, 180, 180).
Vector3 EulerAngles(Quaternion q) {
    q = glm::normalize(q);
    // Rotation order y * x * z: recover pitch from the matrix element that holds only sin(x).
    glm::mat3 m = glm::mat3_cast(q);
    float sinX = -m[2][1];
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With pitch at about 90 degrees up or down, y and z turn about the same line and cannot
        // be told apart, so z is set to 0 and y carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Normalize(forward);
    if (f == Vector3(0.0f)) {
        return Identity();
    }
    Vector3 r = Normalize(Cross(up, f));
    if (r == Vector3(0.0f)) {
        // Forward is parallel to up: pick any right-angle axis.
        r = Normalize(Cross(Vector3(1, 0, 0), f));
        // Still zero when forward lies along x, so the z axis serves instead.
        if (r == Vector3(0.0f)) {
            r = Normalize(Cross(Vector3(0, 0, 1), f));
        }
    }
    // Already of unit length, as f and r are perpendicular unit vectors.
    Vector3 u = Cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value. Angles below roughly 0.16 degrees
    // come out as 0, which makes RotateTowards finish on its target.
    float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(std::min(dot, 1.0f)) * 2.0f * Rad2Deg;
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Identity() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}
Quaternion Inverse(Quaternion q) {
    return glm::inverse(q);
}
Vector3 Rotate(Quaternion q, Vector3 v) {
    return q * v;
}
Vector3 Forward() {
    return {0, 0, 1};
}
Vector3 Up() {
    return {0, 1, 0};
}
Vector3 Right() {
    return {1, 0, 0};
}

} // namespace Math

void Random::Seed(uint64_t seed) {
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
    state = seed ? seed : 0x9E3779B97F4A7C15ull;
}

uint32_t Random::Next() {
    // xorshift64*: small, fast, and the same sequence on every platform.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
}

int Random::Range(int min, int max) {
    // `max` is exclusive. An empty or reversed range returns `min` without advancing the sequence.
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits because the difference can overflow int: -2000000000 to 2000000000 spans
    // 4000000000.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216 and
    // 1 is never returned.
    return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace Platform
