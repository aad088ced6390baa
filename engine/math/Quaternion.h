#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// A rotation. Euler angles are in degrees and applied z, then x, then y, as the
// game's original engine does, so rotating about z alone is a 2D rotation.
struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);

    // Angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;

    // True when both describe the same rotation within a small tolerance.
    static bool Approximately(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f);
};

}  // namespace engine
