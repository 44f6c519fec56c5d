#pragma once
/// Vectors, rotations, colours and rectangles, with the conventions every layer relies on:
/// 32-bit floats, left-handed (x right, y up, z forward), Euler angles in degrees applied z, x, y.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

/// A colour with channels in 0..1; values outside are kept and only clamped when drawn.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    friend bool operator==(const Color& a, const Color& b);
    friend Color operator*(const Color& a, const Color& b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
    friend Color operator*(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
    friend Color operator+(const Color& a, const Color& b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
};

/// An axis-aligned rectangle from its minimum corner. It contains its minimum edges only.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 point) const;
    bool Overlaps(const Rect& other) const;
    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

namespace Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1e-5f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// Interpolates between a and b with t clamped to 0..1.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float LerpAngle(float a, float b, float t);
float MoveTowards(float current, float target, float maxDelta);
float SmoothStep(float from, float to, float t);
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);
bool Approximately(float a, float b);
float Sign(float value);
/// Rounds half to even.
float Round(float value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
/// Truncates towards zero; NaN gives 0 and values beyond the int range saturate.
int ToInt(double value);

Vector2 Lerp(Vector2 a, Vector2 b, float t);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
Color Lerp(const Color& a, const Color& b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
/// Normalising a zero vector gives zero.
Vector2 Normalize(Vector2 v);
Vector3 Normalize(Vector3 v);
float Magnitude(Vector3 v);
float Magnitude(Vector2 v);
float Distance(Vector3 a, Vector3 b);
float Distance(Vector2 a, Vector2 b);
float Dot(Vector3 a, Vector3 b);
Vector3 Cross(Vector3 a, Vector3 b);
/// The unsigned angle in degrees; 0 when either vector is zero.
float Angle(Vector3 from, Vector3 to);
float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
/// Equal within 1e-5 on each axis.
bool Equal(Vector3 a, Vector3 b);
bool Equal(Vector2 a, Vector2 b);
Vector3 Scale(Vector3 a, Vector3 b);

/// A rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(Vector3 degrees);
Quaternion Euler(float x, float y, float z);
/// The Euler angles of a rotation, each in 0..360.
Vector3 EulerAngles(Quaternion q);
Quaternion AngleAxis(float degrees, Vector3 axis);
/// A rotation whose forward is `forward`; a zero forward gives the identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
Quaternion Slerp(Quaternion a, Quaternion b, float t);
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
float Angle(Quaternion a, Quaternion b);
Quaternion Identity();
Quaternion Inverse(Quaternion q);
Vector3 Rotate(Quaternion q, Vector3 v);

Vector3 Forward();
Vector3 Up();
Vector3 Right();

} // namespace Math

/// A seedable generator. Integer ranges exclude their upper bound; empty and reversed ranges are safe.
class Random {
public:
    explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    /// In [min, max).
    int Range(int min, int max);
    /// In [min, max].
    float Range(float min, float max);
    float Value();

private:
    uint64_t state = 0;
};

} // namespace Platform
