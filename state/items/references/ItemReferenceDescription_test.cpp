/*
 * Builds records from plain, resource, random and initial item references and checks their ids,
 * counts and uids. Each test has a fresh fixture and pool whose first uid is 1, so an expected uid
 * is the number of records made so far in that test. Draws are scripted where their order matters,
 * and compared as a set where it does not.
 */
#include "state/items/references/ItemReferenceDescription.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "foundation/ids/IdPoolInt32.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/util/Exceptions.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/references/InitialItemsDescription.h"
#include "state/testing/TestItemDescriptions.h"

namespace {

class ItemReferenceTest : public ::testing::Test {
  protected:
    // The id source is shared by the whole process, so it is reset to keep one test from affecting
    // the next.
    void SetUp() override { UniqueIdCreator::Reset(); }

    TestItemDescriptions descriptions;
    // The coins begin with an empty stack and the reeds with one unit, which lets the tests tell a
    // kept starting count from one that was set.
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& reeds = descriptions.AddStackable(30101, "ReedStalk", 0, false);
    ItemDescription& clay = descriptions.AddStackable(30201, "MudClump", 0, false);
    ItemDescription& wax = descriptions.AddStackable(30301, "WaxDrop", 0, true);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
    IdPoolInt32 pool{0};
};

TEST_F(ItemReferenceTest, APlainReferenceKeepsTheNewStacksStartingCount) {
    EXPECT_EQ(ItemNodeExtensions::GetCount(*ItemReferenceDescription(&reeds).CreateItemNode(pool)), 1);
    EXPECT_EQ(ItemNodeExtensions::GetCount(*ItemReferenceDescription(&coins).CreateItemNode(pool)), 0);
    auto single = ItemReferenceDescription(&crate).CreateItemNode(pool);
    EXPECT_EQ(single->id, 30901);
    // The two records above took uids 1 and 2.
    EXPECT_EQ(single->uid, 3);
}

TEST_F(ItemReferenceTest, AResourceReferenceHoldsExactlyItsCountWithItsOwnUid) {
    auto first = ResourceItemReferenceDescription(&coins, 500).CreateItemNode(pool);
    // A count of 0 must replace the 1 that a new reed stack starts with.
    auto second = ResourceItemReferenceDescription(&reeds, 0).CreateItemNode(pool);
    EXPECT_EQ(ItemNodeExtensions::GetCount(*first), 500);
    EXPECT_EQ(ItemNodeExtensions::GetCount(*second), 0);
    EXPECT_EQ(first->uid, 1);
    EXPECT_EQ(second->uid, 2);
    // The crate has a description but no stack, so it is the resource reference's own check that
    // throws.
    EXPECT_THROW(ResourceItemReferenceDescription(&crate, 2).CreateItemNode(pool),
                 Halvorn::InvalidOperationException);
}

TEST_F(ItemReferenceTest, ARandomReferenceDrawsDifferentCandidatesOfOneUnitEachTime) {
    RandomItemsReferenceDescription random;
    random.itemDescriptions = {&reeds, &clay, &wax};
    random.count = 2;
    // The scripted source answers the index into the remaining candidates: the last, then the
    // first of what is left; then the middle and the first.
    engine::ScopedRandomSource scripted(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{2, 0, 1, 0}));
    // Index 2 of reeds, clay, wax picks the wax, 30301; index 0 of the remaining reeds and clay
    // picks the reeds, 30101.
    auto nodes = random.CreateItemNodes(pool);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0]->id, 30301);
    EXPECT_EQ(nodes[1]->id, 30101);
    // The wax stack is declared like the coins, which start at 0, so its 1 comes from the draw
    // setting the count.
    for (const auto& node : nodes) EXPECT_EQ(ItemNodeExtensions::GetCount(*node), 1);

    // The list is full again: index 1 picks the clay, 30201, and index 0 of the remaining reeds
    // and wax picks the reeds.
    auto again = random.CreateItemNodes(pool);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->id, 30201);
    EXPECT_EQ(again[1]->id, 30101);
    EXPECT_EQ(again[0]->uid, 3) << "a second walk draws again with new uids";
}

TEST_F(ItemReferenceTest, ARandomReferenceStopsWhenTheCandidatesRunOut) {
    RandomItemsReferenceDescription random;
    random.itemDescriptions = {&reeds, &clay};
    // More than the two candidates, so the loop must end because the list is empty.
    random.count = 5;
    const auto nodes = random.CreateItemNodes(pool);
    std::set<int> ids;
    for (const auto& node : nodes) ids.insert(node->id);
    // The draw is not scripted here and either candidate may come first, so the ids are compared
    // without order.
    EXPECT_EQ(ids, (std::set<int>{30101, 30201}));
    random.count = 0;
    EXPECT_TRUE(random.CreateItemNodes(pool).empty());
}

TEST_F(ItemReferenceTest, InitialItemsTakeUidsInOrderAndSkipUnknownReferences) {
    InitialItemsDescription start;
    auto coinRef = std::make_shared<ResourceItemReferenceDescription>();
    coinRef->item = DescriptionRef<ItemDescription>::ById(10031);
    coinRef->count = 25;
    auto unknown = std::make_shared<ItemReferenceDescription>();
    // Placed between two known references, so the uids 1, 2, 3 below also show that a skipped
    // reference takes none.
    unknown->item = DescriptionRef<ItemDescription>::ById(55555);
    auto crateRef = std::make_shared<ItemReferenceDescription>();
    crateRef->item = DescriptionRef<ItemDescription>::ById(30901);
    auto random = std::make_shared<RandomItemsReferenceDescription>();
    random->itemDescriptions = {DescriptionRef<ItemDescription>::ById(30101)};
    random->count = 1;
    start.initialItems = {coinRef, unknown, crateRef};
    start.randomItemsReferences = {random};

    // The references were made by id alone, so the fixture's descriptions are held while the list
    // is built to let those ids resolve.
    ScopedHeldDescriptions held(descriptions);
    engine::LogCapture log;
    // Keeps the expected error off the console; the capture is what the test reads.
    engine::Log::SetConsoleEnabled(false);
    const auto nodes = start.CreateItemNodes(pool);
    engine::Log::SetConsoleEnabled(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no item description 55555"));
    ASSERT_EQ(nodes.size(), 3u);
    const int wantIds[] = {10031, 30901, 30101};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(nodes[i]->id, wantIds[i]);
        EXPECT_EQ(nodes[i]->uid, i + 1);
    }
    EXPECT_EQ(ItemNodeExtensions::GetCount(*nodes[0]), 25);
}

}  // namespace
