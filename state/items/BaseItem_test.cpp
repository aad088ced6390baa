/*
 * Checks live items against their save records: which components a description yields, how
 * temporary uids are handed out, what is written and how records are matched on reading. A fixture
 * rebuilds one five-entry description for each of its tests and resets the id creator, so expected
 * uids can be exact numbers. The last two tests need no live item and work on records through
 * ItemNodeExtensions.
 */
#include "state/items/BaseItem.h"

#include <gtest/gtest.h>

#include "foundation/util/Exceptions.h"

#include "foundation/ids/UniqueIdCreator.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/testing/TestItemClasses.h"

namespace {

// Makes a component description with its id set, which is what saved component records are matched
// by.
template <class T>
std::shared_ptr<T> Component(int id) {
    auto component = std::make_shared<T>();
    component->id = id;
    return component;
}

// A board-like item: a sprite (data only), a stack, a counter with its own record and a component
// that writes none.
class BaseItemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The creator's state is global. Without the reset, the uids -1 and -2 expected below
        // would depend on which tests ran earlier.
        UniqueIdCreator::Reset();
        description.id = 31001;
        description.name = "ReedBed1";
        // Five entries give three components: the sprite is pure data and the null entry is
        // skipped, which leaves ids 2, 4 and 5.
        description.componentDescriptions = {Component<SpriteIconComponentDescription>(1), nullptr,
                                             Component<StackableComponentDescription>(2), counter,
                                             Component<TestSilentComponentDescription>(5)};
        // Set before any test creates an item, because a new counter component takes its value
        // from here; the writing test expects this 7 in the record.
        counter->startValue = 7;
    }

    std::shared_ptr<TestCounterComponentDescription> counter = Component<TestCounterComponentDescription>(4);
    TestBoardItemDescription description;
};

TEST_F(BaseItemTest, ComponentsFollowTheirDescriptionsInOrder) {
    auto item = description.CreateItem();
    ASSERT_EQ(item->components().size(), 3u);
    EXPECT_EQ(item->components()[0]->description()->id, 2);
    EXPECT_EQ(item->components()[1]->description()->id, 4);
    EXPECT_EQ(item->components()[2]->description()->id, 5);
    // The back pointer is compared with the item itself, since components reach their owner
    // through it.
    for (const auto& component : item->components()) EXPECT_EQ(component->item, item.get());
    EXPECT_EQ(item->stackableComponent(), item->FindComponent<StackableComponent>());
    EXPECT_EQ(item->peekUid(), 0) << "creating an item assigns no uid";
}

// Even an item with no stack must give a usable count, so the fallback is 1 and not 0.
TEST_F(BaseItemTest, AnItemWithoutComponentsCountsOne) {
    ItemDescription plain;
    BaseItem item(&plain);
    EXPECT_TRUE(item.components().empty());
    EXPECT_EQ(item.GetCount(), 1);
    EXPECT_EQ(item.stackableComponent(), nullptr);
    EXPECT_TRUE(item.WriteItemNode()->components.empty());
}

TEST_F(BaseItemTest, ComponentDescriptionLookupsTakeTheFirstMatch) {
    // A second stack description with id 9 goes to the end of the list; the single lookup must
    // still return id 2, while the plural one returns both in list order.
    auto second = Component<StackableComponentDescription>(9);
    description.componentDescriptions.push_back(second);
    EXPECT_EQ(description.FindComponentDescription<StackableComponentDescription>()->id, 2);
    const auto all = description.FindComponentDescriptions<StackableComponentDescription>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], second.get());
    // Starts as null and must still be null after the failed lookup.
    const CurrencyComponentDescription* currency = nullptr;
    EXPECT_FALSE(description.TryFindComponentDescription(currency));
    EXPECT_EQ(currency, nullptr);
    EXPECT_FALSE(description.IsPurchasable());
}

TEST_F(BaseItemTest, NextComponentIdIsOneAboveTheLargest) {
    struct Case {
        std::vector<int> ids;
        int want;
    };
    // The ids 1, 4, 2 give 5, so neither the last entry nor the number of entries decides the
    // result; an empty list starts at 1.
    const Case cases[] = {{{1, 4, 2}, 5}, {{}, 1}, {{3}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        ItemDescription d;
        for (int id : c.ids) d.componentDescriptions.push_back(Component<CurrencyComponentDescription>(id));
        EXPECT_EQ(d.GetNextComponentId(), c.want);
    }
}

TEST_F(BaseItemTest, TooltipKeysComeFromTheAssetName) {
    EXPECT_EQ(description.tooltipTitle(), "ReedBed1");
    EXPECT_EQ(description.tooltipDescription(), "ReedBed1Tooltip");
}

TEST_F(BaseItemTest, WritingGivesATemporaryUidThatTheItemKeeps) {
    auto first = description.CreateItem();
    auto second = description.CreateItem();
    // The second item is written before the first is asked for its uid, so it gets -1 and the
    // first gets -2: ids follow the order of first use, not of creation.
    auto node = second->WriteItemNode();
    EXPECT_EQ(node->uid, -1);
    EXPECT_EQ(second->uid(), -1);
    EXPECT_EQ(first->uid(), -2);
    second->ResetUid();
    // Uses peekUid, because uid() would assign a new number at once and hide the reset.
    EXPECT_EQ(second->peekUid(), 0);
}

TEST_F(BaseItemTest, WrittenRecordHasTheSubclassAndOneRecordPerWritingComponent) {
    auto item = std::dynamic_pointer_cast<TestBoardItem>(description.CreateItem());
    ASSERT_TRUE(item);
    item->label = "main";
    item->SetUid(12);
    // A count of 0 must still produce a stack record. If it were left out, the reader would fall
    // back to a count of 1.
    item->stackableComponent()->SetCount(0);
    std::shared_ptr<ItemNode> written = item->WriteItemNode();
    // WriteItemNode returns the base type, so the cast is what proves that the subclass supplied
    // the record.
    auto node = std::dynamic_pointer_cast<TestBoardItemNode>(written);
    ASSERT_TRUE(node) << "the item class's own record kind";
    EXPECT_EQ(node->id, 31001);
    EXPECT_EQ(node->uid, 12);
    EXPECT_EQ(node->label, "main");
    // Three components but two records, so the counter's record is at index 1 and is identified by
    // its id, not by its position.
    ASSERT_EQ(node->components.size(), 2u) << "the silent component writes nothing";
    EXPECT_EQ(node->components[0]->id, 2);
    EXPECT_EQ(ItemNodeExtensions::GetCount(*node), 0);
    auto counterNode = std::dynamic_pointer_cast<TestCounterComponentNode>(node->components[1]);
    ASSERT_TRUE(counterNode);
    EXPECT_EQ(counterNode->id, 4);
    EXPECT_EQ(counterNode->value, 7);
}

TEST_F(BaseItemTest, ReadingMatchesComponentRecordsByComponentId) {
    auto node = std::make_shared<TestBoardItemNode>();
    node->id = 99999;  // the item description id of a record is not compared
    node->uid = 57;
    node->label = "event";
    // Has the counter's class but an unknown id, and comes first in the list. The counter must
    // still end with 3 from the record with id 4, not with 1000: ids are matched first, and by the
    // second pass the counter is already taken.
    auto unmatched = std::make_shared<TestCounterComponentNode>();
    unmatched->id = 77;
    unmatched->value = 1000;
    auto counterNode = std::make_shared<TestCounterComponentNode>();
    counterNode->id = 4;
    counterNode->value = 3;
    node->components = {unmatched, nullptr, counterNode};

    auto item = std::dynamic_pointer_cast<TestBoardItem>(description.CreateItem());
    item->FromNode(*node);
    EXPECT_EQ(item->uid(), 57);
    EXPECT_EQ(item->label, "event");
    EXPECT_EQ(item->FindComponent<TestCounterComponent>()->value, 3);
    EXPECT_EQ(item->GetCount(), 1) << "a component without a record keeps its constructor state";
}

TEST_F(BaseItemTest, ReadUidsAreMarkedUsedAndAZeroUidLeavesTheItemAlone) {
    auto loaded = description.CreateItem();
    ItemNode node;
    // A negative uid in a record stands for a temporary id that was saved, and it has to be
    // reserved like any other.
    node.uid = -1;
    loaded->ReadItemNode(node);
    EXPECT_EQ(loaded->uid(), -1);
    EXPECT_EQ(description.CreateItem()->uid(), -2) << "-1 is taken by the loaded item";

    auto kept = description.CreateItem();
    kept->SetUid(5);
    // A default record has uid 0, which means none, so it must not overwrite the 5 set above.
    kept->ReadItemNode(ItemNode{});
    EXPECT_EQ(kept->uid(), 5);
}

TEST_F(BaseItemTest, FromNodeOfAnotherRecordKindFails) {
    auto item = description.CreateItem();
    // A component record is a valid node but not an item record, so it is refused with an
    // exception instead of being ignored.
    EXPECT_THROW(item->FromNode(ItemComponentNode{}), Halvorn::InvalidCastException);
}

TEST_F(BaseItemTest, TypedAccessorsYieldNoneOnAMismatch) {
    auto item = std::dynamic_pointer_cast<TestBoardItem>(description.CreateItem());
    EXPECT_EQ(item->itemDescription(), &description);
    ItemDescription plain;
    item->SetItemDescription(&plain);
    EXPECT_EQ(item->itemDescription(), nullptr);
    // BaseItemOf hides the base accessor with a typed one. The cast to BaseItem reaches the
    // untyped one and shows that the description is stored even though its type does not match.
    EXPECT_EQ(static_cast<BaseItem&>(*item).itemDescription(), &plain);

    StackableComponentDescription stackDescription;
    // A null description takes the same path as one of the wrong kind: the typed accessor returns
    // null.
    TestCounterComponent wrongKind(nullptr);
    EXPECT_EQ(wrongKind.description(), nullptr);
    StackableComponent stack(&stackDescription);
    EXPECT_EQ(stack.description(), &stackDescription);
}

TEST(ItemNodeExtensions, CountsAndDeductsOnTheStackRecord) {
    struct Case {
        const char* name;
        bool hasStack;
        int count;
        int deduct;
        bool want;
        int left;
    };
    // Deduction is all or nothing: 6 from 5 fails and leaves 5. Without a stack record the item
    // counts as 1, yet even deducting 1 fails, because there is no record to lower.
    const Case cases[] = {
        {"all of it", true, 5, 5, true, 0},
        {"more than held", true, 5, 6, false, 5},
        {"no stack record", false, 0, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemNode node;
        if (c.hasStack) {
            auto stack = std::make_shared<StackableComponentNode>();
            stack->count = c.count;
            node.components.push_back(stack);
        }
        EXPECT_EQ(ItemNodeExtensions::TryDeductCount(node, c.deduct), c.want);
        EXPECT_EQ(ItemNodeExtensions::GetCount(node), c.left);
        // The number of records must not change, so a failed deduction may not add a stack record
        // to an item that had none.
        EXPECT_EQ(node.components.size(), c.hasStack ? 1u : 0u) << "an emptied stack record stays";
    }
}

TEST(ItemNodeExtensions, AddComponentAppendsAFreshComponentsRecord) {
    ItemNode node;
    TestCounterComponentDescription counter;
    counter.id = 4;
    counter.startValue = 2;
    auto added =
        std::dynamic_pointer_cast<TestCounterComponentNode>(ItemNodeExtensions::AddComponent(node, counter));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->id, 4);
    EXPECT_EQ(added->value, 2);
    ASSERT_EQ(node.components.size(), 1u);
    EXPECT_EQ(ItemNodeExtensions::FindComponent<TestCounterComponentNode>(node), added);

    // A description that creates no component has nothing to write, so the call returns null and
    // the list keeps its single record.
    CurrencyComponentDescription dataOnly;
    EXPECT_EQ(ItemNodeExtensions::AddComponent(node, dataOnly), nullptr);
    EXPECT_EQ(node.components.size(), 1u);
}

}  // namespace
