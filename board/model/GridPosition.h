#pragma once

#include <cstdlib>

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
