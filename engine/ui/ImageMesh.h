#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Geometry.h"

namespace engine {

// A part of an image's rectangle and the part of its sprite shown there
// (uv in 0..1 of the sprite, v upwards).
struct ImagePiece {
    Rect rect;
    Rect uv;
};

// Nine pieces: corners keep their size (border pixels times unitsPerPixel,
// shrunk alike when the rectangle is smaller than the borders), edges stretch
// along, the middle stretches both ways. Empty pieces are left out.
std::vector<ImagePiece> SlicedPieces(const Rect& rect, Vector2 spritePixels, const SpriteBorder& border,
                                     float unitsPerPixel);

// Whole tiles of tileSize from the bottom-left corner, the last row and
// column cut to the rectangle (their uv cut alike).
std::vector<ImagePiece> TiledPieces(const Rect& rect, Vector2 tileSize);

// The filled part of a radial fill as a fan in 0..1 of the rectangle: the
// first point is the centre the fill turns around, the others run along the
// rectangle's edge; triangle i is (centre, points[i], points[i + 1]).
// sweepDegrees is 90, 180 or 360; origin says which corner (90: bottom-left,
// top-left, top-right, bottom-right), edge (180: bottom, left, top, right) or
// start direction (360: bottom, right, top, left) it starts from.
std::vector<Vector2> RadialFan(int sweepDegrees, int origin, bool clockwise, float amount);

}  // namespace engine
