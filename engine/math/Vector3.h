/*
 * Provides by-value 3D arithmetic, the products that quaternion rotation builds on, and conversion
 * to and from a three-float list. A Vector2 converts to a Vector3 implicitly, with z at 0, while
 * the way back must be spelled out. It gets the ReflectedAs template through Vector2.h, so that
 * include serves both the conversions and the specialisation below.
 */
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// A point, direction or scale in the scene's 3D space (UI lives in the x-y plane).
struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    // Explicit because it drops z, which an implicit conversion would lose silently.
    constexpr explicit operator Vector2() const { return {x, y}; }

    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Component-wise division that leaves a zero divisor's axis at zero instead of producing inf.
    static constexpr Vector3 SafeDivide(Vector3 a, Vector3 b) {
        // Only an exact zero is special: (6, 4, 5) by (2, 0, 5) gives (3, 0, 1), while a tiny
        // divisor still divides.
        return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result: (1, 0, 0) with (0, 1, 0) gives
    // (0, 0, 1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // t outside 0 to 1 extrapolates past the ends.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
};

}  // namespace engine

// Content writes a 3D point or scale as [x, y, z].
template <>
struct engine::ReflectedAs<engine::Vector3> {
    using Stored = std::vector<float>;
    static constexpr const char* kForm = "[x, y, z]";
    static Stored Store(const Vector3& v) { return {v.x, v.y, v.z}; }
    // Needs exactly three numbers; a two-number list is refused, not given a z of 0.
    static std::optional<Vector3> TryLoad(const Stored& s) {
        if (s.size() != 3)
            return std::nullopt;
        return Vector3(s[0], s[1], s[2]);
    }
};
