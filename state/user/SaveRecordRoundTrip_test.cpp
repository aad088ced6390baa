// A save record with item subclasses, both signs of uid and component records that no longer
// match a component goes through the real node serializer and back, and the live model is then
// built from what was read.
#include <gtest/gtest.h>

#include "foundation/ids/UniqueIdCreator.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/testing/TestItemClasses.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/testing/TwinModelHarness.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "state/user/UserRecordTypes.h"

namespace {

class SaveRecordRoundTripTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterUserRecordTypes();
        RegisterTestItemRecordTypes();
        UniqueIdCreator::Reset();
        board->id = 89999;
        board->name = "MainBoard";
        auto counter = std::make_shared<TestCounterComponentDescription>();
        counter->id = 4;
        counter->startValue = 1;
        board->componentDescriptions.push_back(counter);
        descriptions.Add(board);
    }

    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> serializer =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    TestItemDescriptions descriptions;
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& crate = descriptions.AddItem(30901, "SupplyCrate");
    std::shared_ptr<TestBoardItemDescription> board = std::make_shared<TestBoardItemDescription>();
};

TEST_F(SaveRecordRoundTripTest, AnItemTreeReadsBackWithItsClassesUidsAndComponentIds) {
    TwinModelHarness twins(descriptions);
    twins.save().userId = "OfflineUserId";
    twins.save().friendCode = "123456789";
    twins.Apply(TwinOps::AddByDescription(coins, 25, false));  // pool uid 1
    twins.Apply(TwinOps::AddByDescription(crate, 2, false));   // pool uids 2, 3

    // A board written from its live item carries the live item's temporary uid, its own record
    // class, and a component record whose component has since left the balance data.
    auto liveBoard = std::dynamic_pointer_cast<TestBoardItem>(twins.live().CreateItem(*board));
    liveBoard->label = "main";
    liveBoard->FindComponent<TestCounterComponent>()->value = 9;
    std::shared_ptr<ItemNode> boardRecord = liveBoard->WriteItemNode();
    auto retired = std::make_shared<TestCounterComponentNode>();
    retired->id = 7;
    retired->value = 3;
    boardRecord->components.push_back(retired);
    LocalUserNodeExtensions::CreateItem(twins.save(), boardRecord);
    ASSERT_LT(boardRecord->uid, 0);

    const std::string text = serializer->Serialize(&twins.save());
    EXPECT_NE(text.find("\"_t\":\"LocalUserNode, GameLogic\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"_t\":\"TestBoardItemNode, GameLogic\""), std::string::npos) << text;
    EXPECT_EQ(text.find("gameVersion"), std::string::npos) << "absent strings stay absent: " << text;

    std::unique_ptr<LocalUserNode> back = serializer->Deserialize<LocalUserNode>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->userId, "OfflineUserId");
    EXPECT_EQ(back->friendCode, "123456789");
    EXPECT_FALSE(back->analyticsId.has_value());
    ASSERT_EQ(back->items.size(), 4u);
    const std::vector<int> wantUids = {1, 2, 3, boardRecord->uid};
    for (std::size_t i = 0; i < back->items.size(); ++i) EXPECT_EQ(back->items[i]->uid, wantUids[i]);
    const ItemNode* first = back->items[0].get();
    EXPECT_EQ(typeid(*first), typeid(ItemNode));
    auto boardBack = std::dynamic_pointer_cast<TestBoardItemNode>(back->items[3]);
    ASSERT_TRUE(boardBack);
    EXPECT_EQ(boardBack->label, "main");
    ASSERT_EQ(boardBack->components.size(), 2u);
    auto counterBack = std::dynamic_pointer_cast<TestCounterComponentNode>(boardBack->components[0]);
    ASSERT_TRUE(counterBack);
    EXPECT_EQ(counterBack->id, 4);
    EXPECT_EQ(counterBack->value, 9);
    auto retiredBack = std::dynamic_pointer_cast<TestCounterComponentNode>(boardBack->components[1]);
    ASSERT_TRUE(retiredBack);
    EXPECT_EQ(retiredBack->id, 7);
    EXPECT_EQ(retiredBack->value, 3);
    EXPECT_EQ(ItemNodeExtensions::GetCount(*back->items[0]), 25);
    EXPECT_EQ(serializer->Serialize(back.get()).size(), text.size());

    // The live model built from what was read: unmatched component records are ignored, and
    // every saved uid is marked used, so new temporary uids skip the board's.
    LocalUser loaded(&descriptions, nullptr, nullptr);
    loaded.FromNode(*back);
    EXPECT_EQ(CountsByDescription(loaded), CountsByDescription(*back));
    auto loadedBoard = loaded.FindItem<TestBoardItem>();
    ASSERT_TRUE(loadedBoard);
    EXPECT_EQ(loadedBoard->uid(), boardRecord->uid);
    EXPECT_EQ(loadedBoard->label, "main");
    EXPECT_EQ(loadedBoard->FindComponent<TestCounterComponent>()->value, 9);
    EXPECT_EQ(loaded.FindItem(30901)->uid(), 2);
    EXPECT_EQ(crate.CreateItem()->uid(), boardRecord->uid == -1 ? -2 : -1);
}

TEST_F(SaveRecordRoundTripTest, ATextWithoutItemsReadsAsAProfileWithoutItems) {
    auto back =
        serializer->Deserialize<LocalUserNode>("{\"_t\":\"LocalUserNode, GameLogic\",\"userId\":\"u\"}");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->items.empty());
    LocalUser loaded(&descriptions, nullptr, nullptr);
    loaded.FromNode(*back);
    EXPECT_EQ(loaded.analyticsId, "u");
    EXPECT_TRUE(loaded.items().empty());
}

}  // namespace
