/*
 * Checks the random sources at their edges, the shared generator that forwards to them, and the
 * system entropy. Small stub sources fix the raw bits or the unit value, so the mapping to ranges
 * can be compared with exact results. Tests that replace the shared source do so through a scope
 * object, which puts the previous one back for later draws.
 */
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/random/Entropy.h"

namespace engine {
namespace {

// Feeds chosen raw bits to the generator's mapping.
class FixedBits : public SeededRandom {
  public:
    // The fixed seed avoids the default constructor's entropy draw. The seeded state is never
    // read, since the override below replaces the bits.
    explicit FixedBits(uint32_t bits) : SeededRandom(1), bits_(bits) {}
    uint32_t NextUInt32() override { return bits_; }

  private:
    uint32_t bits_;
};

TEST(Random, ValueAndFloatRangeIncludeBothEnds) {
    struct Row {
        uint32_t bits;
        float value;
        float range;  // Range(-2, 3)
    };
    // The middle row needs a tolerance: 0x80000000 >> 8 is 8388608, and divided by 16777215 that
    // is slightly more than 0.5.
    const Row rows[] = {{0u, 0.0f, -2.0f}, {0xFFFFFFFFu, 1.0f, 3.0f}, {0x80000000u, 0.5f, 0.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.bits);
        FixedBits source(r.bits);
        EXPECT_NEAR(source.Value(), r.value, 1e-6);
        EXPECT_NEAR(source.Range(-2.0f, 3.0f), r.range, 1e-6);
    }
    FixedBits top(0xFFFFFFFFu);
    EXPECT_EQ(top.Value(), 1.0f);
    EXPECT_EQ(top.Range(0.1f, 0.7f), 0.7f) << "the top is reached exactly, not just nearly";
    FixedBits bottom(0);
    EXPECT_EQ(bottom.Value(), 0.0f);
    EXPECT_EQ(bottom.Range(0.7f, 0.1f), 0.7f) << "reversed bounds run from min towards max";
    EXPECT_EQ(top.Range(0.7f, 0.1f), 0.1f);
}

TEST(Random, IntRangeExcludesTheTop) {
    struct Row {
        int min, max;
        int lo, hi;  // every result in [lo, hi]
    };
    // An empty or reversed range gives min, so lo and hi are equal there. The last row has a width
    // that does not fit an int.
    const Row rows[] = {
        {0, 10, 0, 9},
        {-5, -4, -5, -5},
        {7, 7, 7, 7},
        {10, 5, 10, 10},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.min) + ".." + std::to_string(r.max));
        SeededRandom source(42);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = source.Range(r.min, r.max);
            ASSERT_GE(v, r.lo);
            ASSERT_LE(v, r.hi);
            seen.insert(v);
        }
        // The width is computed in 64 bits because the widest row would overflow an int. Only
        // narrow ranges can be expected to show every value in 2000 draws.
        if (r.hi - static_cast<int64_t>(r.lo) < 20) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(r.hi - r.lo + 1)) << "every value turns up";
        }
    }
}

// A source that gives only Value() gets the ranges derived from it.
class OnlyValues : public IRandomSource {
  public:
    explicit OnlyValues(float v) : v_(v) {}
    float Value() override { return v_; }

  private:
    float v_;
};

TEST(Random, RangesDerivedFromValue) {
    struct Row {
        float value;
        int min, max, want;
    };
    // For 0.5 in 3..8 the offset is 2.5, cut to 2, which gives 5. For 1.0 the offset 5 lands on 8,
    // the excluded top, and is pulled back to 7.
    const Row rows[] = {{0.0f, 3, 8, 3}, {0.5f, 3, 8, 5}, {1.0f, 3, 8, 7},
                        {1.0f, 3, 3, 3}, {0.5f, 8, 3, 8}, {1.0f, INT_MIN, INT_MAX, INT_MAX - 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        // Declared inside the loop, so each row's source is removed before the next one is
        // installed.
        ScopedRandomSource scope(std::make_shared<OnlyValues>(r.value));
        EXPECT_EQ(Random::Range(r.min, r.max), r.want);
    }
    ScopedRandomSource scope(std::make_shared<OnlyValues>(1.0f));
    EXPECT_EQ(Random::Range(-1.5f, 2.5f), 2.5f);
}

TEST(Random, SameSeedSameDraws) {
    SeededRandom a(2026);
    SeededRandom b(2026);
    SeededRandom c(2027);
    std::vector<int> drawsA, drawsB, drawsC;
    for (int i = 0; i < 50; ++i) {
        drawsA.push_back(a.Range(0, 1000));
        drawsB.push_back(b.Range(0, 1000));
        drawsC.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(drawsA, drawsB);
    EXPECT_NE(drawsA, drawsC);

    // InitState reaches the standard generator only, so this part relies on no other source being
    // in place.
    Random::InitState(5);
    const float first = Random::Value();
    Random::InitState(5);
    EXPECT_EQ(Random::Value(), first);
}

TEST(Random, ScriptedSourceDecidesEachSharedDraw) {
    auto script = std::make_shared<ScriptedRandom>(std::initializer_list<double>{1.0, 3, 0.25});
    {
        // The inner block ends the scope, so the draws after it come from the default generator
        // again.
        ScopedRandomSource scope(script);
        EXPECT_EQ(Random::Value(), 1.0f);
        EXPECT_EQ(Random::Range(0, 10), 3);
        EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
        EXPECT_THROW(Random::Value(), std::logic_error) << "an unscripted draw is a test error";
    }
    // Back on the default generator.
    for (int i = 0; i < 100; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Entropy, GuidsAreVersion4AndDistinct) {
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = Entropy::NewGuid();
        ASSERT_TRUE(std::regex_match(guid, form)) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so a full count means that no GUID was repeated.
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_NE(Entropy::NextUInt64(), Entropy::NextUInt64());
}

}  // namespace
}  // namespace engine
