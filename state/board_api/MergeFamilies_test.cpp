// Merge families: levels across a chain of families, next levels and the merge permission.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemIdConstants.h"
#include "state/testing/TestItemDescriptions.h"

namespace {

constexpr int kEmpty = ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID;

// Family A (5 items, 101-105) -> family B (4 items, 201-204) -> the empty family 40000.
struct MergeFamiliesTest : ::testing::Test {
    // The member order matters: the families below are added to this database while the fixture is
    // being built, and held refers to it, so it must be constructed first and destroyed last.
    TestItemDescriptions descriptions;
    ScopedHeldDescriptions held{descriptions};
    MergeableFamilyItemDescription* a = Family(40001);
    MergeableFamilyItemDescription* b = Family(40002);
    MergeableFamilyItemDescription* end = Family(ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID);

    // The empty item has to be present because tests call Id() on the description returned for a
    // missing level. Each item gets its family in Member and its level in AddSibling, so both
    // directions of the link are set.
    MergeFamiliesTest() {
        descriptions.AddItem(kEmpty, "Empty");
        for (int level = 1; level <= 5; ++level) a->AddSibling(&Member(100 + level, a), level);
        for (int level = 1; level <= 4; ++level) b->AddSibling(&Member(200 + level, b), level);
        a->SetNextFamily(b);
        b->SetNextFamily(end);
    }

    MergeableFamilyItemDescription* Family(int id) {
        auto family = std::make_shared<MergeableFamilyItemDescription>();
        family->id = id;
        return &descriptions.Add(family);
    }
    // Builds an item whose mergeable component points back to the family; the caller still has to
    // add the item to the family's list.
    ItemDescription& Member(int id, MergeableFamilyItemDescription* family) {
        ItemDescription& item = descriptions.AddItem(id, "Item" + std::to_string(id));
        auto mergeable = std::make_shared<MergeableItemComponentDescription>();
        mergeable->id = 5;
        mergeable->familyItem = family;
        item.componentDescriptions.push_back(mergeable);
        return item;
    }
    // Lookups give const descriptions, so the cast lets a test adjust one. A partner list must be
    // set before Live() creates the item, because the component sets canBeMergeWithDifferentItem
    // in its constructor.
    MergeableItemComponentDescription& MergeableOf(int id) {
        return const_cast<MergeableItemComponentDescription&>(
            *descriptions.FindDescription<ItemDescription>(id)
                 ->FindComponentDescription<MergeableItemComponentDescription>());
    }
    std::shared_ptr<BaseItem> Live(int id) {
        return descriptions.FindDescription<ItemDescription>(id)->CreateItem();
    }
};

TEST_F(MergeFamiliesTest, LevelsAcrossTheChain) {
    struct Row {
        int level;
        bool has, hasWithNext;
        int id, idWithNext;
    };
    // Family A holds levels 1 to 5 and B adds 6 to 9, so level 7 is 7 - 5 = 2 in B, item 202.
    // Level 9 is the last one, and level 10 would fall into the empty end family.
    const std::vector<Row> rows = {
        {-1, false, false, kEmpty, kEmpty}, {0, false, false, kEmpty, kEmpty},  {1, true, true, 101, 101},
        {5, true, true, 105, 105},          {6, false, true, kEmpty, 201},      {7, false, true, kEmpty, 202},
        {9, false, true, kEmpty, 204},      {10, false, false, kEmpty, kEmpty},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        EXPECT_EQ(a->HasLevel(row.level, false), row.has);
        EXPECT_EQ(a->HasLevel(row.level, true), row.hasWithNext);
        EXPECT_EQ(a->GetItemDescriptionId(row.level, false), row.id);
        EXPECT_EQ(a->GetItemDescriptionId(row.level, true), row.idWithNext);
        // A missing level gives the empty item and not null, which is why Id() can be called for
        // every row.
        EXPECT_EQ(a->GetItemDescription(row.level, true)->Id(), row.idWithNext);
    }
}

TEST_F(MergeFamiliesTest, NextLevelsStayInTheFamilyUnlessAsked) {
    EXPECT_EQ(a->GetMergeableItemLevel(103), 3);
    EXPECT_EQ(a->GetMergeableItemLevel(201), 0) << "no look into following families";
    EXPECT_EQ(a->GetNextLevelItemDescriptionId(104, false), 105);
    EXPECT_EQ(a->GetNextLevelItemDescriptionId(105, false), kEmpty);
    // 105 is level 5, so level 6 is asked for: A has none, and 6 - 5 = 1 is the first item of B.
    EXPECT_EQ(a->GetNextLevelItemDescriptionId(105, true), 201);
    // 201 does belong to the chain, but its level is looked up in A alone and is 0 there, so no
    // next level is sought.
    EXPECT_EQ(a->GetNextLevelItemDescriptionId(201, true), kEmpty) << "an id outside the family";
    EXPECT_EQ(a->GetNextLevelItemDescription(999, true)->Id(), kEmpty);
    EXPECT_TRUE(a->Contains(*descriptions.FindDescription<ItemDescription>(102)));
    EXPECT_FALSE(a->Contains(*descriptions.FindDescription<ItemDescription>(202)));
}

TEST_F(MergeFamiliesTest, TheTopLevelNeverMergesEvenWithANextFamily) {
    const auto top = Live(105);
    const auto* component = top->FindComponent<MergeableItemComponent>();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetLevel(), 5);
    EXPECT_TRUE(component->isMaxLevel());
    // 105 is an allowed partner, being the item's own kind; the refusal comes from the missing
    // level 6 in A, although B would continue the count.
    EXPECT_FALSE(component->IsMergeable(105));
    const auto low = Live(104);
    EXPECT_TRUE(low->FindComponent<MergeableItemComponent>()->IsMergeable(104));
    EXPECT_FALSE(low->FindComponent<MergeableItemComponent>()->IsMergeable(103))
        << "not its kind, no partner list";
}

TEST_F(MergeFamiliesTest, PartnerListsAndSelfMerges) {
    // Left unsorted on purpose: a search for 203 starts at the middle entry 101, goes right to 104
    // and runs off the end.
    MergeableOf(102).mergeableItemIds = std::vector<int>{203, 101, 104};
    MergeableOf(103).selfMergeable = false;
    MergeableOf(103).mergeableItemIds = std::vector<int>{203, 101, 104};
    MergeableOf(103).SortMergeableItemIds();
    const auto noList = Live(101);
    const auto unsorted = Live(102);
    const auto sorted = Live(103);
    EXPECT_FALSE(noList->FindComponent<MergeableItemComponent>()->canBeMergeWithDifferentItem);
    EXPECT_FALSE(noList->FindComponent<MergeableItemComponent>()->HasMergeableId(101));
    EXPECT_TRUE(unsorted->FindComponent<MergeableItemComponent>()->canBeMergeWithDifferentItem);
    // Searched by halves, an unsorted list misses listed ids; the reader sorts every list.
    EXPECT_FALSE(unsorted->FindComponent<MergeableItemComponent>()->HasMergeableId(203));
    // Item 103 is level 3 and level 4 exists in A, so the sorted partner list alone decides here.
    // 203 shows that a partner may come from another family.
    for (int id : {101, 104, 203})
        EXPECT_TRUE(sorted->FindComponent<MergeableItemComponent>()->IsMergeable(id)) << id;
    EXPECT_FALSE(sorted->FindComponent<MergeableItemComponent>()->IsMergeable(103)) << "not self-mergeable";
}

TEST_F(MergeFamiliesTest, TheExtraDropIsRolledFromTheOutcomes) {
    const auto item = Live(101);
    // The old entry shows that a failed call also empties the vector.
    std::vector<int> ids{7};
    EXPECT_FALSE(item->FindComponent<MergeableItemComponent>()->CreateOutcome(ids));
    EXPECT_TRUE(ids.empty());
    MergeableOf(102).SetOutcomes({std::make_shared<Outcome>(
        std::vector<DescriptionRef<ItemDescription>>{DescriptionRef<ItemDescription>::ById(201)}, 5.0f)});
    EXPECT_TRUE(MergeableOf(102).HasOutcome());
    const auto withDrop = Live(102);
    // One scripted number is used per roll. With a probability of 5.0, the draw of 0.04 gives the
    // drop and the draw of 0.06 gives none.
    engine::ScopedRandomSource scripted(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{0.04, 0.06}));
    EXPECT_TRUE(withDrop->FindComponent<MergeableItemComponent>()->CreateOutcome(ids));
    EXPECT_EQ(ids, std::vector<int>{201});
    EXPECT_FALSE(withDrop->FindComponent<MergeableItemComponent>()->CreateOutcome(ids));
}

// Both families are empty, so no step could lower the level and the walk would circle forever.
// HasLevel stops at the first family without items, and the id lookup then gives the empty id.
TEST_F(MergeFamiliesTest, AChainThatNeverEndsAnswersNoLevel) {
    auto* loop = Family(40009);
    auto* loopBack = Family(40010);
    loop->SetNextFamily(loopBack);
    loopBack->SetNextFamily(loop);
    EXPECT_FALSE(loop->HasLevel(3, true));
    EXPECT_EQ(loop->GetItemDescriptionId(3, true), kEmpty);
}

}  // namespace
