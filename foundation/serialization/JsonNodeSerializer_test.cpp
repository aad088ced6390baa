#include "foundation/serialization/JsonNodeSerializer.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/json/Json.h"
#include "foundation/serialization/testing/TestRecords.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Serialization::Json {
namespace {

using namespace SerializationTesting;
using MiniJSON::JsonValue;

class JsonNodeSerializerTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterTestRecords(); }

    std::shared_ptr<JsonNodeSerializer> serializer = JsonNodeSerializer::CreateDefault();
};

// The message of an InvalidOperationException thrown by f, and whether it carries an inner failure.
template <class F>
std::pair<std::string, bool> FailureOf(F&& f) {
    try {
        f();
    } catch (const Halvorn::InvalidOperationException& e) {
        bool nested = false;
        try {
            std::rethrow_if_nested(e);
        } catch (...) {
            nested = true;
        }
        return {e.what(), nested};
    }
    return {"(no failure)", false};
}

TEST_F(JsonNodeSerializerTest, RecordTreeReadsBackEqual) {
    const auto user = MakeSampleUser();
    const std::string text = serializer->Serialize(user.get());
    const auto back = serializer->Deserialize<TestUserNode>(text);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SameUser(*user, *back)) << text;
    // The declared element type is the base item class; the tags bring the subclass back.
    ASSERT_EQ(back->items.size(), 2u);
    const TestItemNode* first = back->items[0].get();
    const TestItemNode* second = back->items[1].get();
    EXPECT_EQ(typeid(*first), typeid(TestItemNode));
    EXPECT_EQ(typeid(*second), typeid(TestBoardItemNode));
    EXPECT_EQ(back->displayName, std::nullopt);
    EXPECT_EQ(back->noSettings, nullptr);
}

TEST_F(JsonNodeSerializerTest, SaveTextFormat) {
    const auto user = MakeSampleUser();
    const std::string text = serializer->Serialize(user.get());
    for (const char c : text) ASSERT_TRUE(c >= 32 && c <= 126) << "not printable ASCII: " << int(c);
    EXPECT_EQ(MiniJSON::Json::Serialize(MiniJSON::Json::Deserialize(text)), text);  // compact: no white space

    const JsonValue tree = MiniJSON::Json::Deserialize(text);
    ASSERT_TRUE(tree.IsObject());
    const auto& root = tree.AsObject();
    EXPECT_EQ(root.Find("_t")->AsString(), "TestUserNode, GameLogic");
    EXPECT_FALSE(root.Contains("displayName"));  // null: left out
    EXPECT_FALSE(root.Contains("noSettings"));
    EXPECT_TRUE(root.Find("emptyList")->IsArray());  // empty: written
    EXPECT_EQ(root.Find("friendCode")->AsString(), user->friendCode);
    EXPECT_EQ(root.Find("rewardType")->AsInteger(), 2);  // an enumeration as its integer
    EXPECT_EQ(root.Find("updateTime")->AsInteger(), user->updateTime.Ticks());  // a date as its ticks
    EXPECT_EQ(root.Find("lastBoard")->AsInteger(), 3);                          // an optional as its value
    // An int-keyed map: keys as their decimal text.
    const auto& ingredients = root.Find("ingredientsAdded")->AsObject();
    EXPECT_EQ(ingredients.Find("10001")->AsInteger(), 2);
    EXPECT_EQ(ingredients.Find("-5")->AsInteger(), 0);
    const auto& items = root.Find("items")->AsArray();
    EXPECT_EQ(items[0].AsObject().Find("_t")->AsString(), "TestItemNode, GameLogic");
    EXPECT_EQ(items[1].AsObject().Find("_t")->AsString(), "TestBoardItemNode, GameLogic");
    EXPECT_EQ(items[1].AsObject().Find("label")->AsString(), "");  // an empty string is written
    EXPECT_NE(text.find("\"timeOffset\":0.1,"), std::string::npos);
    EXPECT_NE(text.find("\"ratio\":1E+20,"), std::string::npos);
    EXPECT_NE(text.find("\\u00e9"), std::string::npos);
}

TEST_F(JsonNodeSerializerTest, TextsThatReadAsRecordsOrAsNothing) {
    // No tag: the requested class. A missing field is zero, not the class's initialiser.
    const auto item = serializer->Deserialize<TestItemNode>("{\"descriptionId\":5}");
    ASSERT_NE(item, nullptr);
    const TestItemNode* read = item.get();
    EXPECT_EQ(typeid(*read), typeid(TestItemNode));
    EXPECT_EQ(item->uid, 0);
    EXPECT_EQ(item->descriptionId, 5);

    // A tag may name a subclass of the requested class.
    const auto board =
        serializer->Deserialize<TestItemNode>("{\"_t\":\"TestBoardItemNode, GameLogic\",\"slot\":4}");
    ASSERT_NE(dynamic_cast<TestBoardItemNode*>(board.get()), nullptr);

    // Keys that name no field (left by an older version, say) are ignored; null values are skipped.
    const auto old = serializer->Deserialize<TestUserNode>(
        "{\"_t\":\"TestUserNode, GameLogic\",\"retired\":[1,2],\"level\":3,\"userId\":null}");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->level, 3);
    EXPECT_EQ(old->userId, std::nullopt);

    // An abstract class reads as no record.
    EXPECT_EQ(serializer->Deserialize<INode>("{\"_t\":\"TestAbstractNode, GameLogic\"}"), nullptr);
    EXPECT_EQ(serializer->Deserialize<INode>("{\"_t\":\"Halvorn.Serialization.INode, GameLogic\"}"), nullptr);
}

TEST_F(JsonNodeSerializerTest, DamagedTextsFailWithTheSerializersMessages) {
    struct Case {
        std::string text;
        std::string message;
        bool nested;
    } cases[] = {
        {"", JsonNodeSerializer::kNoData, false},
        {"   ", JsonNodeSerializer::kNoData, false},
        {"{\"_t\":\"TestUserNode, GameLogic\",\"level\":1,\"items\":[{\"_t\":", JsonNodeSerializer::kNoData,
         false},
        {"null", JsonNodeSerializer::kNoData, false},
        {"{\"_t\":\"NoSuchNode, GameLogic\"}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"_t\":null}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"_t\":5}", JsonNodeSerializer::kDeserializeFailed, true},
        // Classes that exist but do not fit: never created.
        {"{\"_t\":\"TestSettingsNode, GameLogic\"}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"_t\":\"TestNotANode, GameLogic\"}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"items\":[{\"_t\":\"TestUserNode, GameLogic\"}]}", JsonNodeSerializer::kDeserializeFailed, true},
        // Values that do not fit their fields.
        {"{\"level\":4294967296}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"items\":5}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"items\":[null]}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"rewardType\":1.5}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"ingredientsAdded\":{\"x\":1}}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"ingredientsAdded\":{\"1\":1,\"01\":2}}", JsonNodeSerializer::kDeserializeFailed, true},
        {"{\"updateTime\":-1}", JsonNodeSerializer::kDeserializeFailed, true},
        {"[1]", JsonNodeSerializer::kDeserializeFailed, true},
        {"\"text\"", JsonNodeSerializer::kDeserializeFailed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto [message, nested] = FailureOf([&] { serializer->Deserialize<TestUserNode>(c.text); });
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(nested, c.nested);
    }
}

TEST_F(JsonNodeSerializerTest, WritingFailuresAreWrapped) {
    EXPECT_THROW(serializer->Serialize(nullptr), Halvorn::ArgumentNullException);

    auto user = MakeSampleUser();
    user->items.push_back(nullptr);  // a null element inside an array
    const auto [message, nested] = FailureOf([&] { serializer->Serialize(user.get()); });
    EXPECT_EQ(message, JsonNodeSerializer::kSerializeFailed);
    EXPECT_TRUE(nested);
}

TEST_F(JsonNodeSerializerTest, WalksAreBoundedInDepth) {
    const auto chain = [](int length) {
        auto head = std::make_unique<TestChainNode>();
        TestChainNode* tail = head.get();
        for (int i = 1; i < length; ++i) {
            tail->next = std::make_unique<TestChainNode>();
            tail = tail->next.get();
        }
        return head;
    };
    const auto shallow = chain(MiniJSON::Json::kMaxDepth);
    const std::string text = serializer->Serialize(shallow.get());
    EXPECT_NE(serializer->Deserialize<TestChainNode>(text), nullptr);

    // One record deeper than the reader accepts: refused when written, not only when read back.
    auto deep = chain(MiniJSON::Json::kMaxDepth + 1);
    EXPECT_EQ(FailureOf([&] { serializer->Serialize(deep.get()); }).first,
              JsonNodeSerializer::kSerializeFailed);
    // Unlink iteratively so the test's own clean-up does not recurse either.
    while (deep) deep = std::move(deep->next);
}

TEST_F(JsonNodeSerializerTest, DeepRecordTextIsDamagedNotACrash) {
    // Nested settings far deeper than any save: reads as no value, as malformed text does.
    std::string text;
    for (int i = 0; i < 10000; ++i) text += "{\"settings\":";
    text += "{}" + std::string(10000, '}');
    EXPECT_EQ(FailureOf([&] { serializer->Deserialize<TestUserNode>(text); }).first,
              JsonNodeSerializer::kNoData);
}

}  // namespace
}  // namespace Halvorn::Serialization::Json
