/*
 * Checks how costs pay, refund, merge and describe themselves, using a twin of live model and save
 * record. The table test gives holdings, builds a list, asks CanAfford, pays through a command
 * applied to the twin, and then compares what was taken, what is left and the two models with each
 * other. The remaining tests call costs or lists directly. Tests that touch holdings build their
 * own fixture and twin, so no counts carry over between them.
 */
#include "state/costs/CostsDescription.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/analytics/AnalyticsComponentDescription.h"
#include "state/costs/CashCostDescription.h"
#include "state/costs/testing/CostFixture.h"
#include "state/items/components/ItemDataComponentDescriptions.h"

namespace {

// An id and a count with memberwise equality, so expected payments can be written as literals and
// compared in order.
struct Taken {
    int id;
    int count;
    bool operator==(const Taken&) const = default;
};
// Reads each entry's resource without a null test, so it suits only lists whose entries name one.
// Entries on one resource are kept apart, not summed.
std::vector<Taken> Summary(const ResourceCostList& list) {
    std::vector<Taken> out;
    for (const auto& cost : list) out.push_back({cost.resourceItemDescription->Id(), cost.count});
    return out;
}
// Makes a failed comparison readable: 10 units of 10034 and 20 of 10035 print as "10034x10
// 10035x20 ".
std::string Text(const std::vector<Taken>& list) {
    std::string text;
    for (const auto& t : list) text += std::to_string(t.id) + "x" + std::to_string(t.count) + " ";
    return text;
}

// These ids must match the fixture's items, because holdings are given through the fixture's
// pointers while prices and expectations go by id.
constexpr int kCoins = 10031;
constexpr int kPromo = 10034;
constexpr int kPaid = 10035;

// Rows are filled by position, so moving a field here changes the meaning of every row below.
struct PaymentCase {
    std::string name;
    // Holdings before the payment.
    int coins, promo, paid;
    // The list: cash costs and resource costs, in this order.
    std::vector<int> cash;
    std::vector<std::pair<int, int>> resources;  // (resource id, count)
    // Expected from CanAfford and from the payment alike; the two must never disagree.
    bool wantOk;
    // Order counts, and one cash cost may give two entries, promotional cash before paid cash.
    std::vector<Taken> wantTaken;
    // Holdings after the payment. A refused row repeats its starting holdings, which shows that
    // nothing was taken.
    int wantCoins, wantPromo, wantPaid;
};

TEST(CostsDescriptionTest, PaysAllOrNothingOnBothModels) {
    // The rows with two costs catch tests made on each cost alone. With 25 promotional cash, a
    // cash price of 20 and a promotional price of 10 would each pass, but the first booking leaves
    // 5 and the second fails. In the split row, 20 promotional and 10 paid meet two prices of 15:
    // the first takes 15 promotional, the second the last 5 and then 10 paid, hence three entries.
    const PaymentCase cases[] = {
        {"cash from promotional then paid", 0, 10, 50, {30}, {}, true, {{kPromo, 10}, {kPaid, 20}}, 0, 0, 30},
        {"cash from promotional alone", 0, 40, 0, {30}, {}, true, {{kPromo, 30}}, 0, 10, 0},
        {"cash from paid alone", 0, 0, 30, {30}, {}, true, {{kPaid, 30}}, 0, 0, 0},
        {"too little cash is refused", 0, 10, 15, {30}, {}, false, {}, 0, 10, 15},
        {"cash 0 takes nothing", 0, 5, 5, {0}, {}, true, {}, 0, 5, 5},
        {"an empty list costs nothing", 3, 0, 0, {}, {}, true, {}, 3, 0, 0},
        {"a resource emptied to 0", 5, 0, 0, {}, {{kCoins, 5}}, true, {{kCoins, 5}}, 0, 0, 0},
        {"two costs on one resource, within holdings",
         10,
         0,
         0,
         {},
         {{kCoins, 4}, {kCoins, 5}},
         true,
         {{kCoins, 4}, {kCoins, 5}},
         1,
         0,
         0},
        {"two costs on one resource, together too much",
         10,
         0,
         0,
         {},
         {{kCoins, 6}, {kCoins, 5}},
         false,
         {},
         10,
         0,
         0},
        {"two cash costs, together too much", 0, 20, 5, {15, 15}, {}, false, {}, 0, 20, 5},
        {"two cash costs split across both kinds",
         0,
         20,
         10,
         {15, 15},
         {},
         true,
         {{kPromo, 15}, {kPromo, 5}, {kPaid, 10}},
         0,
         0,
         0},
        {"cash beside promotional cash, together too much",
         0,
         25,
         0,
         {20},
         {{kPromo, 10}},
         false,
         {},
         0,
         25,
         0},
        {"cash beside paid cash, within holdings",
         0,
         20,
         10,
         {20},
         {{kPaid, 10}},
         true,
         {{kPromo, 20}, {kPaid, 10}},
         0,
         0,
         0},
        {"cash and coins, coins short", 4, 50, 0, {10}, {{kCoins, 5}}, false, {}, 4, 50, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CostFixture fixture;
        TwinModelHarness twin(fixture.descriptions);
        fixture.Give(twin, *fixture.coins, c.coins);
        fixture.Give(twin, *fixture.promoCash, c.promo);
        fixture.Give(twin, *fixture.paidCash, c.paid);

        CostsDescription costs;
        // Cash goes in ahead of the resources, so it is booked and taken first; the order of
        // wantTaken relies on this.
        for (int cash : c.cash) costs.costs.push_back(std::make_shared<CashCostDescription>(cash));
        for (const auto& [id, count] : c.resources) {
            const auto* resource = fixture.descriptions.FindDescription<ItemDescription>(id);
            costs.costs.push_back(std::make_shared<ResourceCostDescription>(resource, count));
        }
        // Asked before paying, since the payment changes the answer: after 4 and 5 of 10 coins are
        // taken, 1 is left and the same list is no longer affordable.
        EXPECT_EQ(costs.CanAfford(twin.live()), c.wantOk);

        // Shared with the command, which reports its outcome here, so it is read only after Apply.
        auto payment = std::make_shared<CostFixture::Payment>();
        twin.Apply(CostFixture::Pay(costs, payment));
        EXPECT_EQ(payment->paid, c.wantOk);
        EXPECT_EQ(Summary(payment->taken), c.wantTaken) << Text(Summary(payment->taken));
        EXPECT_EQ(twin.live().GetItemCount(*fixture.coins), c.wantCoins);
        EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), c.wantPromo);
        EXPECT_EQ(twin.live().GetItemCount(*fixture.paidCash), c.wantPaid);
        // The counts above look at the live model only; this compares it with the save record.
        EXPECT_EQ(twin.Differences(), "");
        // The save record, read back as the next start would, holds the same.
        twin.ReloadLiveFromSave();
        EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), c.wantPromo);
        EXPECT_EQ(twin.live().GetItemCount(*fixture.paidCash), c.wantPaid);
    }
}

// Pays on the save record alone. 61 is one more than the 10 and 50 held, so it is refused; 30 then
// takes all 10 promotional and 20 paid, leaving 30 paid. A refusal that had taken anything would
// show in these final counts.
TEST(CostsDescriptionTest, CashSavedSideTakesPromotionalFirstAndKeepsEmptiedStacks) {
    CostFixture fixture;
    TwinModelHarness twin(fixture.descriptions);
    fixture.Give(twin, *fixture.promoCash, 10);
    fixture.Give(twin, *fixture.paidCash, 50);
    IdPoolInt32& pool = twin.uidPool();
    EXPECT_FALSE(CashCostDescription(61).TryDeduct(twin.save(), pool));
    EXPECT_TRUE(CashCostDescription(30).TryDeduct(twin.save(), pool));
    const HeldByDescription held = CountsByDescription(twin.save());
    // The emptied promotional stack still has its entry, with 0 units; at() would throw if it were
    // gone.
    EXPECT_EQ(held.at(kPromo), (HeldUnits{1, 0}));
    EXPECT_EQ(held.at(kPaid), (HeldUnits{1, 30}));
}

TEST(CostsDescriptionTest, AnEmptyListHasNoFirstEntry) {
    CostsDescription costs;
    EXPECT_EQ(costs.count(), 0);
    // first() has to test for an empty list itself, because front() on an empty vector is
    // undefined.
    EXPECT_EQ(costs.first(), nullptr);
    EXPECT_EQ(costs.FindResourceCost(kCoins), nullptr);
}

// The lookup walks resourceCosts(), which leaves the cash entry out, so asking for promotional
// cash finds nothing although cash is in the list. Stars stand before coins to show that the id
// decides, not the position.
TEST(CostsDescriptionTest, FindResourceCostNeverAnswersCash) {
    CostFixture fixture;
    CostsDescription costs;
    costs.costs.push_back(std::make_shared<CashCostDescription>(5));
    auto stars = std::make_shared<ResourceCostDescription>(fixture.stars, 3);
    auto coins = std::make_shared<ResourceCostDescription>(fixture.coins, 7);
    costs.costs.push_back(stars);
    costs.costs.push_back(coins);
    EXPECT_EQ(costs.first(), costs.costs[0].get());
    EXPECT_EQ(costs.count(), 3);
    EXPECT_EQ(costs.FindResourceCost(kCoins), coins.get());
    EXPECT_EQ(costs.FindResourceCost(kPromo), nullptr);
    EXPECT_EQ(costs.resourceCosts().size(), 2u);
    EXPECT_EQ(costs.cashCosts().size(), 1u);
}

TEST(CostDescriptionTest, RefundsGiveThePriceBack) {
    CostFixture fixture;
    TwinModelHarness twin(fixture.descriptions);
    fixture.Give(twin, *fixture.paidCash, 30);
    CashCostDescription cash(30);
    ResourceCostList taken;
    ASSERT_TRUE(cash.TryDeduct(twin.live(), taken));
    EXPECT_EQ(Summary(taken), (std::vector<Taken>{{kPaid, 30}}));
    // The refund does not look at what was taken: 30 paid units come back as 30 promotional ones.
    cash.Refund(twin.live());  // paid with paid cash, refunded as promotional cash
    EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), 30);
    EXPECT_EQ(twin.live().GetItemCount(*fixture.paidCash), 0);

    CostsDescription costs;
    costs.costs.push_back(std::make_shared<ResourceCostDescription>(fixture.coins, 4));
    costs.costs.push_back(std::make_shared<CashCostDescription>(2));
    // A refund needs no earlier payment. Coins go from 0 to 4, and promotional cash from 30 to 32.
    costs.Refund(twin.live());
    EXPECT_EQ(twin.live().GetItemCount(*fixture.coins), 4);
    EXPECT_EQ(twin.live().GetItemCount(*fixture.promoCash), 32);
}

TEST(CostDescriptionTest, NotEnoughMessages) {
    CostFixture fixture;
    auto currency = std::make_shared<CurrencyComponentDescription>();
    currency->id = 8;
    currency->notEnoughMessage = "NotEnoughCoins";
    // Only coins get a currency component, so stars below take the path that finds none and gives
    // no message.
    fixture.coins->componentDescriptions.push_back(currency);
    TwinModelHarness twin(fixture.descriptions);
    EXPECT_EQ(CashCostDescription(5).GetNotEnoughMessage(twin.live()), "NotEnoughCash");
    EXPECT_EQ(ResourceCostDescription(fixture.coins, 5).GetNotEnoughMessage(twin.live()), "NotEnoughCoins");
    EXPECT_EQ(ResourceCostDescription(fixture.stars, 5).GetNotEnoughMessage(twin.live()), "");
}

TEST(CostDescriptionTest, AnalyticsInfo) {
    CostFixture fixture;
    auto analytics = std::make_shared<AnalyticsComponentDescription>();
    auto event = std::make_shared<AnalyticsEventDescription>(AnalyticsEventName::uiInteraction);
    analytics->analyticsEvents.push_back(event);
    fixture.coins->componentDescriptions.push_back(analytics);
    TwinModelHarness twin(fixture.descriptions);
    // Compares pointers: the cost hands on the component's own event, not a copy.
    EXPECT_EQ(ResourceCostDescription(fixture.coins, 1)
                  .GetAnalyticsInfo(twin.live(), AnalyticsEventName::uiInteraction),
              event);
    // Here the component exists but has no event of that name; for stars below there is no
    // component at all. Both end in null.
    EXPECT_EQ(
        ResourceCostDescription(fixture.coins, 1).GetAnalyticsInfo(twin.live(), AnalyticsEventName::error),
        nullptr);
    EXPECT_EQ(ResourceCostDescription(fixture.stars, 1)
                  .GetAnalyticsInfo(twin.live(), AnalyticsEventName::uiInteraction),
              nullptr);
    auto cashInfo = CashCostDescription(3).GetAnalyticsInfo(twin.live(), AnalyticsEventName::energyPurchased);
    // Stops the test on null, because the next checks dereference the result.
    ASSERT_TRUE(cashInfo);
    EXPECT_EQ(cashInfo->name, AnalyticsEventName::energyPurchased);
    EXPECT_TRUE(cashInfo->parameters.empty());
}

// A merge needs the same class and, for resources, the same item. 5 and 2 coins make 7, and the
// three refused merges must leave it at 7.
TEST(CostDescriptionTest, MergingPricesOfOneKind) {
    CostFixture fixture;
    ResourceCostDescription coins(fixture.coins, 5);
    ResourceCostDescription moreCoins(fixture.coins, 2);
    ResourceCostDescription stars(fixture.stars, 3);
    CashCostDescription cash(4);
    EXPECT_TRUE(coins.TryAdd(&moreCoins));
    EXPECT_EQ(coins.count, 7);
    EXPECT_FALSE(coins.TryAdd(&stars));  // another resource
    // The class is compared before the other cost is cast to a resource cost, so a cash cost never
    // reaches that cast.
    EXPECT_FALSE(coins.TryAdd(&cash));   // another kind
    EXPECT_FALSE(coins.TryAdd(nullptr));
    EXPECT_EQ(coins.count, 7);
    EXPECT_EQ(stars.count, 3);
    // The temporary lives until the end of the full expression, so the raw pointer stays valid
    // during the call.
    EXPECT_TRUE(cash.TryAdd(std::make_shared<CashCostDescription>(6).get()));
    EXPECT_EQ(cash.count, 10);

    // Cloned after the merge, so the copy carries 7. Clone returns the base type, and the cast
    // also proves the class was kept.
    auto clone = std::dynamic_pointer_cast<ResourceCostDescription>(coins.Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->count, 7);
    EXPECT_EQ(clone->resourceItemDescription.get(), fixture.coins);
    EXPECT_EQ(std::dynamic_pointer_cast<CashCostDescription>(cash.Clone())->count, 10);
}

// A resource cost overrides the live TryDeduct and leaves the shortage test to the item removal,
// so CanAfford and TryDeduct are checked separately, first with nothing held and then with exactly
// the price.
TEST(CostDescriptionTest, AResourceCostRespectsTheHeldCount) {
    CostFixture fixture;
    TwinModelHarness twin(fixture.descriptions);
    ResourceCostDescription coins(fixture.coins, 5);
    ResourceCostList taken;
    EXPECT_FALSE(coins.CanAfford(twin.live()));
    EXPECT_FALSE(coins.TryDeduct(twin.live(), taken));  // no coin item held at all
    EXPECT_TRUE(taken.empty());
    fixture.Give(twin, *fixture.coins, 5);
    EXPECT_TRUE(coins.CanAfford(twin.live()));
    EXPECT_TRUE(coins.TryDeduct(twin.live(), taken));
    // The amount is the count before the removal minus the count after it, here 5 - 0.
    EXPECT_EQ(Summary(taken), (std::vector<Taken>{{kCoins, 5}}));
    // A permanent stack stays held at 0.
    EXPECT_TRUE(twin.live().HasItem(kCoins));
    EXPECT_EQ(twin.live().GetItemCount(*fixture.coins), 0);
}

}  // namespace
