#pragma once

#include <cstdint>
#include <memory>

#include "engine/random/RandomSource.h"

namespace engine {

// The engine's one shared random generator, the seam every random rule of
// the game draws from, on the main thread. It starts seeded from the system's
// entropy source (no fixed seed); tests seed it or replace its source.
class Random {
  public:
    // In [0, 1], both ends included.
    static float Value();
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Between the bounds, both included.
    static float Range(float minInclusive, float maxInclusive);

    // Restarts the default generator from `seed`.
    static void InitState(int32_t seed);
    // Draws come from `source` from now on; null puts the default generator
    // back. Returns the source that was in place.
    static std::shared_ptr<IRandomSource> SetSource(std::shared_ptr<IRandomSource> source);
};

// Puts a source in place for one scope (tests) and restores the previous one.
class ScopedRandomSource {
  public:
    explicit ScopedRandomSource(std::shared_ptr<IRandomSource> source)
        : previous_(Random::SetSource(std::move(source))) {}
    ~ScopedRandomSource() { Random::SetSource(std::move(previous_)); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

  private:
    std::shared_ptr<IRandomSource> previous_;
};

}  // namespace engine
