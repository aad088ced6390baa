#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// Angle arithmetic, a critically damped smoothing step, wrapped indices and
// squared distances. Pure functions.
struct MathUtils {
    // t - floor(t / length) * length, clamped to [0, length].
    static float Repeat(float t, float length);
    // The signed shortest turn from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // An angle in [0, 360).
    static float NormalizeAngle(float angle);
    // An index in [0, n) for any integer; n = 0 throws std::domain_error (division by zero).
    static int GetWrappedArrayIndex(int index, int arrayLength);
    static float SqrMagnitudeDifference(engine::Vector2 a, engine::Vector2 b);
    static float SqrMagnitudeDifference(engine::Vector3 a, engine::Vector3 b);
    // One step of a critically damped spring toward target; velocity is read and written.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
};

// Bit tests on a byte; the shift takes the position modulo 32.
struct BitUtils {
    static bool IsBitSet(std::uint8_t b, int position);
    // Throws std::overflow_error when the result does not fit a byte (positions 8 to 31).
    static std::uint8_t SetBitPosition(std::uint8_t b, int position);
};

// A float range with a random draw, both ends included.
struct FloatRange {
    float min = 0;
    float max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float GetRandom() const;
};

// Polygons given by their vertices in order, closed from the last to the first.
struct ShapeUtils {
    // Throws std::invalid_argument "To determine if a shape is clockwise, the
    // algorithm needs at least 3 vertices." for fewer than 3.
    static bool IsClockwise(const std::vector<engine::Vector2>& vertices);
    // One outward unit normal per edge, in edge order.
    static std::vector<engine::Vector2> GetNormals(const std::vector<engine::Vector2>& vertices);
    // The same on the horizontal plane (x and z), as (nx, 0, ny).
    static std::vector<engine::Vector3> GetNormals(const std::vector<engine::Vector3>& vertices);
};

struct BoundsUtils {
    // The point moved onto the nearest vertical face of the box (first on ties,
    // in the order min x, max x, min z, max z); direction is that face's normal.
    static engine::Vector3 GetClosestXZPointOnBounds(const engine::Bounds& bounds, engine::Vector3 point,
                                                     engine::Vector3& direction);
    static engine::Vector3 GetClosestXZPointOnBounds(const engine::Bounds& bounds, engine::Vector3 point);
};

struct RectUtils {
    // Moves the one edge the point lies beyond on each axis.
    static void Encapsulate(engine::Rect& rect, engine::Vector2 point);
};
