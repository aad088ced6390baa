/*
 * Arithmetic helpers that keep no state of their own: the value carried between smoothing steps is
 * the velocity, which the caller passes back in. DeltaAngle builds on Repeat, the smoothed angle
 * on DeltaAngle and SmoothDamp, and the normals on IsClockwise. An empty array length, a bit
 * beyond the byte and a shape with too few vertices throw.
 */
#include "foundation/math/MathUtils.h"

#include <cmath>
#include <stdexcept>

#include "engine/random/Random.h"

float MathUtils::Repeat(float t, float length) {
    // floor rounds down, so negative input wraps upwards: t = -1 with length 5 gives -1 + 5 = 4.
    // The clamp catches rounding errors at the ends.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float MathUtils::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

float MathUtils::NormalizeAngle(float angle) {
    float r = std::fmod(angle, 360.0f);
    if (r < 0)
        r += 360.0f;
    return r;
}

int MathUtils::GetWrappedArrayIndex(int index, int arrayLength) {
    if (arrayLength == 0)
        throw std::domain_error("Attempted to divide by zero.");
    // % keeps the sign of the index: -1 % 5 is -1, and adding 5 gives 4. The second % brings
    // indices that were not negative back into range, as 7 goes to 2, 7, 2.
    return ((index % arrayLength) + arrayLength) % arrayLength;
}

float MathUtils::SqrMagnitudeDifference(engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

float MathUtils::SqrMagnitudeDifference(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

float MathUtils::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The lower limit keeps the next line from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x), the decay over this step; with deltaTime 0 it is 1 and current comes
    // back unchanged.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    float output = goal + (change + temp) * e;
    // True when a rising value has passed the target or a falling one has reached it; the value
    // then stops there with no speed left, so it does not swing back.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0;
        return output;
    }
    velocity = (velocity - omega * temp) * e;
    return output;
}

float MathUtils::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime) {
    // From 350 to 10 the target becomes 370, so the result can leave the range 0 to 360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed,
                      deltaTime);
}

bool BitUtils::IsBitSet(std::uint8_t b, int position) {
    return ((static_cast<std::uint32_t>(b) >> (position & 31)) & 1u) != 0;
}

std::uint8_t BitUtils::SetBitPosition(std::uint8_t b, int position) {
    const std::uint32_t value = static_cast<std::uint32_t>(b) | (1u << (position & 31));
    // Position 8 gives 256, which no longer fits; position 35 is masked to 3 and accepted.
    if (value > 0xFF)
        throw std::overflow_error("Arithmetic operation resulted in an overflow.");
    return static_cast<std::uint8_t>(value);
}

float FloatRange::GetRandom() const {
    return engine::Random::Range(min, max);
}

bool ShapeUtils::IsClockwise(const std::vector<engine::Vector2>& vertices) {
    if (vertices.size() < 3) {
        throw std::invalid_argument(
            "To determine if a shape is clockwise, the algorithm needs at least 3 vertices.");
    }
    float sum = 0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector2 a = vertices[i];
        const engine::Vector2 b = vertices[(i + 1) % vertices.size()];
        // Adds twice the signed area under the edge. The square (0,0), (0,1), (1,1), (1,0) gives 0
        // + 2 + 0 + 0 = 2, clockwise with y pointing up; zero area counts as not clockwise.
        sum += (b.x - a.x) * (a.y + b.y);
    }
    return sum > 0;
}

std::vector<engine::Vector2> ShapeUtils::GetNormals(const std::vector<engine::Vector2>& vertices) {
    const bool clockwise = IsClockwise(vertices);
    std::vector<engine::Vector2> normals;
    normals.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector2 edge = vertices[(i + 1) % vertices.size()] - vertices[i];
        const float length = edge.magnitude();
        // A repeated vertex gives a zero normal instead of a division by zero, and keeps one entry
        // per edge.
        const engine::Vector2 d = length > 0 ? edge / length : engine::Vector2{};
        normals.push_back(clockwise ? engine::Vector2{-d.y, d.x} : engine::Vector2{d.y, -d.x});
    }
    return normals;
}

std::vector<engine::Vector3> ShapeUtils::GetNormals(const std::vector<engine::Vector3>& vertices) {
    std::vector<engine::Vector2> flat;
    flat.reserve(vertices.size());
    for (const auto& v : vertices) flat.push_back({v.x, v.z});
    std::vector<engine::Vector3> normals;
    for (const auto& n : GetNormals(flat)) normals.push_back({n.x, 0, n.y});
    return normals;
}

// Compares the distances to the four side planes and moves only the coordinate of the nearest one;
// y is kept.
engine::Vector3 BoundsUtils::GetClosestXZPointOnBounds(const engine::Bounds& bounds, engine::Vector3 point,
                                                       engine::Vector3& direction) {
    direction = engine::Vector3::zero();
    const engine::Vector3 lo = bounds.min(), hi = bounds.max();
    const float distances[4] = {std::fabs(point.x - lo.x), std::fabs(point.x - hi.x),
                                std::fabs(point.z - lo.z), std::fabs(point.z - hi.z)};
    int k = 0;
    for (int i = 1; i < 4; ++i) {
        if (distances[i] < distances[k])
            k = i;
    }
    switch (k) {
        case 0:
            point.x = lo.x, direction = {-1, 0, 0};
            break;
        case 1:
            point.x = hi.x, direction = {1, 0, 0};
            break;
        case 2:
            point.z = lo.z, direction = {0, 0, -1};
            break;
        default:
            point.z = hi.z, direction = {0, 0, 1};
            break;
    }
    return point;
}

engine::Vector3 BoundsUtils::GetClosestXZPointOnBounds(const engine::Bounds& bounds, engine::Vector3 point) {
    engine::Vector3 direction;
    return GetClosestXZPointOnBounds(bounds, point, direction);
}

void RectUtils::Encapsulate(engine::Rect& rect, engine::Vector2 point) {
    if (point.x < rect.xMin()) {
        // The width is extended before x moves, because it needs the old x: x = 0, width 10 and
        // point -5 give width 15 and x = -5.
        rect.width += rect.x - point.x;
        rect.x = point.x;
    } else if (point.x > rect.xMax()) {
        rect.width = point.x - rect.x;
    }
    if (point.y < rect.yMin()) {
        rect.height += rect.y - point.y;
        rect.y = point.y;
    } else if (point.y > rect.yMax()) {
        rect.height = point.y - rect.y;
    }
}
