/*
 * Provides by-value arithmetic for 2D points and sizes, and converts them to and from the float
 * list used in content. The arithmetic operators return new values, and the compound assignments
 * are built on them. Loading checks the list's length first, so a list of the wrong length yields
 * no value instead of a partly filled point.
 */
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "engine/reflection/ReflectedAs.h"

namespace engine {

// A 2D point or size in UI units (pixels before a canvas scale factor); y goes up.
struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 half() { return {0.5f, 0.5f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares components exactly, so results that differ only by rounding are unequal.
    constexpr bool operator==(const Vector2&) const = default;
    // Index 0 selects x; any other index selects y.
    float& operator[](int axis) { return axis == 0 ? x : y; }
    float operator[](int axis) const { return axis == 0 ? x : y; }

    // Component-wise product, as anchors times a parent size.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from (0, 0) to (10, 20), 0.25 gives (2.5, 5) and 1.5 gives (15, 30).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

}  // namespace engine

// Content writes a point or size as [x, y].
template <>
struct engine::ReflectedAs<engine::Vector2> {
    using Stored = std::vector<float>;
    static constexpr const char* kForm = "[x, y]";
    static Stored Store(const Vector2& v) { return {v.x, v.y}; }
    static std::optional<Vector2> TryLoad(const Stored& s) {
        if (s.size() != 2)
            return std::nullopt;
        return Vector2(s[0], s[1]);
    }
};
