#pragma once

#include <algorithm>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A scale then a move in 2D: how a UI object's local space maps to the screen
// when nothing between it and the canvas is rotated (the common case, which
// the drawing and raycast walks take without matrix work).
struct Affine2D {
    Vector2 scale{1, 1};
    Vector2 offset;
    Vector2 Apply(Vector2 local) const { return Vector2::Scale(local, scale) + offset; }
    Vector2 Invert(Vector2 screen) const {
        const Vector2 d = screen - offset;
        return {scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0};
    }
    // The screen rectangle of a local one (scales may be negative).
    Rect Apply(const Rect& local) const {
        const Vector2 a = Apply(local.min());
        const Vector2 b = Apply(local.max());
        return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    // This mapping followed by a child's local position and scale.
    Affine2D Then(Vector2 localPosition, Vector2 localScale) const {
        return {Vector2::Scale(scale, localScale), Apply(localPosition)};
    }
};

}  // namespace engine
