// The rewards model: its rolls, the two-phase apply to the live model and the save record, the
// resource categories and the reward bucket.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "foundation/util/Exceptions.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/meta_api/BucketRewards.h"
#include "state/meta_api/ResourceClaimedEventArgs.h"
#include "state/meta_api/ResourceReward.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/meta_api/RewardsDescription.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// Each draw of [0, 1] is the next scripted value; integer ranges follow from it as the engine's
// own source derives them, so a range's bounds still hold.
class ScriptedValues : public engine::IRandomSource {
  public:
    ScriptedValues(std::initializer_list<float> values) : values_(values) {}
    // Throws once the script is used up, so a test fails when the code draws more often than
    // expected. Drawing too rarely shows up through Remaining.
    float Value() override {
        if (values_.empty())
            throw std::logic_error("no scripted value left");
        const float v = values_.front();
        values_.pop_front();
        return v;
    }
    std::size_t Remaining() const { return values_.size(); }

  private:
    std::deque<float> values_;
};

// Members are initialised in the order they are declared: the descriptions first, then the scope
// that holds them, then the items, and last the harness built on them. Coins and gems stack, while
// crates are separate items, and several tests rely on that difference.
struct RewardsTest : ::testing::Test {
    TestItemDescriptions descriptions;
    ScopedHeldDescriptions held{descriptions};
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, false);
    ItemDescription& gems = descriptions.AddStackable(10034, "Gems", 0, false);
    ItemDescription& crate = descriptions.AddItem(30001, "Crate");
    TwinModelHarness twin{descriptions};

    std::shared_ptr<ResourceRewardDescription> Fixed(const ItemDescription& resource, int count,
                                                     float chance = 1.0f) {
        auto entry = std::make_shared<ResourceRewardDescription>();
        entry->resourceItemDescription = &resource;
        entry->count = count;
        entry->chance = chance;
        return entry;
    }
    // The chance stays at its default of 1, which passes on any draw but still uses one up, so
    // scripts for a range need a value ahead of the count.
    std::shared_ptr<ResourceRangeRewardDescription> Range(const ItemDescription& resource, int min, int max) {
        auto entry = std::make_shared<ResourceRangeRewardDescription>();
        entry->resourceItemDescription = &resource;
        entry->min = min;
        entry->max = max;
        return entry;
    }
};

TEST_F(RewardsTest, TheChanceRollPassesWhenTheChanceIsAboveZeroAndNotBelowTheDraw) {
    struct {
        float chance;
        float v;
        bool created;
    } cases[] = {
        {1.0f, 0.5f, true},      {1.0f, 0.50001f, true}, {1.0f, 1.0f, true},   {0.0f, 0.5f, false},
        {0.0f, 0.0f, false},     {-0.5f, 0.5f, false},   {-0.5f, 0.0f, false}, {0.5f, 0.5f, true},
        {0.5f, 0.50001f, false}, {0.5f, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chance) + " against " + std::to_string(c.v));
        // One value is enough because a fixed reward draws nothing after its chance; a second draw
        // would throw.
        engine::ScopedRandomSource source(
            std::make_shared<ScriptedValues>(std::initializer_list<float>{c.v}));
        EXPECT_EQ(Fixed(coins, 1, c.chance)->CreateReward(twin.live()) != nullptr, c.created);
    }
}

TEST_F(RewardsTest, ARangeIncludesBothBoundsAndNothingBeyond) {
    // The lowest and the highest draw, then a sweep: 2..4, never 5.
    auto scripted =
        std::make_shared<ScriptedValues>(std::initializer_list<float>{0.0f, 1.0f, 0.34f, 0.67f, 0.99f});
    engine::ScopedRandomSource source(scripted);
    const auto range = Range(coins, 2, 4);
    std::vector<int> counts;
    // The outer script serves only as a list of count draws. Each one is handed on in a fresh
    // two-value source that replaces the outer one for a single reward.
    while (scripted->Remaining() > 0) {
        // The chance draw comes first, then the count.
        engine::ScopedRandomSource again(std::make_shared<ScriptedValues>(
            std::initializer_list<float>{0.0f, static_cast<float>(scripted->Value())}));
        counts.push_back(range->CreateReward(twin.live())->count);
    }
    // The range spans three values, so 0.34 falls in the second third and gives 3, while 0.67 and
    // 0.99 fall in the last and give 4. The highest draw, 1.0, also stays at 4 instead of spilling
    // over to 5.
    EXPECT_EQ(counts, (std::vector<int>{2, 4, 3, 4, 4}));
    // Takes over from the scripted source, which is empty by now, and checks the bounds over 500
    // ordinary draws.
    engine::ScopedRandomSource seeded(std::make_shared<engine::SeededRandom>(11));
    for (int i = 0; i < 500; ++i) {
        const int n = range->CreateReward(twin.live())->count;
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 4);
    }
}

TEST_F(RewardsTest, AWeightedRangeDrawsTheCountFirstThenTheResourceByWeight) {
    WeightedResourceRangeRewardDescription weighted;
    weighted.min = 1;
    weighted.max = 3;
    weighted.resourceItemDescriptions = {&coins, &crate, &gems};
    // The weights add up to 4, and coins own only the first quarter of the draws. A draw of 0.25
    // is the boundary: it gives 1, which is no longer below the coins' weight, and the crate's 0
    // adds no room, so gems are picked.
    weighted.weights = {1, 0, 3};
    // Draws: chance, count (0.5 of 1..3 is 2), then r in [0, 4): 0 picks coins, 1..3 gems; the
    // weight of 0 is never picked.
    struct {
        float r;
        int resource;
    } cases[] = {{0.0f, 10031}, {0.25f, 10034}, {0.5f, 10034}, {0.99f, 10034}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        // The values also pin the order of the draws. With r at 0.0, drawing the resource before
        // the count would give one gem instead of two coins.
        engine::ScopedRandomSource source(
            std::make_shared<ScriptedValues>(std::initializer_list<float>{0.0f, 0.5f, c.r}));
        auto reward = weighted.CreateReward(twin.live());
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->count, 2);
        EXPECT_EQ(reward->itemDescription->Id(), c.resource);
    }
    // A single weight of 0 is accepted as balance data as long as the total stays above 0.
    EXPECT_EQ(weighted.Problem(), "");
}

TEST_F(RewardsTest, AWeightedRangeWithNoWeightGivesNothingAndIsRefusedAsBalanceData) {
    WeightedResourceRangeRewardDescription weighted;
    weighted.min = weighted.max = 1;
    weighted.resourceItemDescriptions = {&coins, &gems};
    weighted.weights = {0, 0};
    // Captures the error that the failed pick logs, so the test can check that an entry giving
    // nothing does not do so silently.
    engine::LogCapture log;
    // The seed is of no importance here: with both weights at 0, no draw can pick a resource.
    engine::ScopedRandomSource source(std::make_shared<engine::SeededRandom>(3));
    EXPECT_EQ(weighted.CreateReward(twin.live()), nullptr);
    EXPECT_TRUE(log.Contains("no resource to pick"));
    EXPECT_NE(weighted.Problem().find("add up to 0"), std::string::npos);
    RewardsDescription rewards;
    // The fixed entry reports no problem, so the text can only come from the weighted one, which
    // is copied into the list.
    rewards.rewards = {Fixed(coins, 1), std::make_shared<WeightedResourceRangeRewardDescription>(weighted)};
    EXPECT_NE(rewards.Problem(), "");
}

TEST_F(RewardsTest, CreateRewardsRollsAnewOnEveryCallAndApplyGivesTheSaveTheSameRolls) {
    RewardsDescription rewards;
    // Mixes a sure entry, one that cannot pass, a range and a non-stacking item. As the second
    // entry drops out, the created rewards are coins at 0, the range at 1 and the crates at 2.
    rewards.rewards = {Fixed(coins, 5), Fixed(gems, 1, 0.0f), Range(coins, 1, 100), Fixed(crate, 2)};
    EXPECT_EQ(rewards.count(), 4);
    EXPECT_EQ(rewards.first(), rewards.rewards[0].get());
    EXPECT_FALSE(rewards.IsDeterministic());
    // Three entries, because the one with a chance of 0 is included: the lookups read the list and
    // roll nothing.
    EXPECT_EQ(rewards.resourceRewards().size(), 3u);
    EXPECT_EQ(rewards.FindResourceRangeReward(10031), rewards.rewards[2].get());
    EXPECT_EQ(rewards.FindResourceReward(10034), rewards.rewards[1].get());

    engine::ScopedRandomSource seeded(std::make_shared<engine::SeededRandom>(5));
    std::vector<int> rangeCounts;
    for (int i = 0; i < 6; ++i) {
        auto created = rewards.CreateRewards(twin.live());
        ASSERT_EQ(created.size(), 3u) << "the chance-0 entry never appears";
        EXPECT_EQ(created[0]->count, 5);
        EXPECT_EQ(created[2]->itemDescription, &crate);
        rangeCounts.push_back(created[1]->count);
    }
    // With up to 100 possible counts, six equal ones would mean that the first roll was being
    // reused.
    EXPECT_NE(std::count(rangeCounts.begin(), rangeCounts.end(), rangeCounts[0]), 6) << "rolled anew";
    EXPECT_TRUE(twin.live().items().empty()) << "creating applies nothing";

    auto applied = rewards.ApplyRewards(twin.live());
    // The save gets the list that was already applied to the live model. Rolling again for the
    // save could give another range count, and the comparison below would then find a difference.
    LocalUserNodeExtensions::AddRewards(twin.save(), &applied, twin.uidPool());
    EXPECT_EQ(twin.Differences(), "");
    // Both coin entries end up in one total: the fixed 5 plus whatever the range rolled, read from
    // the applied list because it is not known beforehand.
    EXPECT_EQ(twin.live().GetItemCount(coins), 5 + applied[1]->count);
    EXPECT_EQ(twin.live().FindItems(30001).size(), 2u);
}

// TryAdd folds the other reward's count into the one it is called on, here 5 and 2 into 7. When
// the items differ it answers false and leaves the count as it was.
TEST_F(RewardsTest, RewardsOfTheSameClassAndItemAddUp) {
    ResourceReward five(&coins, 5), two(&coins, 2), other(&gems, 1);
    EXPECT_TRUE(five.TryAdd(two));
    EXPECT_EQ(five.count, 7);
    EXPECT_FALSE(five.TryAdd(other));
    EXPECT_EQ(five.count, 7);
}

TEST_F(RewardsTest, AResourceRewardMakesOneStackOrSeparateItemsAndRoundTripsItsNode) {
    // Twelve coins become one stack with a count of 12, whereas three crates become three items.
    // New items have no owner until something adds them to a user.
    auto stacked = ResourceReward(&coins, 12).CreateItems();
    ASSERT_EQ(stacked.size(), 1u);
    EXPECT_EQ(stacked[0]->GetCount(), 12);
    EXPECT_EQ(stacked[0]->owner, nullptr);
    EXPECT_EQ(ResourceReward(&crate, 3).CreateItems().size(), 3u);

    ResourceReward back;
    // The node holds just a count and an id, so reading it back has to find the description by id
    // and arrive at the same object.
    back.FromNode(*ResourceReward(&gems, 4).ToNode());
    EXPECT_EQ(back.itemDescription, &gems);
    EXPECT_EQ(back.count, 4);
    // A node of another type is refused with an exception instead of being read as an empty
    // reward.
    EXPECT_THROW(back.FromNode(ItemNode()), Halvorn::InvalidCastException);
}

TEST_F(RewardsTest, RewardsWrittenAsRecordsTakeBorrowedUidsAndOnlyResourcesAreAccepted) {
    RewardsDescription rewards;
    rewards.rewards = {Fixed(coins, 7), Fixed(crate, 2)};
    auto written =
        LocalUserNodeExtensions::AddRewardsToUserNode(twin.save(), twin.live(), rewards, twin.uidPool());
    // Seven coins make one stacked item and two crates make two, so three are written. The crates
    // sit at 1 and 2, and they need different uids although they share a description.
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(LocalUserNodeExtensions::GetItemCount(twin.save(), coins), 7);
    EXPECT_NE(written[1]->uid, written[2]->uid);
    EXPECT_GT(written[1]->uid, 0);
}

// Rewards without a category are passed over and the first one that has a category decides, so
// stars followed by gems count as gem, and coins ahead of experience count as coin. If none has
// one, the answer is None.
TEST_F(RewardsTest, TheClaimedCategoryIsThatOfTheFirstRewardWithOne) {
    auto& paidCash = descriptions.AddStackable(10035, "Paid cash", 0, false);
    auto& experience = descriptions.AddStackable(10014, "Experience", 0, false);
    auto& stars = descriptions.AddStackable(10032, "Stars", 0, false);
    struct {
        std::string name;
        std::vector<const ItemDescription*> resources;
        ResourceCategory want;
    } cases[] = {
        {"paid cash alone", {&paidCash}, ResourceCategory::None},
        {"experience", {&experience}, ResourceCategory::xP},
        {"stars, then gems", {&stars, &gems}, ResourceCategory::gem},
        {"coins before experience", {&coins, &experience}, ResourceCategory::coin},
        {"no rewards", {}, ResourceCategory::None},
    };
    int id = 31500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto consumable = std::make_shared<ConsumableItemComponentDescription>();
        for (const ItemDescription* resource : c.resources) {
            ResourceRewardDescription reward;
            reward.resourceItemDescription = resource;
            consumable->rewards.push_back(reward);
        }
        // The id is raised before use, giving each case an item of its own from 31501 on.
        ItemDescription& item = descriptions.AddItem(++id, "Box");
        item.componentDescriptions.push_back(consumable);
        ResourceClaimedEventArgs claimed(&item, 3, 4);
        EXPECT_EQ(claimed.GetClaimedResourceCategory(), c.want);
        // The experience event is built from the resource event and must carry over its row and
        // column.
        const ExperienceClaimedEventArgs experienceClaimed(claimed, 0.25f);
        EXPECT_EQ(experienceClaimed.row, 3);
        EXPECT_EQ(experienceClaimed.column, 4);
    }
    // The crate was added without a consumable component, so there is no reward list to read and
    // no category to find.
    EXPECT_FALSE(ResourceClaimedEventArgs(&crate, 0, 0).rewards.has_value());
    EXPECT_EQ(ResourceClaimedEventArgs(&crate, 0, 0).GetClaimedResourceCategory(), ResourceCategory::None);
}

// A bucket whose entries weigh 2 and 1, which makes a full bag of three draws, with a reset count
// of 3 to match. The description is declared first because the item is created from it.
struct BucketTest : RewardsTest {
    std::shared_ptr<BucketRewardsItemDescription> description = [] {
        auto bucket = std::make_shared<BucketRewardsItemDescription>();
        bucket->id = 32001;
        bucket->resetCount = 3;
        bucket->rewardsEntries.resize(2);
        bucket->rewardsEntries[0].id = 1;
        bucket->rewardsEntries[0].weight_ = 2;
        bucket->rewardsEntries[1].id = 2;
        bucket->rewardsEntries[1].weight_ = 1;
        return bucket;
    }();
    std::shared_ptr<BucketRewardsItem> bucket =
        std::dynamic_pointer_cast<BucketRewardsItem>(description->CreateItem());
};

TEST_F(BucketTest, AfterTwoDrawsOfTheFirstEntryOnlyTheSecondIsLeftAndTheFourthPickResets) {
    ASSERT_NE(bucket, nullptr);
    // r in [0, 3): below 2 picks the first entry (weight 2), else the second.
    auto scripted = std::make_shared<ScriptedValues>(std::initializer_list<float>{0.0f, 0.5f, 0.0f, 0.0f});
    engine::ScopedRandomSource source(scripted);
    // The second draw, 0.5, still lands below 2 in a range of 3. The first entry therefore keeps
    // its full weight after being drawn once and drops out only when both its draws are used.
    EXPECT_EQ(bucket->PickNextRewardsEntry()->id, 1);
    EXPECT_EQ(bucket->PickNextRewardsEntry()->id, 1);
    ASSERT_EQ(bucket->EntriesLeft().size(), 1u);
    EXPECT_EQ(bucket->EntriesLeft()[0]->id, 2);
    // The only candidate weighs 1, so any draw picks it.
    EXPECT_EQ(bucket->PickNextRewardsEntry()->id, 2);
    // Three draws both empty the bag and reach the reset count. The reset itself waits for the
    // next pick, so the counts can still be read here.
    EXPECT_TRUE(bucket->ShouldReset());
    // The counts are keyed by the address of each entry in the description, so that vector must
    // not be resized while they are in use.
    EXPECT_EQ(bucket->GetRewardsEntryCountsLeft().at(&description->rewardsEntries[0]), 0);
    // The fourth pick starts over: the first entry is a candidate again.
    EXPECT_EQ(bucket->PickNextRewardsEntry()->id, 1);
    // Only the pick made after the reset is on record. The second entry is still present in the
    // obtained counts, at 0, since at() would throw for a missing key.
    EXPECT_EQ(bucket->rewardsEntries.size(), 1u);
    EXPECT_EQ(bucket->GetRewardsEntryCountsObtained().at(&description->rewardsEntries[1]), 0);
    // Four picks used four values: each pick draws once, including the one with a single candidate
    // and the one that resets.
    EXPECT_EQ(scripted->Remaining(), 0u);
}

TEST_F(BucketTest, ResetCountResetsBeforeTheBagIsEmptyAndTheSaveKeepsTheDraws) {
    // Lowered to 2 while the bag still holds three draws, so the reset count is reached first.
    description->resetCount = 2;
    // Takes an entry by its id without any random draw, so this test needs no scripted source.
    bucket->LootRewardsEntry(2);
    bucket->LootRewardsEntry(1);
    EXPECT_TRUE(bucket->ShouldReset()) << "two draws reach the reset count";
    // Written after two draws and before the third, so the node holds one draw of each entry.
    auto node = bucket->WriteItemNode();
    auto restored = std::dynamic_pointer_cast<BucketRewardsItem>(description->CreateItem());
    restored->ReadItemNode(*node);
    ASSERT_EQ(restored->rewardsEntries.size(), 2u);
    EXPECT_EQ(restored->rewardsEntries.at(1).count, 1);
    // The restored entry points at the very description object in the bucket, not at a copy.
    EXPECT_EQ(restored->rewardsEntries.at(1).description, &description->rewardsEntries[0]);
    bucket->LootRewardsEntry(1);
    EXPECT_EQ(bucket->rewardsEntries.size(), 1u) << "reset first, then drawn";
}

}  // namespace
