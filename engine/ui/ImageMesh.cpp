/*
 * Pure geometry for sliced, tiled and radially filled images, with no state kept between calls.
 * Slicing and tiling pair each part of the rectangle with its part of the sprite, while the radial
 * fill returns points in the unit square for the caller to scale. Input without a usable size
 * gives an empty list.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// Where the ray from a point inside (or on the edge of) the unit square leaves it.
Vector2 EdgePoint(Vector2 from, float degrees) {
    const Vector2 dir(std::cos(degrees * kDegrees), std::sin(degrees * kDegrees));
    // Each axis limits how far the ray may run before it reaches 0 or 1, and the nearer limit
    // wins. From (0.5, 0.5) at 0 degrees, x allows 0.5 and y sets no limit, giving (1, 0.5).
    // Components near zero are skipped, since rounding in sin and cos would otherwise stop a ray
    // that runs along an edge.
    float t = 1e9f;
    auto limit = [&t](float p, float d) {
        if (d > 1e-6f)
            t = std::min(t, (1 - p) / d);
        else if (d < -1e-6f)
            t = std::min(t, -p / d);
    };
    limit(from.x, dir.x);
    limit(from.y, dir.y);
    return {std::clamp(from.x + dir.x * t, 0.0f, 1.0f), std::clamp(from.y + dir.y * t, 0.0f, 1.0f)};
}

}  // namespace

std::vector<ImagePiece> SlicedPieces(const Rect& rect, Vector2 spritePixels, const SpriteBorder& border,
                                     float unitsPerPixel) {
    std::vector<ImagePiece> out;
    if (spritePixels.x <= 0 || spritePixels.y <= 0)
        return out;
    float left = border.left * unitsPerPixel;
    float right = border.right * unitsPerPixel;
    float bottom = border.bottom * unitsPerPixel;
    float top = border.top * unitsPerPixel;
    // Borders that do not fit are scaled by one factor: 6 + 6 in a width of 8 gives 4 and 4,
    // leaving no middle.
    if (left + right > rect.width && left + right > 0) {
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    // The uv cuts use the unscaled border, so a shrunken corner still shows its whole part of the
    // sprite.
    const float us[4] = {0, border.left / spritePixels.x, 1 - border.right / spritePixels.x, 1};
    const float vs[4] = {0, border.bottom / spritePixels.y, 1 - border.top / spritePixels.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect r = Rect::MinMax(xs[column], ys[row], xs[column + 1], ys[row + 1]);
            if (r.width <= 0 || r.height <= 0)
                continue;
            out.push_back({r, Rect::MinMax(us[column], vs[row], us[column + 1], vs[row + 1])});
        }
    }
    return out;
}

std::vector<ImagePiece> TiledPieces(const Rect& rect, Vector2 tileSize) {
    std::vector<ImagePiece> out;
    if (tileSize.x <= 0 || tileSize.y <= 0 || rect.width <= 0 || rect.height <= 0)
        return out;
    // Bounded so a tiny tile in a huge rectangle cannot flood the frame.
    constexpr int kMaxTiles = 4096;
    // The small allowance stops a rounding error, such as 3.00001 tiles, from adding a sliver
    // column.
    const int columns = static_cast<int>(std::ceil(rect.width / tileSize.x - 1e-4f));
    const int rows = static_cast<int>(std::ceil(rect.height / tileSize.y - 1e-4f));
    // Past the bound, one piece covers everything and its uv runs beyond 1 by the number of tiles.
    if (static_cast<long>(columns) * rows > kMaxTiles)
        return {{rect, Rect(0, 0, rect.width / tileSize.x, rect.height / tileSize.y)}};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float x = rect.x + static_cast<float>(column) * tileSize.x;
            const float y = rect.y + static_cast<float>(row) * tileSize.y;
            const float w = std::min(tileSize.x, rect.xMax() - x);
            const float h = std::min(tileSize.y, rect.yMax() - y);
            out.push_back({Rect(x, y, w, h), Rect(0, 0, w / tileSize.x, h / tileSize.y)});
        }
    }
    return out;
}

std::vector<Vector2> RadialFan(int sweepDegrees, int origin, bool clockwise, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Wraps any origin into 0..3, negative ones too: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    Vector2 centre(0.5f, 0.5f);
    float start = 0;
    float range = 360;
    if (sweepDegrees == 90) {
        static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The angle at which the quarter inside the square begins, counted counterclockwise; a
        // clockwise fill starts at its other end, 90 degrees on.
        static constexpr float bases[4] = {0, 270, 180, 90};
        centre = corners[origin];
        range = 90;
        start = clockwise ? bases[origin] + 90 : bases[origin];
    } else if (sweepDegrees == 180) {
        static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float bases[4] = {0, 270, 180, 90};
        centre = edges[origin];
        range = 180;
        start = clockwise ? bases[origin] + 180 : bases[origin];
    } else {
        static constexpr float starts[4] = {270, 0, 90, 180};
        start = starts[origin];
    }
    const float sweep = range * amount;
    const float direction = clockwise ? -1.0f : 1.0f;
    // Edge points at the start, at every corner passed, and at the end: between
    // two of them the edge is straight, so the fan covers the area exactly.
    std::vector<float> offsets{0};
    static constexpr Vector2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vector2 corner : square) {
        const Vector2 d = corner - centre;
        // The corner the fill turns around has no direction from itself.
        if (d.magnitude() < 1e-4f)
            continue;
        const float angle = std::atan2(d.y, d.x) / kDegrees;
        // Degrees turned from the start to this corner. Adding 720 keeps the value positive for
        // fmod. Clockwise from the top, start is 90 and the top-right corner lies at 45, so its
        // offset is 45.
        float offset = std::fmod((angle - start) * direction + 720.0f, 360.0f);
        // Corners on the start or end ray are dropped, as those points are added anyway.
        if (offset > 1e-3f && offset < sweep - 1e-3f)
            offsets.push_back(offset);
    }
    offsets.push_back(sweep);
    // The corners were visited in square order, but the fan needs them in turning order.
    std::sort(offsets.begin(), offsets.end());
    std::vector<Vector2> fan{centre};
    if (amount <= 0)
        return fan;
    for (const float offset : offsets) fan.push_back(EdgePoint(centre, start + direction * offset));
    return fan;
}

}  // namespace engine
