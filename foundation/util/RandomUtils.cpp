/*
 * Turns draws from the engine's generator into booleans, numbers, positions, codes, instants and
 * weighted picks. The weighted picks share one method: add up the positive weights, draw a number
 * up to that total, then walk the list subtracting each weight until the number falls inside one.
 * The integer walk compares with `<` because its draw excludes the total, while the float walks
 * compare with `<=` because theirs may equal it. The number and order of draws matter, since a
 * seeded or scripted source replays them one by one.
 */
#include "foundation/util/RandomUtils.h"

#include <cmath>
#include <limits>

namespace {

// Equal within a tiny relative tolerance, as the engine compares floats.
bool Approximately(float a, float b) {
    // The relative part takes over once the larger magnitude is near 1; below that the fixed floor
    // of 8 epsilons applies, so values close to 0 can still match.
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8);
}

}  // namespace

bool RandomUtils::RandomBool() {
    // A draw of exactly 0.5 counts as true.
    return engine::Random::Value() <= 0.5f;
}

bool RandomUtils::RandomBool(float chance) {
    // This draws even for a chance of 0, and a draw of exactly 0 then passes; `RandomChance` rules
    // that out.
    return chance >= engine::Random::Value();
}

bool RandomUtils::RandomChance(float chance) {
    // Returning before the draw leaves the generator's sequence where it was.
    if (chance <= 0)
        return false;
    return chance >= engine::Random::Value();
}

int RandomUtils::RangeInt(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

float RandomUtils::RangeFloat(float minInclusive, float maxInclusive) {
    return engine::Random::Range(minInclusive, maxInclusive);
}

engine::Vector3 RandomUtils::RandomPositionInsideBounds(const engine::Bounds& bounds) {
    const engine::Vector3 lo = bounds.min();
    const engine::Vector3 hi = bounds.max();
    // Separate statements fix the order of the three draws, so the same seed gives the same point.
    const float x = RangeFloat(lo.x, hi.x);
    const float y = RangeFloat(lo.y, hi.y);
    const float z = RangeFloat(lo.z, hi.z);
    return {x, y, z};
}

int RandomUtils::PickRandomWeightEntry(const std::vector<int>& weights) {
    // Only positive weights count, so an entry of 0 or less is never picked
    // and a negative one cannot push the walk past the entries it skips.
    std::int64_t total = 0;
    for (const int weight : weights) {
        if (weight > 0)
            total += weight;
    }
    if (total <= 0)
        return -1;
    // `RangeInt` takes an int, so the 64-bit total is capped before it is passed on.
    const int clamped =
        total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(total);
    std::int64_t r = RangeInt(0, clamped);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        // With weights 0 5 0 5, r runs from 0 to 9: 4 is below 5 and picks index 1, while 5 drops
        // to 0 and picks index 3.
        if (r < weights[i])
            return static_cast<int>(i);
        r -= weights[i];
    }
    return -1;
}

int RandomUtils::PickRandomWeightEntry(const std::vector<float>& weights, float maxWeight) {
    // No ordinary weight comes near the largest float, so a `maxWeight` of 0 in effect leaves the
    // choice to the walk below.
    if (maxWeight == 0)
        maxWeight = std::numeric_limits<float>::max();
    std::vector<int> atMax;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0 && Approximately(weights[i], maxWeight))
            atMax.push_back(static_cast<int>(i));
    }
    if (!atMax.empty())
        return atMax[static_cast<std::size_t>(RangeInt(0, static_cast<int>(atMax.size())))];
    float total = 0;
    int lastPositive = -1;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0) {
            total += weights[i];
            lastPositive = static_cast<int>(i);
        }
    }
    if (lastPositive < 0)
        return -1;
    float r = total * engine::Random::Value();
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        if (r <= weights[i])
            return static_cast<int>(i);
        r -= weights[i];
    }
    // Only float rounding ends the walk here: the last entry that can be picked.
    return lastPositive;
}

int RandomUtils::PickRandomWeightedFloats(const std::vector<float>& entries) {
    float total = 0;
    int lastPositive = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i] > 0) {
            total += entries[i];
            lastPositive = static_cast<int>(i);
        }
    }
    if (lastPositive < 0)
        return -1;
    float r = RangeFloat(0, total);
    // The loop stops short of `lastPositive`, which takes whatever is left, rounding error
    // included. For 0 1 2 0 and r = 1.5, index 1 leaves 0.5 and the result is 2.
    for (int i = 0; i < lastPositive; ++i) {
        const float weight = entries[static_cast<std::size_t>(i)];
        if (weight <= 0)
            continue;
        if (r <= weight)
            return i;
        r -= weight;
    }
    return lastPositive;
}

std::string RandomUtils::RandomCode(int length) {
    std::string code;
    if (length <= 0)
        return code;
    code.reserve(static_cast<std::size_t>(length));
    // The length leaves out the terminating null, so the exclusive bound of 36 reaches the last
    // character and no further.
    const int count = static_cast<int>(std::char_traits<char>::length(codeChars));
    for (int i = 0; i < length; ++i) code += codeChars[RangeInt(0, count)];
    return code;
}

engine::DateTime RandomUtils::RandomDateTime(const engine::DateTime& from, const engine::DateTime& to) {
    const engine::TimeSpan span = to - from;
    // A value of 0 gives `to` and 1 gives `from`; for a span of one day, 0.25 gives six hours
    // before `to`.
    const auto scaled = static_cast<std::int64_t>(
        std::llround(static_cast<double>(span.Ticks()) * static_cast<double>(engine::Random::Value())));
    return to - engine::TimeSpan(scaled);
}
