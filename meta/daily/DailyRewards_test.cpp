/*
 * Runs the daily chest's controller and its redeem command over a live player and that player's
 * save record, checking that both stay the same after redeems. The fixture builds the
 * descriptions, registers the command and hands the player to the recharges' controller. The tests
 * then drive a DailyRewardsController by redeeming, by passing game time or by invoking
 * RechargeableCharged by hand. StartListening has to come first, since a charge signalled while
 * the controller is not listening leaves hasReward as it was.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/recharges/RechargeableComponentController.h"
#include "meta/daily/DailyRewards.h"
#include "meta/testing/MetaCommandWorld.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponentDescription.h"
#include "state/meta_api/ChestItemDescription.h"
#include "state/meta_api/RewardRegistration.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

constexpr int kChest = ItemIdConstants::DAILY_REWARDS_CHEST_ID;
constexpr double kRechargeSeconds = 10;

// A chest (one at most, as the game's) that refills every ten seconds and pays 40 coins, an energy item
// that recharges too, and the recharges' controller over the player.
class DailyRewardsTest : public ::testing::Test {
  protected:
    DailyRewardsTest() {
        RegisterRewardDataAssets();
        // Coins are added before the chest because the chest's rewards keep this pointer, which is
        // null until now.
        coins = &world.descriptions.AddStackable(ItemIdConstants::COIN_CURRENCY_ID, "Coins", 0, true);
        chest = &AddRecharging<ChestItemDescription>(kChest, "MorningParcel", 1);
        chest->rewards = Resources({{coins, 40}});
        energy = &AddRecharging<ItemDescription>(ItemIdConstants::ENERGY_ID, "LampOil", 100);
        world.validation->RegisterCommand<RedeemDailyRewardsValidationCommand>();
        // The recharges get their services before they are given the player.
        recharges.AssignServices(world.locator);
        recharges.OnUserReady(world.accountManager.localUser);
    }
    // A destructor's body runs before the members are destroyed, so world is still whole while the
    // recharges are torn down.
    ~DailyRewardsTest() override { recharges.TearDown(); }

    template <class T>
    T& AddRecharging(int id, const std::string& name, int maxCount) {
        auto description = std::make_shared<T>();
        description->id = id;
        description->name = name;
        auto stack = std::make_shared<StackableComponentDescription>();
        stack->id = 2;
        stack->maxCount = maxCount;
        stack->permanent = true;
        auto recharge = std::make_shared<RechargeableComponentDescription>();
        recharge->id = 3;
        recharge->rechargeDuration = static_cast<float>(kRechargeSeconds);
        recharge->autoCharge = true;
        description->componentDescriptions = {stack, recharge};
        return world.descriptions.Add(description);
    }

    std::unique_ptr<DailyRewardsController> MakeController() {
        return std::make_unique<DailyRewardsController>(&world.eventBus, &recharges, &world.accountManager,
                                                        world.validation.get(), world.database);
    }
    // Chests given to both models as one item, its record written from the live item (so the
    // recharges find the record by the item's uid, as after a load).
    void GiveChests(int count) {
        // front() needs at least one added item, so count must be above zero.
        const auto added = world.live().AddItem(*chest, count, true);
        LocalUserNodeExtensions::AddItem(world.save(), *added.front());
    }
    int SavedChests() { return LocalUserNodeExtensions::GetItemCount(world.save(), *chest); }

    // Declared before recharges, so it is built first and destroyed last; the recharges work on
    // its services and its user.
    MetaCommandWorld world;
    RechargeableComponentController recharges;
    const ItemDescription* coins = nullptr;
    ChestItemDescription* chest = nullptr;
    const ItemDescription* energy = nullptr;
};

TEST_F(DailyRewardsTest, TwoWaitingChestsLeaveOneAfterARedeem) {
    // Two recharges completed while the game was closed: one chest past the limit of one.
    GiveChests(2);
    const auto daily = MakeController();
    // No charge is signalled in this test, so hasReward has to come from the chests already held.
    daily->StartListening();
    EXPECT_TRUE(daily->hasReward);

    daily->RedeemRewards();
    EXPECT_EQ(world.live().GetItemCount(*chest), 1);
    EXPECT_EQ(SavedChests(), 1);
    EXPECT_TRUE(daily->hasReward) << "one chest still waits";
    EXPECT_EQ(world.live().GetItemCount(*coins), 40);
    EXPECT_EQ(world.Differences(), "");

    daily->RedeemRewards();
    EXPECT_FALSE(daily->hasReward);
    // The third redeem finds no chest: the coins went from 0 to 40 to 80 and must stay at 80.
    daily->RedeemRewards();
    EXPECT_EQ(world.live().GetItemCount(*coins), 80) << "no chest, nothing paid";
    EXPECT_EQ(world.Differences(), "");
}

TEST_F(DailyRewardsTest, OnlyTheChestsOwnRechargeMakesARewardWait) {
    world.Give(*energy, 1);
    const auto daily = MakeController();
    daily->StartListening();
    ASSERT_FALSE(daily->hasReward);
    auto* energyRecharge = world.live().FindItem(energy->Id())->FindComponent<RechargeableComponent>();
    ASSERT_NE(energyRecharge, nullptr);
    // The event is invoked by hand, without passing time, so that the energy item's charge is the
    // only signal the controller gets.
    recharges.RechargeableCharged.Invoke(*energyRecharge);
    EXPECT_FALSE(daily->hasReward);

    daily->StopListening();
    // This test gives no chest. The item is there because the controller provides one for a
    // profile that lacks it, as the next test checks.
    auto* chestRecharge = daily->dailyChestItem()->FindComponent<RechargeableComponent>();
    recharges.RechargeableCharged.Invoke(*chestRecharge);
    EXPECT_FALSE(daily->hasReward) << "no longer listening";
    daily->StartListening();
    // The same event that was ignored while stopped now counts, so listening can be taken up again
    // on the same controller.
    recharges.RechargeableCharged.Invoke(*chestRecharge);
    EXPECT_TRUE(daily->hasReward);
}

TEST_F(DailyRewardsTest, AProfileWithoutAChestGetsOneRedeemsItAndReadsBackTheSame) {
    const auto daily = MakeController();
    ASSERT_NE(daily->dailyChestItem(), nullptr);
    daily->StartListening();
    EXPECT_FALSE(daily->hasReward);

    // Eleven seconds pass for a recharge of ten, so the charge does not hang on an exact
    // comparison at the limit.
    world.Pass(kRechargeSeconds + 1);
    EXPECT_TRUE(daily->hasReward) << "the chest's recharge completed";
    daily->RedeemRewards();
    EXPECT_EQ(world.live().GetItemCount(*coins), 40);
    EXPECT_EQ(world.Differences(), "");

    // The next start reads the player from the save.
    daily->StopListening();
    // The old live user is dropped, so the counts below are those FromNode read from the record,
    // not leftovers in memory.
    world.accountManager.localUser =
        std::make_shared<LocalUser>(world.database, world.validation.get(), nullptr);
    world.live().FromNode(world.save());
    EXPECT_EQ(world.live().GetItemCount(*chest), SavedChests());
    EXPECT_EQ(world.live().GetItemCount(*coins), 40);
}

TEST_F(DailyRewardsTest, TheCommandRefusesWithoutAChestAndIsNeverRunOnline) {
    auto& command = world.validation->GetCommand<RedeemDailyRewardsValidationCommand>();
    int failures = 0;
    // Runs the command itself, without the controller. No chest is held, so the failure callback
    // must come exactly once and no coins may be paid.
    command.Run(chest, nullptr, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(world.live().GetItemCount(*coins), 0);
    EXPECT_THROW(command.OnlineValidation(), Halvorn::NotImplementedException);
}

}  // namespace
