/*
 * Checks how the save-side operations turn units into records or stack counts, which records a
 * removal takes first, and whether a match goes by id, uid, type or identity. A permanent stack, a
 * limited stack and an item held as one record per unit drive the different branches. The table
 * tests build a new record and pool for each row, so that rows do not affect each other; the other
 * tests use the fixture's members, which gtest builds anew for each test.
 */
#include "state/user/LocalUserNodeExtensions.h"

#include <gtest/gtest.h>

#include "foundation/ids/IdPoolInt32.h"
#include "foundation/ids/UniqueIdCreator.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/meta_api/ResourceReward.h"
#include "state/testing/TestItemClasses.h"
#include "state/testing/TestItemDescriptions.h"

namespace {

using Ext = LocalUserNodeExtensions;

class LocalUserNodeExtensionsTest : public ::testing::Test {
  protected:
    // The creator's state is shared by the whole process, so without the reset a temporary uid
    // drawn in one test would shift the -1 expected in another.
    void SetUp() override { UniqueIdCreator::Reset(); }

    // Answers -1 when no record is held, which keeps that case apart from a held stack with 0
    // units.
    int Units(int id) {
        auto record = Ext::FindItem(user, id);
        return record ? ItemNodeExtensions::GetCount(*record) : -1;
    }

    // Must stay above the references below: members are initialised in order of declaration, and
    // these are bound by calls on this object.
    TestItemDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& reeds = descriptions.AddStackable(30101, "ReedStalk", 10, false);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
    LocalUserNode user;
    IdPoolInt32 pool{0};
};

TEST_F(LocalUserNodeExtensionsTest, AddingAStackNotHeldLeavesExactlyTheCount) {
    struct Case {
        const char* name;
        ItemDescription* description;
        int count;
        int want;
    };
    // The row with 25 units passes the reeds' limit of 10 because ignoreLimit defaults to true.
    // The last row shows that 0 units of a stackable item still make one record, with an empty
    // stack.
    const Case cases[] = {
        {"non-permanent", &reeds, 5, 5},
        {"permanent", &coins, 5, 5},
        {"past the limit", &reeds, 25, 25},
        {"nothing", &reeds, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalUserNode fresh;
        IdPoolInt32 freshPool{0};
        auto touched = Ext::AddItem(fresh, *c.description, freshPool, c.count);
        ASSERT_EQ(touched.size(), 1u);
        EXPECT_EQ(ItemNodeExtensions::GetCount(*touched[0]), c.want);
        EXPECT_EQ(touched[0]->uid, 1);
        ASSERT_EQ(fresh.items.size(), 1u);
    }
}

TEST_F(LocalUserNodeExtensionsTest, AHeldStackGrowsPastItsLimit) {
    Ext::AddItem(user, reeds, pool, 5);
    auto touched = Ext::AddItem(user, reeds, pool, 8);
    ASSERT_EQ(touched.size(), 1u);
    // No snapshot is taken between the calls, so EditItem keeps the same object and the pointers
    // can be compared.
    EXPECT_EQ(touched[0], Ext::FindItem(user, 30101));
    EXPECT_EQ(Units(30101), 13);
    EXPECT_EQ(user.items.size(), 1u);
}

TEST_F(LocalUserNodeExtensionsTest, NonStackableUnitsAreOneRecordEachWithRisingPoolUids) {
    auto touched = Ext::AddItem(user, crate, pool, 3);
    ASSERT_EQ(touched.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(touched[i]->uid, i + 1);
        EXPECT_EQ(user.items[i], touched[i]);
    }
    EXPECT_TRUE(Ext::AddItem(user, crate, pool, 0).empty());
    EXPECT_TRUE(Ext::AddItem(user, crate, pool, -2).empty());
    EXPECT_EQ(user.items.size(), 3u);
    // AddItem sets a pool uid on its items before writing them. Had one of them drawn a temporary
    // uid instead, this first draw would no longer be -1.
    EXPECT_EQ(descriptions.AddItem(1, "x").CreateItem()->uid(), -1)
        << "no temporary uid was spent on the save side";
}

TEST_F(LocalUserNodeExtensionsTest, ARecordOfMoreThanOneUnitJoinsTheHeldStack) {
    Ext::AddItem(user, reeds, pool, 2);
    auto single = reeds.CreateItem();
    single->SetUid(-4);
    Ext::AddItem(user, *single);
    EXPECT_EQ(user.items.size(), 2u) << "a one-unit record is appended even when its stack is held";

    // Three units are more than one, so they join the first reed record: 2 + 3 = 5. The one-unit
    // record behind it is left alone, and the list stays at two.
    auto triple = reeds.CreateItem();
    triple->stackableComponent()->SetCount(3);
    Ext::AddItem(user, *triple);
    EXPECT_EQ(user.items.size(), 2u);
    EXPECT_EQ(Units(30101), 5);
}

TEST_F(LocalUserNodeExtensionsTest, CreateItemSkipsARecordWhoseUidIsHeld) {
    auto first = std::make_shared<ItemNode>();
    first->id = 30901;
    first->uid = -3;
    auto again = std::make_shared<ItemNode>();
    again->id = 30901;
    again->uid = -3;
    Ext::CreateItem(user, first);
    Ext::CreateItem(user, again);
    ASSERT_EQ(user.items.size(), 1u);
    // Both records have the same id and uid, so only the pointer shows that the earlier one was
    // kept.
    EXPECT_EQ(user.items[0], first);
    EXPECT_EQ(Ext::FindItemByUid(user, -3), first);
    EXPECT_EQ(Ext::FindItemByUid(user, 8), nullptr);
}

TEST_F(LocalUserNodeExtensionsTest, TryRemoveItemOnStacksAndSingleRecords) {
    struct Case {
        const char* name;
        ItemDescription* description;
        int held;
        int remove;
        bool want;
        int recordsLeft;
        int unitsLeft;
    };
    // A unitsLeft of -1 means that no record is left. A crate record has no stack and counts as 1
    // unit.
    const Case cases[] = {
        {"stack short", &reeds, 3, 4, false, 1, 3},
        {"non-permanent stack emptied", &reeds, 3, 3, true, 0, -1},
        {"permanent stack emptied stays", &coins, 3, 3, true, 1, 0},
        {"stack partly", &coins, 3, 1, true, 1, 2},
        {"stack not held", &coins, 0, 1, false, 0, -1},
        {"single records short", &crate, 1, 2, false, 1, 1},
        {"single records zero", &crate, 1, 0, true, 1, 1},
        {"single records exact", &crate, 2, 2, true, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalUserNode fresh;
        IdPoolInt32 freshPool{0};
        // Adding 0 coins would still create an empty stack, so the row for a stack not held must
        // skip the call.
        if (c.held > 0)
            Ext::AddItem(fresh, *c.description, freshPool, c.held);
        EXPECT_EQ(Ext::TryRemoveItem(fresh, *c.description, c.remove, false), c.want);
        EXPECT_EQ(Ext::FindItems(fresh, c.description->Id()).size(), static_cast<std::size_t>(c.recordsLeft));
        auto record = Ext::FindItem(fresh, c.description->Id());
        EXPECT_EQ(record ? ItemNodeExtensions::GetCount(*record) : -1, c.unitsLeft);
    }
}

TEST_F(LocalUserNodeExtensionsTest, SingleRecordsAreRemovedInArrayOrder) {
    auto records = Ext::AddItem(user, crate, pool, 3);
    Ext::AddItem(user, coins, pool, 2);
    // The crates have uids 1, 2 and 3 and the coins come after them. Removing two crates leaves
    // the third in front, with the coins still behind it.
    EXPECT_TRUE(Ext::TryRemoveItem(user, crate, 2, false));
    ASSERT_EQ(user.items.size(), 2u);
    EXPECT_EQ(user.items[0], records[2]);
    EXPECT_EQ(user.items[1]->id, 10031);
}

TEST_F(LocalUserNodeExtensionsTest, RemoveItemByIdentityOnly) {
    auto records = Ext::AddItem(user, crate, pool, 2);
    // The copy matches in id and uid but is another object, so it must not cause the original to
    // be removed.
    auto lookalike = std::make_shared<ItemNode>(*records[0]);
    Ext::RemoveItem(user, lookalike);
    EXPECT_EQ(user.items.size(), 2u);
    Ext::RemoveItem(user, records[0]);
    ASSERT_EQ(user.items.size(), 1u);
    EXPECT_EQ(user.items[0], records[1]);
}

TEST_F(LocalUserNodeExtensionsTest, FindOrCreateCreatesOnceAsTheLiveModelWould) {
    auto first = Ext::FindOrCreateItem(user, coins, pool);
    auto second = Ext::FindOrCreateItem(user, coins, pool);
    EXPECT_EQ(first, second);
    EXPECT_EQ(user.items.size(), 1u);
    EXPECT_EQ(first->uid, 1);
    EXPECT_EQ(Units(10031), 0) << "a new permanent stack starts empty, as on the live model";
    // A new reed stack starts at 1 where the coins start at 0: the starting count comes from the
    // item the description creates.
    EXPECT_EQ(ItemNodeExtensions::GetCount(*Ext::FindOrCreateItem(user, reeds, pool)), 1);
}

TEST_F(LocalUserNodeExtensionsTest, TypedLookupsAndRemovals) {
    TestBoardItemDescription boardDescription;
    boardDescription.id = 89999;
    Ext::AddItem(user, coins, pool, 1);
    // The coins took uid 1, so these two records get 2 and 3, which the checks below rely on.
    Ext::AddItem(user, boardDescription, pool, 2);
    EXPECT_EQ(Ext::FindItems<TestBoardItemNode>(user).size(), 2u);
    EXPECT_EQ(Ext::FindItem<TestBoardItemNode>(user)->uid, 2);
    // A record with this id exists but is of another type, so the cast makes the answer null.
    EXPECT_EQ(Ext::FindItem<TestBoardItemNode>(user, 10031), nullptr);
    auto byUid =
        Ext::FindItem<TestBoardItemNode>(user, [](const TestBoardItemNode& n) { return n.uid == 3; });
    ASSERT_TRUE(byUid);
    EXPECT_EQ(byUid->uid, 3);
    EXPECT_EQ(Ext::FindItemComponent<StackableComponentNode>(user, 10031)->count, 1);
    EXPECT_EQ(Ext::FindItemComponent<StackableComponentNode>(user, 89999), nullptr);
    Ext::RemoveItems<TestBoardItemNode>(user, [](const TestBoardItemNode& n) { return n.uid == 2; });
    ASSERT_EQ(user.items.size(), 2u);
    EXPECT_EQ(user.items[1]->uid, 3);
    EXPECT_EQ(Ext::GetItemCount(user, coins), 1);
    // Board records have no stack, so this counts records: one of the two is left after the
    // removal.
    EXPECT_EQ(Ext::GetItemCount(user, boardDescription), 1);
    EXPECT_EQ(Ext::GetItemCount(user, crate), 0);
}

TEST_F(LocalUserNodeExtensionsTest, RewardsAreAppliedInOrderAndANullSequenceDoesNothing) {
    Ext::AddRewards(user, nullptr, pool);
    EXPECT_TRUE(user.items.empty());
    std::vector<std::shared_ptr<Reward>> rewards = {std::make_shared<ResourceReward>(&coins, 4), nullptr,
                                                    std::make_shared<ResourceReward>(&coins, 4)};
    // The coins go from none to 4, the null entry is skipped, and the last reward brings them to
    // 8.
    Ext::AddRewards(user, &rewards, pool);
    EXPECT_EQ(Units(10031), 8);
}

}  // namespace

namespace {

TEST_F(LocalUserNodeExtensionsTest, RemovingByIdWalksFromTheLastRecord) {
    // Removal by id looks the description up in the held database. Without it the coins would not
    // be known as permanent, and their emptied stack would be removed at the end of this test.
    ScopedHeldDescriptions held(descriptions);
    Ext::AddItem(user, crate, pool, 3);
    Ext::AddItem(user, reeds, pool, 2);
    auto stacked = reeds.CreateItem();
    stacked->stackableComponent()->SetCount(4);
    // CreateItem checks only the uid and so keeps a second stack. AddItem would have merged the
    // two into one record of 6 units.
    Ext::CreateItem(user, stacked->WriteItemNode());  // a board-written reed stack at the end
    // Records in order: crate, crate, crate, reeds(2), reeds(4)
    ASSERT_EQ(user.items.size(), 5u);
    Ext::RemoveItem(user, 30101, 5);
    ASSERT_EQ(user.items.size(), 4u) << "the last stack emptied and went; the walk stopped in the next";
    EXPECT_EQ(ItemNodeExtensions::GetCount(*user.items[3]), 1);
    // Uids 3 and 2 go, in that order, which leaves the crate with uid 1.
    Ext::RemoveItem(user, 30901, 2);
    EXPECT_EQ(Ext::FindItems(user, 30901).size(), 1u);
    EXPECT_EQ(user.items[0]->uid, 1) << "the crates were taken from the end";

    Ext::AddItem(user, coins, pool, 2);
    // Only 2 of the 5 units asked for are held, so the removal takes those and ends without an
    // error.
    Ext::RemoveItem(user, 10031, 5);
    ASSERT_TRUE(Ext::FindItem(user, 10031)) << "an emptied permanent stack stays";
    EXPECT_EQ(Units(10031), 0);
}

}  // namespace
