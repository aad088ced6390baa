/*
 * Turns raw random bits or a unit float into bounded draws. The base class derives both ranges
 * from Value(), the seeded generator overrides the int range to use more bits, and the scripted
 * one returns queued numbers.
 */
#include "engine/random/RandomSource.h"

#include <algorithm>
#include <stdexcept>

#include "engine/random/Entropy.h"

namespace engine {

int IRandomSource::Range(int min, int max) {
    if (max <= min)
        return min;
    // The width is taken in double because max - min can overflow an int.
    const double span = static_cast<double>(max) - min;
    const int64_t value = min + static_cast<int64_t>(static_cast<double>(Value()) * span);
    // Value() may be exactly 1; the top stays excluded.
    return value >= max ? max - 1 : static_cast<int>(value);
}

float IRandomSource::Range(float min, float max) {
    const double t = Value();
    // This form gives exactly min at t = 0 and exactly max at t = 1.
    const double v = (1.0 - t) * min + t * static_cast<double>(max);
    // Rounding may push the result just past a bound. The bounds are sorted first because
    // std::clamp needs low <= high and callers may pass them reversed.
    return std::clamp(static_cast<float>(v), std::min(min, max), std::max(min, max));
}

SeededRandom::SeededRandom() {
    Seed(static_cast<int32_t>(Entropy::NextUInt32()));
}

void SeededRandom::Seed(int32_t seed) {
    state_[0] = static_cast<uint32_t>(seed);
    // The + 1 keeps the state from being all zeros, where the generator would stay stuck: seed 0
    // gives 0, then 1.
    for (int i = 1; i < 4; ++i) state_[i] = state_[i - 1] * 1812433253u + 1u;
}

uint32_t SeededRandom::NextUInt32() {
    uint32_t t = state_[0];
    t ^= t << 11;
    t ^= t >> 8;
    state_[0] = state_[1];
    state_[1] = state_[2];
    state_[2] = state_[3];
    state_[3] ^= (state_[3] >> 19) ^ t;
    return state_[3];
}

float SeededRandom::Value() {
    // 24 bits fill a float's mantissa exactly, so 0 and 1 are both reachable
    // and every step is the same size.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

int SeededRandom::Range(int min, int max) {
    // Besides answering an empty range, this keeps the span from being zero in the modulo below.
    if (max <= min)
        return min;
    const uint64_t bits = (uint64_t{NextUInt32()} << 32) | NextUInt32();
    const uint64_t span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(int64_t{min} + static_cast<int64_t>(bits % span));
}

double ScriptedRandom::Next() {
    if (values_.empty())
        throw std::logic_error("ScriptedRandom has no scripted value left");
    const double value = values_.front();
    values_.pop_front();
    return value;
}

float ScriptedRandom::Value() {
    return static_cast<float>(Next());
}

int ScriptedRandom::Range(int, int) {
    // The cast drops any fraction, so a scripted 3.9 gives 3.
    return static_cast<int>(Next());
}

float ScriptedRandom::Range(float, float) {
    return static_cast<float>(Next());
}

}  // namespace engine
