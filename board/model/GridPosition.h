#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/reflection/ReflectedAs.h"

// A cell of the board grid: x is the column (0 at the left), y the row (0 at the top).
struct GridPosition {
    int x = 0;
    int y = 0;

    bool operator==(const GridPosition&) const = default;

    // Chebyshev distance: the larger of the column and the row difference.
    int DistanceTo(const GridPosition& other) const {
        const int dx = std::abs(x - other.x);
        const int dy = std::abs(y - other.y);
        return dx > dy ? dx : dy;
    }
};

// Content writes a cell as [x, y].
template <>
struct engine::ReflectedAs<GridPosition> {
    using Stored = std::vector<std::int32_t>;
    static constexpr const char* kForm = "[x, y]";
    static Stored Store(const GridPosition& p) { return {p.x, p.y}; }
    static std::optional<GridPosition> TryLoad(const Stored& s) {
        if (s.size() != 2)
            return std::nullopt;
        return GridPosition{s[0], s[1]};
    }
};
