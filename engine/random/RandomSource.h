#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>

namespace engine {

// Where random draws come from. The engine's shared generator (Random) uses
// one; tests put in their own to decide each draw. A source need only give
// Value(): the ranges are derived from it unless a source knows better.
class IRandomSource {
  public:
    virtual ~IRandomSource() = default;
    // A float in [0, 1], both ends included.
    virtual float Value() = 0;
    // An int in [min, max); min when the range is empty (also when min > max).
    virtual int Range(int min, int max);
    // A float between min and max, both ends included.
    virtual float Range(float min, float max);
};

// A fast seedable generator (xorshift128). The same seed gives the same
// draws on every machine, so it also serves wherever the game seeds its own
// generator (shuffles, generated profiles).
class SeededRandom : public IRandomSource {
  public:
    // Seeded from the system's entropy source.
    SeededRandom();
    explicit SeededRandom(int32_t seed) { Seed(seed); }

    void Seed(int32_t seed);

    float Value() override;
    // Uses 64 random bits, so even the widest range is evenly covered.
    int Range(int min, int max) override;
    using IRandomSource::Range;

    // The raw 32 random bits behind each draw.
    virtual uint32_t NextUInt32();

  private:
    uint32_t state_[4] = {};
};

// Returns the numbers a test gives, in order: Value() and both Range forms
// each take the next one as their result, whatever the bounds. Running out
// is a test error and throws std::logic_error.
class ScriptedRandom : public IRandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> values) : values_(values) {}

    void Push(double value) { values_.push_back(value); }
    std::size_t Remaining() const { return values_.size(); }

    float Value() override;
    int Range(int min, int max) override;
    float Range(float min, float max) override;

  private:
    double Next();
    std::deque<double> values_;
};

}  // namespace engine
