#pragma once

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned rectangle: position is the minimum corner (bottom-left).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Inclusive of the minimum edges, exclusive of the maximum ones.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    // The common part of two rectangles (empty size when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.xMin(), b.xMin());
        const float y0 = std::max(a.yMin(), b.yMin());
        const float x1 = std::min(a.xMax(), b.xMax());
        const float y1 = std::min(a.yMax(), b.yMax());
        return MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    // The smallest rectangle that holds every point (anything with x and y); the
    // points must not be empty.
    template <class Points>
    static Rect Enclosing(const Points& points) {
        auto it = std::begin(points);
        float x0 = it->x, x1 = it->x, y0 = it->y, y1 = it->y;
        for (; it != std::end(points); ++it) {
            x0 = std::min(x0, it->x);
            x1 = std::max(x1, it->x);
            y0 = std::min(y0, it->y);
            y1 = std::max(y1, it->y);
        }
        return MinMax(x0, y0, x1, y1);
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine

// Content writes a rectangle as [x, y, width, height].
template <>
struct engine::ReflectedAs<engine::Rect> {
    using Stored = std::vector<float>;
    static constexpr const char* kForm = "[x, y, width, height]";
    static Stored Store(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
    static std::optional<Rect> TryLoad(const Stored& s) {
        if (s.size() != 4)
            return std::nullopt;
        return Rect(s[0], s[1], s[2], s[3]);
    }
};
