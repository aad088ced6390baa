/*
 * Pins down which outcome a given roll selects by replacing the engine's random source with
 * scripted values. Each test builds outcomes from the fixture's four item descriptions, installs a
 * script for its own scope, then checks both the result and the ids handed back.
 */
#include "state/outcomes/OutcomeFactory.h"

#include <gtest/gtest.h>

#include "engine/random/Random.h"
#include "state/items/ItemDescription.h"

namespace {

using engine::ScriptedRandom;

class OutcomeFactoryTest : public ::testing::Test {
  protected:
    OutcomeFactoryTest() {
        // Indexes 0 to 3 get ids 30101 to 30104, so index 2 in a test shows up as 30103 in the
        // results.
        for (int i = 0; i < 4; ++i) items[i].id = 30101 + i;
    }
    // Takes indexes into the fixture's items, not description ids; their order becomes the drop
    // order.
    std::shared_ptr<Outcome> Make(std::vector<int> which, float probability) {
        std::vector<DescriptionRef<ItemDescription>> drops;
        for (int i : which) drops.push_back(&items[i]);
        return std::make_shared<Outcome>(drops, probability);
    }

    ItemDescription items[4];
};

TEST_F(OutcomeFactoryTest, OneRollOverAListFollowsTheDescendingWalk) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> outcomes;  // (item index, probability), in list order
        float roll;                                   // 0..100
        bool want;
        std::vector<int> wantIds;
    };
    // In the case over 100 the roll of 100 loses 80 and then 60, reaching -40 at the second
    // outcome; the third would need a roll above 140.
    const Case cases[] = {
        {"A 70 B 30, roll 65 gives A", {{0, 70}, {1, 30}}, 65, true, {30101}},
        {"A 70 B 30, roll 75 gives B", {{0, 70}, {1, 30}}, 75, true, {30102}},
        {"B listed first, roll 65 still gives A", {{1, 30}, {0, 70}}, 65, true, {30101}},
        {"B listed first, roll 75 still gives B", {{1, 30}, {0, 70}}, 75, true, {30102}},
        {"A 50 B 20, roll 80 gives nothing", {{0, 50}, {1, 20}}, 80, false, {}},
        {"A 40 B 40, roll 40 gives A", {{0, 40}, {1, 40}}, 40, true, {30101}},
        {"A 40 B 40, roll 40.5 gives B", {{0, 40}, {1, 40}}, 40.5f, true, {30102}},
        {"roll 0 gives the first even at 0", {{0, 0}, {1, 0}}, 0, true, {30101}},
        {"all zero, roll above 0 gives nothing", {{0, 0}, {1, 0}}, 1, false, {}},
        {"over 100 reaches the lowest never", {{0, 80}, {1, 60}, {2, 10}}, 100, true, {30102}},
        {"empty list", {}, 0.5f, false, {}},
        {"roll 100 at exactly 100", {{0, 60}, {1, 40}}, 100, true, {30102}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<Outcome>> outcomes;
        for (auto [index, probability] : c.outcomes) outcomes.push_back(Make({index}, probability));
        // The script holds values from 0 to 1, so the roll is divided by the scale that the
        // factory multiplies back in. One value is enough because a list is rolled once.
        engine::ScopedRandomSource scripted(std::make_shared<ScriptedRandom>(
            std::initializer_list<double>{c.roll / OutcomeFactory::BASE_PROBABILITY}));
        // The leftover 999 shows that old contents are dropped, on a failed roll too.
        std::vector<int> ids = {999};
        EXPECT_EQ(OutcomeFactory::TryGetItems(outcomes, ids), c.want);
        EXPECT_EQ(ids, c.wantIds);
    }
}

TEST_F(OutcomeFactoryTest, AnOutcomeDropsAllItsItemsInOrder) {
    std::vector<std::shared_ptr<Outcome>> outcomes = {Make({2, 0, 3}, 100)};
    engine::ScopedRandomSource scripted(std::make_shared<ScriptedRandom>(std::initializer_list<double>{0.3}));
    std::vector<int> ids;
    EXPECT_TRUE(OutcomeFactory::TryGetItems(outcomes, ids));
    EXPECT_EQ(ids, (std::vector<int>{30103, 30101, 30104}));
}

TEST_F(OutcomeFactoryTest, ASingleOutcomeDropsWhenItsChanceIsNotBelowTheRoll) {
    auto outcome = Make({1}, 30);
    // The two values become rolls of 25 and 31.25, one on each side of the chance of 30.
    engine::ScopedRandomSource scripted(
        std::make_shared<ScriptedRandom>(std::initializer_list<double>{0.25, 0.3125}));
    std::vector<int> ids;
    EXPECT_TRUE(OutcomeFactory::TryGetItems(*outcome, ids));
    EXPECT_EQ(ids, (std::vector<int>{30102}));
    // The ids still hold 30102 from the first call, so the check below proves that a miss empties
    // them.
    EXPECT_FALSE(OutcomeFactory::TryGetItems(*outcome, ids));
    EXPECT_TRUE(ids.empty());
}

}  // namespace
