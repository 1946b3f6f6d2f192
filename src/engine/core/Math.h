/*
 * Gives small value types for 2D and 3D vectors and scalar helpers for clamping, blending,
 * stepping and wrapping angles. The vectors convert into each other implicitly, so they mix freely
 * in expressions. Blending differs between the two groups: the vector Lerps extrapolate, while
 * Mathf::Lerp clamps.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// Degrees to radians, the factor the game's formulas are written with.
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares components exactly, with no tolerance, so computed values that differ by rounding
    // are unequal.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Leaves t unclamped: from (0, 0) to (10, 20) with t = 1.5 gives (15, 30).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, with z set to 0. Going to Vector2 and back therefore loses z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr operator Vector2() const { return {x, y}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
};

namespace Mathf {
// The upper bound is applied last, so hi wins if lo is greater than hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Never overshoots for a maxDelta of zero or more: with maxDelta 2, going from 3 to 10 gives 5,
// while 9 to 10 returns exactly 10.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// An angle in degrees brought into [0, 360).
inline float Repeat360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 below; 725 gives 5.
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float, which lies outside the
    // range.
    if (r >= 360.f) r = 0;
    return r;
}
}  // namespace Mathf

}  // namespace engine
