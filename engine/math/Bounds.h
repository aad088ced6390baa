#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its centre and extents (half sizes).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    // Grows to contain the other box.
    void Encapsulate(const Bounds& other) {
        const Vector3 a = min(), b = max(), c = other.min(), d = other.max();
        SetMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                  {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
