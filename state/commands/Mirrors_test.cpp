// The save-side mirrors of the meta game's area, site and decoration changes.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "state/commands/testing/CommandWorld.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/meta_api/AreaDescriptions.h"
#include "state/meta_api/AreaRecords.h"
#include "state/meta_api/ResourceReward.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// The cost is built on the address of the resource, so the description passed in has to outlive
// it.
std::shared_ptr<ResourceCostDescription> Cost(const ItemDescription& resource, int count) {
    return std::make_shared<ResourceCostDescription>(&resource, count);
}

class MirrorsTest : public ::testing::Test {
  protected:
    // The player starts with 100 coins and the four prices differ (10, 20, 3 and 4), so the
    // balance left over shows which cost list a mirror charged.
    void SetUp() override {
        world.Give(coins, 100);
        area.id = 50001;
        area.unlockCosts.costs.push_back(Cost(coins, 10));
        area.completeCosts.costs.push_back(Cost(coins, 20));
        site.id = 51001;
        site.unlockCosts.costs.push_back(Cost(coins, 3));
        site.completeCosts.costs.push_back(Cost(coins, 4));
        rewards.push_back(std::make_shared<ResourceReward>(&stars, 5));
    }

    // A saved area holding the given sites.
    std::shared_ptr<AreaItemNode> SaveArea(int id, std::initializer_list<int> siteIds) {
        auto node = std::make_shared<AreaItemNode>();
        node->id = id;
        node->uid = world.uidPool().BorrowId();
        for (int siteId : siteIds) {
            auto siteNode = std::make_shared<SiteNode>();
            siteNode->id = siteId;
            node->sites.push_back(siteNode);
        }
        // Appending makes the order of the SaveArea calls the search order. The node is shared
        // with the save, so a test can keep the returned pointer and see the flags a mirror sets
        // later.
        world.save().items.push_back(node);
        return node;
    }

    // Reads the save record alone; these tests make no claim about the live model.
    int Saved(const ItemDescription& description) {
        return LocalUserNodeExtensions::GetItemCount(world.save(), description);
    }

    // Has to stay above coins and stars: members are initialised in declaration order, and both
    // references are taken from this world's descriptions.
    CommandWorld world;
    ItemDescription& coins = world.descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& stars = world.descriptions.AddStackable(10032, "Stars", 0, true);
    AreaItemDescription area;
    SiteDescription site;
    IValidationService::Rewards rewards;
};

// A single write shows that the payment, the new area and the reward are covered by one save
// request.
TEST_F(MirrorsTest, UnlockAreaPaysAddsTheAreaAppliesRewardsAndSaves) {
    world.validation->UnlockArea(area, &rewards);
    EXPECT_EQ(Saved(coins), 90);
    EXPECT_EQ(LocalUserNodeExtensions::FindItems(world.save(), area.id).size(), 1u);
    EXPECT_EQ(Saved(stars), 5);
    EXPECT_EQ(world.store->writes(), 1);
}

// Null rewards are valid input: the payment, the new item and the save go ahead and the stars stay
// at 0.
TEST_F(MirrorsTest, UnlockAreaWithoutRewardsStillPaysAddsAndSaves) {
    world.validation->UnlockArea(area, nullptr);
    EXPECT_EQ(Saved(coins), 90);
    EXPECT_EQ(LocalUserNodeExtensions::FindItems(world.save(), area.id).size(), 1u);
    EXPECT_EQ(Saved(stars), 0);
    EXPECT_EQ(world.store->writes(), 1);
}

TEST_F(MirrorsTest, CompleteAreaMarksTheSavedArea) {
    // CompleteArea works on an existing record, so the area has to be saved first. It needs no
    // sites, because only the area's own flag is set.
    auto saved = SaveArea(area.id, {});
    world.validation->CompleteArea(area, &rewards);
    EXPECT_TRUE(saved->isComplete);
    EXPECT_EQ(Saved(coins), 80);
    EXPECT_EQ(Saved(stars), 5);
    EXPECT_EQ(world.store->writes(), 1);
}

// Both areas hold the same site. In the first it sits at index 1 behind another site, so the
// search has to look past an area's first entry and still stop before the second area.
TEST_F(MirrorsTest, SitesAreFoundInTheFirstSavedAreaThatHoldsThem) {
    auto first = SaveArea(50002, {51000, site.id});
    auto second = SaveArea(50003, {site.id});
    // Comparing addresses shows that FindSite hands out the saved record itself, not a copy.
    EXPECT_EQ(world.validation->FindSite(site.id), first->sites[1].get());
    EXPECT_EQ(world.validation->FindSite(59999), nullptr);

    world.validation->UnlockSite(site, nullptr);
    EXPECT_TRUE(first->sites[1]->isUnlocked);
    EXPECT_FALSE(second->sites[0]->isUnlocked);
    EXPECT_EQ(Saved(coins), 97);
    world.validation->CompleteSite(site, &rewards);
    EXPECT_TRUE(first->sites[1]->isComplete);
    // The two prices add up: 100 - 3 = 97 after the unlock, then 97 - 4 = 93 after the completion.
    EXPECT_EQ(Saved(coins), 93);
    EXPECT_EQ(Saved(stars), 5);
}

// No area is saved here, so all three lookups come back null. UnlockArea and PurchaseDecoration
// have no case, since they add a record instead of looking one up.
TEST_F(MirrorsTest, AMirrorWhoseRecordIsMissingChangesNothingAndSavesNothing) {
    struct Case {
        // Serves as the trace label and as the text expected in the error log, so it has to match
        // the command name the service logs.
        const char* name;
        std::function<void()> mirror;
    } cases[] = {
        {"CompleteArea", [&] { world.validation->CompleteArea(area, &rewards); }},
        {"UnlockSite", [&] { world.validation->UnlockSite(site, &rewards); }},
        {"CompleteSite", [&] { world.validation->CompleteSite(site, &rewards); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        c.mirror();
        EXPECT_EQ(Saved(coins), 100) << "nothing is paid before the record is found";
        EXPECT_EQ(Saved(stars), 0);
        // The cases share one world, so a payment or save made by one case would also show up in
        // the cases after it.
        EXPECT_EQ(world.store->writes(), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.name));
    }
}

TEST_F(MirrorsTest, PurchaseDecorationPaysItsCostComponentWhenItHasOne) {
    // Without a cost component the decoration is free: the coins stay at 100, yet the item is
    // added and a save is requested.
    DecorationItemDescription plain;
    plain.id = 52001;
    world.validation->PurchaseDecoration(plain);
    EXPECT_EQ(LocalUserNodeExtensions::FindItems(world.save(), plain.id).size(), 1u);
    EXPECT_EQ(Saved(coins), 100);
    EXPECT_EQ(world.store->writes(), 1);

    DecorationItemDescription priced;
    priced.id = 52002;
    auto price = std::make_shared<ItemCostComponentDescription>();
    price->costs.costs.push_back(Cost(coins, 30));
    priced.componentDescriptions.push_back(price);
    // Finishes the write started by the first purchase before the second one asks for its own.
    world.store->CompleteAll();
    world.validation->PurchaseDecoration(priced);
    EXPECT_EQ(Saved(coins), 70);
    EXPECT_EQ(LocalUserNodeExtensions::FindItems(world.save(), priced.id).size(), 1u);
}

}  // namespace
