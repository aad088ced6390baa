/*
 * Keeps a box as centre and half sizes, and goes through its corners to merge two boxes.
 */
#pragma once

#include <algorithm>

#include "engine/scene/Vector3.h"

namespace Halvorn::Math {

// An axis-aligned box given by its centre and extents (half sizes).
struct Bounds {
    engine::Vector3 center;
    engine::Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(engine::Vector3 c, engine::Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr engine::Vector3 size() const { return extents * 2.0f; }
    constexpr engine::Vector3 min() const { return center - extents; }
    constexpr engine::Vector3 max() const { return center + extents; }
    void SetMinMax(engine::Vector3 lo, engine::Vector3 hi) {
        // With lo 2 and hi 6 on one axis, extents become 2 and center 4; center uses the new
        // extents, so it is set second.
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    // Grows to contain the other box.
    void Encapsulate(const Bounds& other) {
        // The corners are read before SetMinMax overwrites the fields they derive from.
        const engine::Vector3 a = min(), b = max(), c = other.min(), d = other.max();
        SetMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                  {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace Halvorn::Math
