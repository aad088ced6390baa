/*
 * Tests the JSON tree itself: values, arrays and objects as they are parsed, edited, copied, moved
 * and written back. Much of it concerns ownership, such as parts that outlive the tree they were
 * read from and values assigned from their own children. The rest covers key lookup after edits,
 * strings of many lengths, and numbers at the limits of 64-bit integers and doubles. Most checks
 * compare the serialized text, which shows content and member order in one step.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/json/Json.h"

namespace Halvorn::MiniJSON {
namespace {

// The number stands at the end, so these texts share a long beginning, and telling two of them
// apart as keys takes a comparison of the whole text.
std::string LongText(int i) {
    return "a text longer than the inline room, number " + std::to_string(i);
}

// A document large enough to fill many arena chunks, with short and long keys and strings.
std::string LargeDocument(int records) {
    std::string text = "[";
    for (int i = 0; i < records; ++i) {
        // The comma goes before every record but the first, since JSON allows none after the last.
        // A record reads {"uid":0, then the long key with LongText(0), then "short" and a mixed
        // list.
        if (i > 0)
            text += ',';
        text += R"({"uid":)" + std::to_string(i) + R"(,"aKeyThatIsLongerThanInline":")" + LongText(i) +
                R"(","short":"ab","list":[1,2.5,"x"]})";
    }
    return text + "]";
}

TEST(JsonTree, PartsOfALargeReadTreeOutliveItAndStayWritable) {
    JsonValue kept;
    JsonValue copied;
    {
        JsonValue tree = Json::Deserialize(LargeDocument(20000));
        ASSERT_EQ(tree.AsArray().size(), 20000u);
        // One record is moved out and another copied, then the block ends and destroys the tree.
        // Both must stay readable afterwards, so neither may depend on the tree variable being
        // alive.
        kept = std::move(tree.AsArray()[12345]);
        copied = tree.AsArray()[777];
        tree.AsArray()[0].AsObject().Set("short", JsonValue(LongText(-1)));
    }
    JsonObject& record = kept.AsObject();
    EXPECT_EQ(record.Find("uid")->AsInteger(), 12345);
    EXPECT_EQ(record.Find("aKeyThatIsLongerThanInline")->AsString(), LongText(12345));
    // Grows the list and the record after their tree is gone, so new storage has to be found
    // without it.
    record.Find("list")->AsArray().push_back(JsonValue(LongText(0)));
    record.Set("another key longer than inline", JsonValue(true));
    EXPECT_EQ(Json::Serialize(kept), R"({"uid":12345,"aKeyThatIsLongerThanInline":")" + LongText(12345) +
                                         R"(","short":"ab","list":[1,2.5,"x",")" + LongText(0) +
                                         R"("],"another key longer than inline":true})");
    EXPECT_EQ(copied.AsObject().Find("aKeyThatIsLongerThanInline")->AsString(), LongText(777));
}

TEST(JsonTree, AValueMovedFromItsOwnChildKeepsTheChild) {
    JsonValue tree = Json::Deserialize(R"({"inner":{"list":[1,"a text longer than inline",3]},"other":2})");
    // The source lies inside the target. Assignment must take the child out before it lets go of
    // the old content, or it would read freed memory.
    tree = std::move(tree.AsObject().Slot("inner"));
    EXPECT_EQ(Json::Serialize(tree), R"({"list":[1,"a text longer than inline",3]})");

    JsonValue& list = *tree.AsObject().Find("list");
    list = std::move(list.AsArray()[1]);
    EXPECT_EQ(list.AsString(), "a text longer than inline");

    JsonValue array = Json::Deserialize(R"([["a text longer than inline"],2])");
    // The copy must be a deep one: the next line replaces element 0 with its own child, and
    // element 1 must still be the full inner array.
    array.AsArray()[1] = array.AsArray()[0];  // a copy of a sibling
    array.AsArray()[0] = std::move(array.AsArray()[0].AsArray()[0]);
    EXPECT_EQ(Json::Serialize(array), R"(["a text longer than inline",["a text longer than inline"]])");
}

TEST(JsonTree, ArraysEditLikeVectors) {
    JsonArray list{1, 2, 3};
    list.insert(list.begin() + 1, JsonValue("x"));
    list.erase(list.begin());
    list.emplace_back(LongText(1));
    list.resize(5);
    // Step by step: [1,2,3], then [1,"x",2,3], then ["x",2,3], then the long text at the end, and
    // the resize to five fills up with null.
    EXPECT_EQ(Json::Serialize(JsonValue(list)), R"(["x",2,3,")" + LongText(1) + R"(",null])");
    list.pop_back();
    // The end of the range is not included, so "x" and 2 go, and 3 and the long text stay.
    list.erase(list.begin(), list.begin() + 2);
    EXPECT_EQ(Json::Serialize(JsonValue(list)), R"([3,")" + LongText(1) + R"("])");
    JsonArray moved = std::move(list);
    // A moved-from array is expected to be empty, which is more than a standard move promises in
    // general, and it can be assigned again below.
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(moved.size(), 2u);
    list = moved;
    EXPECT_EQ(list, moved);
    list.clear();
    EXPECT_TRUE(list.empty());
}

// Objects read whole have room for exactly their members; every edit after must still find every key.
TEST(JsonTree, ObjectsFindEveryKeyAfterEdits) {
    for (const int size : {3, 12, 13, 40}) {
        SCOPED_TRACE(size);
        std::string text = "{";
        // Keys are LongText(0), LongText(1) and so on, each with its own index as the value, so a
        // lookup that lands on the wrong member shows up.
        for (int i = 0; i < size; ++i) text += (i ? ",\"" : "\"") + LongText(i) + "\":" + std::to_string(i);
        JsonValue tree = Json::Deserialize(text + "}");
        JsonObject& object = tree.AsObject();
        ASSERT_EQ(object.size(), static_cast<std::size_t>(size));
        // Removing one key and adding "k" leaves the size unchanged, which the loop below relies
        // on. The second removal must report that nothing was there.
        EXPECT_TRUE(object.Remove(LongText(1)));
        EXPECT_FALSE(object.Remove(LongText(1)));
        object.Set("k", JsonValue(-1));
        object.Slot(LongText(0)) = JsonValue("zero");
        // Copied after the edits, so the copy has to find the same keys, and miss the removed one,
        // just as the edited original does.
        JsonObject copy = object;
        for (const JsonObject* each : {&object, &copy}) {
            EXPECT_EQ(each->size(), static_cast<std::size_t>(size));
            EXPECT_EQ(each->Find(LongText(0))->AsString(), "zero");
            EXPECT_EQ(each->Find(LongText(1)), nullptr);
            for (int i = 2; i < size; ++i) ASSERT_EQ(each->Find(LongText(i))->AsInteger(), i);
            EXPECT_EQ(each->Find("k")->AsInteger(), -1);
            // The order of members is kept: a new key does not take the place of the removed one.
            EXPECT_EQ((each->end() - 1)->first, "k") << "a new key goes last";
        }
    }
}

TEST(JsonTree, StringsAndKeysOfEveryLengthReadBack) {
    // Starts at 0 to include the empty key and the empty string, and runs far enough to cover both
    // short and long texts.
    for (std::size_t length = 0; length < 40; ++length) {
        const std::string text(length, 'q');
        const JsonValue tree = Json::Deserialize("{\"" + text + "\":\"" + text + "\"}");
        ASSERT_EQ(tree.AsObject().begin()->first, text);
        ASSERT_EQ(tree.AsObject().Find(text)->AsString(), text);
        EXPECT_EQ(JsonValue(text).AsString(), text);
    }
}

// Number words at the edges of their kinds, read and written back.
TEST(JsonTree, NumberEdgesReadAndWriteBack) {
    struct Case {
        const char* word;
        JsonValue want;
        const char* written;
    };
    // A minus zero without a fraction reads as the integer 0, while -0.0 stays a double with its
    // sign, yet both are written as 0. In the rows with fractions, up to 15 digits are written
    // where those read back as the same double, as with -65.613617, and 17 where they do not, as
    // with -65.613616999999977.
    const Case cases[] = {
        {"-0", JsonValue(0), "0"},
        {"-0.0", JsonValue(-0.0), "0"},
        {"1e308", JsonValue(1e308), "1E+308"},
        {"1.7976931348623157e308", JsonValue(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        {"5e-324", JsonValue(std::numeric_limits<double>::denorm_min()), "4.94065645841247E-324"},
        {"2.2250738585072009e-308", JsonValue(2.2250738585072009e-308), "2.2250738585072009E-308"},
        {"0.30000000000000004", JsonValue(0.30000000000000004), "0.30000000000000004"},
        {"123456789.12345678", JsonValue(123456789.12345678), "123456789.12345678"},
        {"-65.613616999999977", JsonValue(-65.613616999999977), "-65.613616999999977"},
        {"-65.613617", JsonValue(-65.613617), "-65.613617"},
        {"999999999999999999", JsonValue(std::int64_t{999999999999999999}), "999999999999999999"},
        {"9223372036854775807", JsonValue(INT64_MAX), "9223372036854775807"},
        {"-9223372036854775808", JsonValue(INT64_MIN), "-9223372036854775808"},
        {"9223372036854775808", JsonValue(0), "0"},  // beyond a 64-bit integer: reads as 0
        {"1e309", JsonValue(0.0), "0"},              // beyond a double: reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const JsonValue got = Json::Deserialize(std::string("[") + c.word + "]");
        ASSERT_TRUE(got.IsArray() && got.AsArray().size() == 1);
        const JsonValue& number = got.AsArray()[0];
        EXPECT_EQ(number, c.want) << JsonValue::TypeName(number.type());
        if (number.IsDouble()) {
            // Doubles compare -0.0 and 0.0 as equal, so the sign is checked separately.
            EXPECT_EQ(std::signbit(number.AsDouble()), std::signbit(c.want.AsDouble()));
        }
        EXPECT_EQ(Json::Serialize(number), c.written);
    }
}

// Digits are summed eight at a time where they fit: every length, with and
// without leading zeros, must read as the exact integer (0 beyond 64 bits).
TEST(JsonTree, IntegerWordsOfEveryLengthReadExactly) {
    // The fixed seed gives the same words on each run, so a failure can be repeated.
    std::mt19937_64 random(8);
    for (int i = 0; i < 20000; ++i) {
        std::string word = i % 2 ? "-" : "";
        // About one word in three gets up to 11 leading zeros. They add length but no value, so a
        // long word may still fit.
        word += std::string(static_cast<std::size_t>(random() % 3 == 0 ? random() % 12 : 0), '0');
        // Cycles through 1 to 20 digits. The largest 64-bit integer has 19, so the longest words
        // can go past the limit.
        const int length = 1 + i % 20;
        for (int d = 0; d < length; ++d) word += static_cast<char>('0' + random() % 10);
        std::int64_t want = 0;
        // The standard library's parser supplies the expected value. It accepts the leading minus
        // and reports a word that is out of range as an error, for which the reader is expected to
        // give 0.
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), want);
        if (error != std::errc())
            want = 0;
        const JsonValue got = Json::Deserialize("[" + word + "]");
        ASSERT_TRUE(got.IsArray() && got.AsArray().size() == 1 && got.AsArray()[0].IsInteger()) << word;
        ASSERT_EQ(got.AsArray()[0].AsInteger(), want) << word;
        // And where the text ends with the word, so fewer than eight bytes are left to look at.
        ASSERT_EQ(Json::Deserialize(word).AsInteger(), want) << word;
    }
}

}  // namespace
}  // namespace Halvorn::MiniJSON
