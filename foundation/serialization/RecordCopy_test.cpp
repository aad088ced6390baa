/*
 * Checks CopyRecord by comparing serialized text: a copy must write what its original wrote, and
 * go on doing so after the original changes. The failure cases are a null list element and a chain
 * that is too deep.
 */
#include "foundation/serialization/RecordCopy.h"

#include <gtest/gtest.h>

#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/serialization/testing/TestRecords.h"
#include "foundation/util/Exceptions.h"

namespace {

using namespace SerializationTesting;
using Halvorn::Serialization::CopyRecord;

class RecordCopyTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTestRecords(); }
    std::shared_ptr<Halvorn::Serialization::Json::JsonNodeSerializer> serializer =
        Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
};

TEST_F(RecordCopyTest, TheCopyWritesTheSameTextAndSharesNothing) {
    auto user = MakeSampleUser();
    // Taken before any change, this text is the reference for both later comparisons.
    const std::string text = serializer->Serialize(user.get());
    const std::unique_ptr<INode> copy = CopyRecord(*user);
    auto* copied = dynamic_cast<TestUserNode*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(serializer->Serialize(copy.get()), text);

    // Every part of the original changes; the copy keeps what it was.
    user->userId.reset();
    user->unlockedAreas.push_back(99);
    user->ingredientsAdded[1] = 42;
    user->settings->music = !user->settings->music;
    // The next line calls front(), which needs a non-empty list.
    ASSERT_FALSE(user->items.empty());
    user->items.front()->descriptionId += 1;
    user->items.push_back(std::make_unique<TestBoardItemNode>());
    EXPECT_EQ(serializer->Serialize(copy.get()), text);
    EXPECT_NE(copied->items.front().get(), user->items.front().get());
    EXPECT_NE(copied->settings.get(), user->settings.get());
}

TEST_F(RecordCopyTest, RecordsThatCannotBeWrittenCannotBeCopied) {
    auto broken = MakeSampleUser();
    broken->items.push_back(nullptr);
    EXPECT_THROW(CopyRecord(*broken), Halvorn::InvalidOperationException);

    TestChainNode root;
    TestChainNode* last = &root;
    // Gives 201 records in a row with the root, so the expected throw depends on
    // MiniJSON::Json::kMaxDepth being at most 200.
    for (int i = 0; i < 200; ++i) {
        last->next = std::make_unique<TestChainNode>();
        last = last->next.get();
    }
    EXPECT_THROW(CopyRecord(root), Halvorn::InvalidOperationException);
}

}  // namespace
