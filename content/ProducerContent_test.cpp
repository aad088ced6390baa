// The producers, recharges and rewards of the balance data and the content rules that guard them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentRegistration.h"
#include "content/testing/CheckedBundle.h"

namespace {

// Feeds deliberately bad item descriptions to the content check and compares its complaints word
// for word. This helper writes the JSON for one tap generator with one generation, starting with a
// comma so that it can follow fields already written. The test adds a sound item and five faulty
// ones to a bundle, then asks for the problems once.
std::string Generator(float refill, int capacity, float cycle) {
    return ",\"componentDescriptions\":[{\"_t\":\"TapGeneratorItemComponentDescription\",\"id\":4,"
           "\"cycleLength\":" +
           std::to_string(cycle) + ",\"generations\":[{\"refillTimeLapse\":" + std::to_string(refill) +
           ",\"capacity\":" + std::to_string(capacity) + ",\"possibleDrops\":[]}]}]";
}

TEST(ProducerContent, TheContentCheckRefusesNegativeDurationsCapacitiesAndRewardsWithNothingToPick) {
    content_testing::CheckedBundle bundle;
    // The control item: it must add no message, which also shows that an empty drop list is
    // accepted.
    bundle.Add(31901, "BalanceData/Items/Good", "ItemDescription", Generator(60, 3, 600));
    bundle.Add(31902, "BalanceData/Items/NegativeRefill", "ItemDescription", Generator(-1, 3, 600));
    bundle.Add(31903, "BalanceData/Items/NegativeCapacity", "ItemDescription", Generator(60, -2, 600));
    bundle.Add(31904, "BalanceData/Items/NegativeCycle", "ItemDescription", Generator(60, 3, -5));
    bundle.Add(31905, "BalanceData/Items/NegativeRecharge", "ItemDescription",
               ",\"componentDescriptions\":[{\"_t\":\"RechargeableComponentDescription\",\"id\":3,"
               "\"rechargeDuration\":-60}]");
    // The chest names an existing item to pick, but its single weight is 0, so the weights add up
    // to 0 and no draw can choose it.
    bundle.Add(
        31906, "BalanceData/Items/EmptyChest", "ChestItemDescription",
        ",\"rewards\":{\"rewards\":[{\"_t\":\"WeightedResourceRangeRewardDescription\",\"min\":1,\"max\":2,"
        "\"resourceItemDescriptions\":[31901],\"weights\":[0]}]}");

    const std::vector<std::string> problems = bundle.Problems();
    // Messages must come in the order the items were added. The float values carry six decimals,
    // so -1 reads -1.000000, while the integer capacity stays -2.
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "BalanceData/Items/NegativeRefill: the producer of item 31902: generation 0 has a refill time of "
            "-1.000000 seconds",
            "BalanceData/Items/NegativeCapacity: the producer of item 31903: generation 0 has a capacity of "
            "-2",
            "BalanceData/Items/NegativeCycle: the producer of item 31904: the cycle length is -5.000000 "
            "seconds",
            "BalanceData/Items/NegativeRecharge: the recharge of item 31905 lasts -60.000000 seconds",
            "BalanceData/Items/EmptyChest: a weighted range reward whose weights add up to 0 has no resource "
            "to pick",
        }));
}

}  // namespace
