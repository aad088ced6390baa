/*
 * Checks the random helpers in two ways. Scripted draws pin the exact result at the boundaries of
 * a walk, a swap or a chance, while repeated seeded draws check which results can occur at all. A
 * scripted source is declared in an inner scope or late in a test, so it serves just the calls
 * that follow it there, and its numbers must match the order in which those calls draw. The last
 * test covers the list extension's shuffle and element pick.
 */
#include "foundation/util/RandomUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/util/Exceptions.h"
#include "foundation/util/IListExtension.h"

namespace {

struct Entry : IWeightable {
    explicit Entry(int w) : w_(w) {}
    int weight() const override { return w_; }
    int w_;
};

// The same with a float weight, for the picks that walk float totals.
struct FloatEntry : IWeightableFloat {
    explicit FloatEntry(float w) : w_(w) {}
    float weight() const override { return w_; }
    float w_;
};

// GoogleTest builds a new fixture for each test, so the seed starts over each time and no test
// depends on how many draws another one made.
class RandomUtilsTest : public ::testing::Test {
  protected:
    // Every test draws from a fixed seed, so a failure repeats.
    engine::ScopedRandomSource seeded{std::make_shared<engine::SeededRandom>(1234)};
};

// Comparing the whole set of seen indices checks both directions: no index outside `allowed` turns
// up, and each allowed one does turn up within the 2000 draws.
TEST_F(RandomUtilsTest, IntegerWeightsOfZeroAreNeverPicked) {
    struct {
        std::string name;
        std::vector<int> weights;
        std::set<int> allowed;
    } cases[] = {
        {"0 5 0 5", {0, 5, 0, 5}, {1, 3}},
        {"negative weights", {-3, 2, -1, 2}, {1, 3}},
        {"single", {0, 0, 7}, {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> seen;
        // For -3 2 -1 2 the total is 4, not 0: draws 0 and 1 pick index 1, draws 2 and 3 pick
        // index 3.
        for (int i = 0; i < 2000; ++i) seen.insert(RandomUtils::PickRandomWeightEntry(c.weights));
        EXPECT_EQ(seen, c.allowed);
    }
}

// The draws sit on both sides of each border between entries, where a wrong comparison would shift
// the pick by one entry.
TEST_F(RandomUtilsTest, WeightedWalksFollowTheDrawnNumber) {
    // Scripted draws: the integer walk's r, then what it picks.
    struct {
        double draw;
        // Draw 4 is the last inside the first 5. Draw 5 has that weight subtracted, becomes 0 and
        // lands on index 3, as does 9, the highest draw for a total of 10.
        int want;
    } cases[] = {{0, 1}, {4, 1}, {5, 3}, {9, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        // Each case gets its own source holding a single number, so no draw carries over to the
        // next case.
        engine::ScopedRandomSource scripted(
            std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{c.draw}));
        EXPECT_EQ(RandomUtils::PickRandomWeightEntry(std::vector<int>{0, 5, 0, 5}), c.want);
    }
    // Float walk: r = 0 no longer lands on a leading zero weight.
    struct {
        double draw;
        // A draw of 1 still belongs to the weight of 1, as the float comparison includes equality.
        // A draw of 3 equals the total and must give index 2, not the trailing zero weight.
        int want;
    } floats[] = {{0, 1}, {1, 1}, {1.5, 2}, {3, 2}};
    for (const auto& c : floats) {
        SCOPED_TRACE(c.draw);
        engine::ScopedRandomSource scripted(
            std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{c.draw}));
        EXPECT_EQ(RandomUtils::PickRandomWeightedFloats({0.f, 1.f, 2.f, 0.f}), c.want);
    }
}

// The index functions report -1, and the functions that return an entry turn it into the default
// value, which is null for pointers.
TEST_F(RandomUtilsTest, NothingToPick) {
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(std::vector<int>{0, 0}), -1);
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(std::vector<int>{}), -1);
    EXPECT_EQ(RandomUtils::PickRandomWeightedFloats({0.f, 0.f}), -1);
    // The second argument selects the float overload that takes a maximum weight.
    EXPECT_EQ(RandomUtils::PickRandomWeightEntry(std::vector<float>{0.f, -1.f}, 0.f), -1);
    Entry zero(0), negative(-2);
    EXPECT_EQ(RandomUtils::PickRandomWeightable(std::vector<Entry*>{&zero, &negative}), nullptr);
    EXPECT_EQ(RandomUtils::PickRandomWeightable(std::vector<Entry*>{}), nullptr);
}

TEST_F(RandomUtilsTest, FloatWeights) {
    for (int i = 0; i < 500; ++i) {
        // Index 0 is the last positive entry, so the walk has nothing to pass over and any draw
        // gives 0.
        EXPECT_EQ(RandomUtils::PickRandomWeightedFloats({1.f, 0.f}), 0);
        const int picked = RandomUtils::PickRandomWeightedFloats({0.25f, 0.25f, 0.5f});
        EXPECT_GE(picked, 0);
        EXPECT_LE(picked, 2);
    }
    FloatEntry a(0.f), b(3.f);
    // Only `b` has a weight above 0, so the result is certain without a script.
    EXPECT_EQ(RandomUtils::PickRandomWeightableFloat(std::vector<FloatEntry*>{&a, &b}), &b);
    EXPECT_EQ(RandomUtils::PickRandomWeightableFloatIndex(std::vector<FloatEntry*>{&a, &b}), 1);
    // With maxWeight, entries at the maximum are drawn uniformly among themselves.
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(RandomUtils::PickRandomWeightEntry({1.f, 4.f, 2.f, 4.f}, 4.f));
    EXPECT_EQ(seen, (std::set<int>{1, 3}));
    for (int i = 0; i < 500; ++i) {
        // A maximum of 0 is replaced by the largest float, which 2 does not match, so the pick
        // comes from the weighted walk.
        const int picked = RandomUtils::PickRandomWeightEntry({0.f, 2.f, 0.f}, 0.f);
        EXPECT_EQ(picked, 1);
    }
}

// An empty sequence yields a value-initialised element: null, 0, a null character or an empty
// string.
TEST_F(RandomUtilsTest, UniformPicksOfEmptySequences) {
    EXPECT_EQ(RandomUtils::PickRandom(std::vector<Entry*>{}), nullptr);
    EXPECT_EQ(RandomUtils::PickRandom(std::vector<int>{}), 0);
    EXPECT_EQ(RandomUtils::PickRandom(std::vector<char>{}), '\0');
    EXPECT_EQ(RandomUtils::PickRandom(std::vector<std::string>{}), "");
    // A built-in array works because the pick relies on `std::size` and `std::begin`; equal
    // elements make the result independent of the draw.
    const int array[] = {4, 4, 4};
    EXPECT_EQ(RandomUtils::PickRandom(array), 4);
    // Indices 0 and 1 both halve to 0, while an index of 2, one past the end, would give 1.
    EXPECT_EQ(RandomUtils::PickRandomIndex(std::vector<int>{1, 2}) / 2, 0);
}

TEST_F(RandomUtilsTest, PickSeveralWeightables) {
    Entry a(1), b(2), c(3);
    const std::vector<Entry*> three{&a, &b, &c};
    // Asking for as many entries as there are returns the list unchanged, with no draw and no
    // weighting.
    EXPECT_EQ(RandomUtils::PickRandomWeightables(three, 3), three);
    EXPECT_TRUE(RandomUtils::PickRandomWeightables(three, 4).empty());
    EXPECT_TRUE(RandomUtils::PickRandomWeightables(std::vector<Entry*>{}, 0).empty());
    for (int i = 0; i < 100; ++i) {
        const auto two = RandomUtils::PickRandomWeightables(three, 2);
        ASSERT_EQ(two.size(), 2u);
        // A picked entry is erased from the working copy before the next draw, so the two pointers
        // must differ.
        EXPECT_NE(two[0], two[1]);
    }
    // Entries that cannot be picked are never picked; once only they are left, each of the
    // remaining picks is the default value, so the answer still holds `count` entries.
    Entry zero(0);
    // Three entries for a count of two keep clear of the shortcut that returns the input as it is.
    // The first pick must be `a`, the only positive weight; the second finds just zeros and adds
    // null.
    const auto picked = RandomUtils::PickRandomWeightables(std::vector<Entry*>{&a, &zero, &zero}, 2);
    EXPECT_EQ(picked, (std::vector<Entry*>{&a, nullptr}));
    const auto none = RandomUtils::PickRandomWeightables(std::vector<Entry*>{&zero, &zero, &zero}, 2);
    EXPECT_EQ(none, (std::vector<Entry*>{nullptr, nullptr}));
}

TEST_F(RandomUtilsTest, ShuffleListSwapsAsScripted) {
    // n = 3: j = 0 swaps 0 and 2; n = 2: j = 1 swaps 1 with itself.
    engine::ScopedRandomSource scripted(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{0, 1}));
    std::vector<std::string> list{"a", "b", "c"};
    RandomUtils::ShuffleList(list);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b", "a"}));
    // A list of one never enters the loop, so it needs no draw from the script, whose two numbers
    // are already used.
    std::vector<int> one{1};
    RandomUtils::ShuffleList(one);
    EXPECT_EQ(one, std::vector<int>{1});
}

TEST_F(RandomUtilsTest, ChancesCodesAndInstants) {
    {
        // Four numbers serve five calls, because `RandomChance(0.f)` returns before drawing. If it
        // did draw, it would take the number meant for the last call.
        engine::ScopedRandomSource scripted(
            std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{0.5, 0.51, 0.3, 0.3}));
        EXPECT_TRUE(RandomUtils::RandomBool());
        EXPECT_FALSE(RandomUtils::RandomBool());
        EXPECT_TRUE(RandomUtils::RandomBool(0.3f));
        EXPECT_FALSE(RandomUtils::RandomChance(0.f));  // draws nothing
        EXPECT_TRUE(RandomUtils::RandomChance(0.3f));
    }
    // The scripted source ended with the block above, so the code is drawn from the fixture's
    // seeded source.
    const std::string code = RandomUtils::RandomCode(12);
    EXPECT_EQ(code.size(), 12u);
    EXPECT_EQ(code.find_first_not_of(RandomUtils::codeChars), std::string::npos);
    EXPECT_EQ(RandomUtils::RandomCode(0), "");
    EXPECT_EQ(RandomUtils::RandomCode(-3), "");
    const engine::DateTime when(2026, 5, 1);
    // The span is 0 ticks, so any draw scales to 0 and gives the same instant.
    EXPECT_EQ(RandomUtils::RandomDateTime(when, when), when);
    const engine::DateTime later(2026, 5, 2);
    engine::ScopedRandomSource scripted(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{0.25}));
    // A quarter of the one-day span is six hours, taken back from midnight on 2 May: 18:00 on 1
    // May.
    EXPECT_EQ(RandomUtils::RandomDateTime(when, later), engine::DateTime(2026, 5, 1, 18));
}

TEST_F(RandomUtilsTest, PositionsInsideABox) {
    // The arguments are a centre and a full size, so each side lies half the size from the centre:
    // x runs from 1 - 1 to 1 + 1.
    const engine::Bounds box({1, 2, 3}, {2, 4, 6});  // from (0, 0, 0) to (2, 4, 6)
    for (int i = 0; i < 200; ++i) {
        const engine::Vector3 p = RandomUtils::RandomPositionInsideBounds(box);
        EXPECT_GE(p.x, 0.f);
        EXPECT_LE(p.x, 2.f);
        EXPECT_GE(p.y, 0.f);
        EXPECT_LE(p.y, 4.f);
        EXPECT_GE(p.z, 0.f);
        EXPECT_LE(p.z, 6.f);
    }
}

TEST_F(RandomUtilsTest, ListShuffleAndRandomElement) {
    std::vector<int> list{1, 2, 3, 4, 5};
    std::vector<int>& same = IListExtension::Shuffle(list);
    // The shuffle works in place and returns its argument, so calls can be chained as in the loop
    // below.
    EXPECT_EQ(&same, &list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    // Sorting a copy shows that the shuffle neither lost nor repeated a value, whatever order it
    // produced.
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
    // The first element is uniformly drawn: every value reaches index 0.
    std::set<int> firsts;
    for (int i = 0; i < 400; ++i) firsts.insert(IListExtension::Shuffle(list)[0]);
    EXPECT_EQ(firsts.size(), 5u);

    EXPECT_EQ(IListExtension::SelectRandomElement(std::vector<int>{7}), 7);
    // An empty list throws here, unlike `RandomUtils::PickRandom`, which returns an empty value.
    EXPECT_THROW(IListExtension::SelectRandomElement(std::vector<int>{}),
                 Halvorn::ArgumentOutOfRangeException);
}

}  // namespace
