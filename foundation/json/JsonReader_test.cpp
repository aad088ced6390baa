#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include <string>

#include "foundation/json/Json.h"

namespace Halvorn::MiniJSON {
namespace {

JsonValue Arr(std::initializer_list<JsonValue> items) {
    return JsonValue(JsonArray(items));
}

JsonValue Obj(std::initializer_list<std::pair<const char*, JsonValue>> members) {
    JsonObject object;
    for (const auto& [key, value] : members) object.Set(key, value);
    return JsonValue(std::move(object));
}

std::string Describe(const JsonValue& value) {
    return std::string(JsonValue::TypeName(value.type())) + " " + Json::Serialize(value);
}

struct ReadCase {
    std::string in;
    JsonValue want;
};

void RunCases(const std::vector<ReadCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE("input: " + c.in);
        const JsonValue got = Json::Deserialize(c.in);
        EXPECT_EQ(got, c.want) << "got " << Describe(got) << ", want " << Describe(c.want);
    }
}

TEST(JsonReader, MalformedAndCutOffTextReadsAsNull) {
    RunCases({
        {"", JsonValue()},
        {"   \t\r\n ", JsonValue()},
        {"\xC2\xA0\xE3\x80\x80", JsonValue()},  // Unicode white space only
        {"[1,2", JsonValue()},
        {"[1,", JsonValue()},
        {"[", JsonValue()},
        {"{", JsonValue()},
        {"{\"a\":1", JsonValue()},
        {"{\"a\":", JsonValue()},
        {"{\"a\"", JsonValue()},
        {"{\"a\" 1}", JsonValue()},    // no colon
        {"{\"a\":}", JsonValue()},     // no value
        {"{\"a\":x}", JsonValue()},    // a word that is no value
        {"{{}}", JsonValue()},         // an object where a key belongs
        {"{1:2}", JsonValue()},        // a number where a key belongs
        {"[1,}", JsonValue()},         // a closing brace is no array element
        {"[\"\\u12\"]", JsonValue()},  // cut-off escape inside an array
        {"\"\\u00zz\"", JsonValue()},  // non-hex digit in an escape
        {"\"ab\\u00e", JsonValue()},   // text ends inside an escape
        {"tru", JsonValue()},
        {"nul", JsonValue()},
        {"}", JsonValue()},
        {"]", JsonValue()},
        {"null", JsonValue()},
    });
}

TEST(JsonReader, CommasAreOptionalAndTrailingOnesAreSkipped) {
    RunCases({
        {"{\"a\":1 \"b\":2}", Obj({{"a", 1}, {"b", 2}})},
        {"{\"a\":1,\"b\":2,}", Obj({{"a", 1}, {"b", 2}})},
        {"{,,\"a\":1}", Obj({{"a", 1}})},
        {"[1 2 3]", Arr({1, 2, 3})},
        {"[,1,,2,]", Arr({1, 2})},
        {"[]", Arr({})},
        {"{}", Obj({})},
    });
}

TEST(JsonReader, ValuesAndTheirTypes) {
    RunCases({
        {"[1,2.5,-3e2,true,null]", Arr({std::int64_t{1}, 2.5, -300.0, true, nullptr})},
        {"false", JsonValue(false)},
        {"  42  ", JsonValue(std::int64_t{42})},
        {"-0", JsonValue(std::int64_t{0})},
        {"9223372036854775807", JsonValue(INT64_MAX)},
        {"-9223372036854775808", JsonValue(INT64_MIN)},
        {"1E+20", JsonValue(1e20)},
        {"0.1", JsonValue(0.1)},
        {"5.", JsonValue(5.0)},
        {"-.5", JsonValue(-0.5)},
        {"1e-400", JsonValue(0.0)},  // the platform reads this as zero too
        {"[-65.613616999999977,4.9E-324,1e+2,2.5E-3]", Arr({-65.613616999999977, 4.9e-324, 100.0, 0.0025})},
        {"[12345678901234567890.5,123456789012345678901]", Arr({12345678901234567890.5, std::int64_t{0}})},
        {"[1.5\xC2\xA0]", Arr({1.5})},
        {"\"x\"", JsonValue("x")},
        {"{\"a\":{\"b\":[{}]}}", Obj({{"a", Obj({{"b", Arr({Obj({})})}})}})},
    });
}

// Float words read as the double nearest to them, as the exact conversion gives.
TEST(JsonReader, FloatWordsReadAsTheNearestDouble) {
    std::mt19937_64 random(22);
    for (int i = 0; i < 50000; ++i) {
        std::string word = random() % 2 ? "-" : "";
        const int integerDigits = static_cast<int>(random() % 6);
        const int fractionDigits = 1 + static_cast<int>(random() % 19);
        word += integerDigits == 0 ? "0" : "";
        for (int d = 0; d < integerDigits; ++d) word += static_cast<char>('0' + random() % 10);
        word += '.';
        for (int d = 0; d < fractionDigits; ++d) word += static_cast<char>('0' + random() % 10);
        if (random() % 3 == 0)
            word += "e" + std::to_string(static_cast<int>(random() % 70) - 35);
        double want = 0;
        const char* begin = word.data() + (word[0] == '-' ? 1 : 0);
        std::from_chars(begin, word.data() + word.size(), want);
        if (word[0] == '-')
            want = -want;
        const JsonValue got = Json::Deserialize("[" + word + "]");
        ASSERT_TRUE(got.IsArray() && got.AsArray().size() == 1 && got.AsArray()[0].IsDouble()) << word;
        ASSERT_EQ(got.AsArray()[0].AsDouble(), want) << word;
    }
}

// The double the exact conversion gives for a float word (0 where it is out of range, as the reader reads
// it).
double ExactDouble(const std::string& word) {
    const bool negative = word[0] == '-';
    double value = 0;
    const auto [ptr, ec] =
        std::from_chars(word.data() + (negative ? 1 : 0), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size())
        value = 0;
    return negative ? -value : value;
}

void ExpectReadExactly(const std::string& word) {
    const JsonValue got = Json::Deserialize("[" + word + "," + word + "]");
    ASSERT_TRUE(got.IsArray() && got.AsArray().size() == 2 && got.AsArray()[0].IsDouble()) << word;
    const double want = ExactDouble(word);
    ASSERT_EQ(got.AsArray()[0].AsDouble(), want) << word;
    ASSERT_EQ(std::signbit(got.AsArray()[0].AsDouble()), std::signbit(want)) << word;
    ASSERT_EQ(got.AsArray()[1], got.AsArray()[0]) << word;
}

// The words where a fast conversion goes wrong: halfway between two doubles,
// more digits than 64 bits hold, the ends of the range, subnormals, zeros.
TEST(JsonReader, FloatWordsAtTheEdgesReadAsTheNearestDouble) {
    const char* const words[] = {
        "9007199254740993.0",
        "9007199254740993e0",
        "9007199254740995.0",
        "9007199254740993.0000000000001",
        "1e23",
        "8.98846567431158e307",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "2.2250738585072012e-308",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1e-400",
        "1e+400",
        "-0.0",
        "0.0e10",
        "-0e-999",
        "0.000",
        "123456789012345678901234567890e-10",
        "0.1000000000000000055511151231257827",
        "0.10000000000000000555111512312578270211815834045410156250000000001",
        "3.14159265358979323846264338327950288",
        "0.000000000000000000000000000000000001e36",
        "0000000000000000000000001.5",
        "00.000000000000000000000000000000123",
        "18446744073709551615.0",
        "18446744073709551616.0",
        "9999999999999999999.0",
        "99999999999999999999.0",
        "1.0e-22",
        "1.0e22",
        "4503599627370496.5",
        "4503599627370497.5",
        "2.5e-324",
        "7.2057594037927933e16",
        "1e-5",
        "1.5e300",
        "-2.2250738585072012e-308",
        "5e-324",
        "1e-324",
    };
    for (const char* word : words) ExpectReadExactly(word);
}

// Midpoints between neighbouring doubles at every scale, written exactly and
// cut to 17, 18 and 19 digits with the last digit moved up and down by one.
TEST(JsonReader, FloatWordsNearMidpointsReadAsTheNearestDouble) {
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> exponent(-1070, 1020);
    for (int i = 0; i < 4000; ++i) {
        const double low = std::ldexp(1.0 + static_cast<double>(random() >> 12) * 0x1p-52, exponent(random));
        const double high = std::nextafter(low, 2 * low + 1);
        // Half the sum is exact in extended precision, and printed exactly.
        const long double midpoint = (static_cast<long double>(low) + high) / 2;
        char text[1200];
        std::snprintf(text, sizeof text, "%.800Le", midpoint);
        std::string exact = text;
        const std::size_t e = exact.find('e');
        std::string digits = exact.substr(0, e);
        const std::string tail = exact.substr(e);
        while (digits.back() == '0') digits.pop_back();
        ExpectReadExactly(digits + tail);
        for (const std::size_t keep : {17, 18, 19}) {
            if (digits.size() <= keep + 1)
                continue;
            std::string cut = digits.substr(0, keep + 1);  // the digits and the decimal point
            ExpectReadExactly(cut + tail);
            for (const int step : {1, -1}) {
                std::string moved = cut;
                char& last = moved.back();
                if ((step > 0 && last == '9') || (step < 0 && last == '0'))
                    continue;
                last = static_cast<char>(last + step);
                ExpectReadExactly(moved + tail);
            }
        }
    }
}

// Random words of 1 to 25 digits at every scale of a double.
TEST(JsonReader, FloatWordsOfEveryLengthAndScaleReadAsTheNearestDouble) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 100000; ++i) {
        std::string word = random() % 2 ? "-" : "";
        const int length = 1 + static_cast<int>(random() % 25);
        const int point = 1 + static_cast<int>(random() % static_cast<unsigned>(length));
        for (int d = 0; d < length; ++d) {
            if (d == point)
                word += '.';
            word += static_cast<char>('0' + random() % 10);
        }
        if (point == length)
            word += ".0";
        word += "e" + std::to_string(static_cast<int>(random() % 680) - 350);
        ExpectReadExactly(word);
    }
}

// Number words that do not parse read as 0 (or 0.0 when they look like a float).
TEST(JsonReader, UnparseableNumberWordsReadAsZero) {
    RunCases({
        {"[12abc]", Arr({std::int64_t{0}})},
        {"[-]", Arr({std::int64_t{0}})},
        {"[99999999999999999999]", Arr({std::int64_t{0}})},
        {"[9223372036854775808]", Arr({std::int64_t{0}})},
        {"[1.2.3]", Arr({0.0})},
        {"[1e]", Arr({0.0})},
        {"[1e999]", Arr({0.0})},
        {"[-nan(e)]", Arr({0.0})},
        {"[-Infinity]", Arr({std::int64_t{0}})},
        {"[--1]", Arr({std::int64_t{0}})},
        // The platform's lenient style also takes a trailing sign.
        {"[5-]", Arr({std::int64_t{-5}})},
        {"[2.5-]", Arr({-2.5})},
    });
}

TEST(JsonReader, StringEscapes) {
    RunCases({
        {"\"\\u00e9\"", JsonValue("\xC3\xA9")},
        {"\"\\u00E9\"", JsonValue("\xC3\xA9")},
        {"\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", JsonValue("\"\\/\b\f\n\r\t")},
        {"\"\\ud83d\\ude00\"", JsonValue("\xF0\x9F\x98\x80")},  // a surrogate pair is one character
        {"\"\\ud83dx\"", JsonValue("\xED\xA0\xBD"
                                   "x")},       // a lone surrogate is kept as it is
        {"\"a\\qb\"", JsonValue("ab")},         // unknown escapes are dropped
        {"\"a\\\xC3\xA9z\"", JsonValue("az")},  // ... with the whole character
        {"\"abc", JsonValue("abc")},            // the end of the text ends a string
        {"\"abc\\", JsonValue("abc")},
        {"\"caf\xC3\xA9\"", JsonValue("caf\xC3\xA9")},  // raw UTF-8 passes through
        {"\"tab\there\"", JsonValue("tab\there")},      // control characters as they are
    });
}

TEST(JsonReader, RepeatedKeysKeepTheLastValueAtTheFirstPosition) {
    const JsonValue got = Json::Deserialize("{\"a\":1,\"b\":2,\"a\":3}");
    ASSERT_TRUE(got.IsObject());
    const JsonObject& object = got.AsObject();
    ASSERT_EQ(object.size(), 2u);
    EXPECT_EQ(object.begin()->first, "a");
    EXPECT_EQ(object.Find("a")->AsInteger(), 3);
}

TEST(JsonReader, KeysKeepTheirOrderInLargeObjects) {
    std::string text = "{";
    for (int i = 0; i < 100; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k7\":700}";
    const JsonValue got = Json::Deserialize(text);
    ASSERT_TRUE(got.IsObject());
    ASSERT_EQ(got.AsObject().size(), 100u);
    int i = 0;
    for (const auto& [key, value] : got.AsObject()) {
        EXPECT_EQ(key, "k" + std::to_string(i));
        EXPECT_EQ(value.AsInteger(), i == 7 ? 700 : i);
        ++i;
    }
    EXPECT_EQ(got.AsObject().Find("k99")->AsInteger(), 99);
    EXPECT_EQ(got.AsObject().Find("k100"), nullptr);
}

// Containers are gathered while their children are still open: each must
// end up with exactly its own elements and members, in text order.
TEST(JsonReader, NestedContainersKeepTheirOwnChildrenInOrder) {
    for (const std::string text : {
             "{\"a\":[1,{\"b\":[2,3],\"c\":{}},[]],\"d\":{\"e\":{\"f\":[[],[4]]}},\"g\":5}",
             "[[{\"x\":1,\"y\":[{\"z\":2}]},3],{\"w\":[4,5,6]},[],{}]",
             "{\"k\\n1\":\"a\\tb\",\"k2\":\"plain\",\"k\\u00e93\":[\"\\\"q\\\"\",\"r\"]}",
         }) {
        SCOPED_TRACE("input: " + text);
        EXPECT_EQ(Json::Serialize(Json::Deserialize(text)), text);
    }
}

TEST(JsonReader, TextAfterTheFirstValueIsNotExamined) {
    RunCases({
        {"[1]]", Arr({1})},
        {"1 2", JsonValue(std::int64_t{1})},
        {"{} garbage", Obj({})},
        {"\"a\"\"b\"", JsonValue("a")},
    });
}

TEST(JsonReader, NestingIsBoundedInDepth) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Deserialize(nested(Json::kMaxDepth)).IsArray());
    EXPECT_TRUE(Json::Deserialize(nested(Json::kMaxDepth + 1)).IsNull());
    // Far deeper than any stack could take: still just no value.
    EXPECT_TRUE(Json::Deserialize(std::string(1'000'000, '[')).IsNull());

    std::string objects;
    for (int i = 0; i < Json::kMaxDepth + 1; ++i) objects += "{\"a\":";
    objects += "1" + std::string(Json::kMaxDepth + 1, '}');
    EXPECT_TRUE(Json::Deserialize(objects).IsNull());
}

}  // namespace
}  // namespace Halvorn::MiniJSON

namespace Halvorn::MiniJSON {
namespace {

// A read tree lives in one arena; whatever is taken out of it, changed in it or
// freed elsewhere must stay whole on its own.
TEST(JsonReaderTrees, PartsTakenOutOutliveTheTree) {
    JsonValue part;
    {
        JsonValue tree =
            Json::Deserialize(R"({"a":[1,2,{"b":"a text longer than any short string"}],"c":{}})");
        part = std::move(tree.AsObject().Find("a")->AsArray());
    }
    JsonValue copy(part);
    part.AsArray().push_back(JsonValue(3));  // grows out of the arena block
    ASSERT_EQ(part.AsArray().size(), 4u);
    EXPECT_EQ(part.AsArray()[2].AsObject().Find("b")->AsString(), "a text longer than any short string");
    EXPECT_EQ(copy, Json::Deserialize(R"([1,2,{"b":"a text longer than any short string"}])"));
}

TEST(JsonReaderTrees, ATreeReadOnOneThreadIsFreedOnAnother) {
    std::vector<JsonValue> trees;
    for (int i = 0; i < 8; ++i) trees.push_back(Json::Deserialize(R"([[1,2],[3,4],{"x":[5]}])"));
    std::thread([moved = std::move(trees)]() mutable { moved.clear(); }).join();
    EXPECT_TRUE(trees.empty());
}

TEST(JsonReaderTrees, ClassTagsAreSharedButWritable) {
    const std::string text =
        R"([{"_t":"StackableComponentNode, GameLogic"},{"_t":"StackableComponentNode, GameLogic"}])";
    JsonValue tree = Json::Deserialize(text);
    const JsonValue& first = *tree.AsArray()[0].AsObject().Find("_t");
    const JsonValue& second = *tree.AsArray()[1].AsObject().Find("_t");
    EXPECT_EQ(first.AsString().data(), second.AsString().data()) << "one kept text for one tag";
    EXPECT_EQ(Json::Serialize(tree), text);

    JsonValue changed = second;
    changed = JsonValue(changed.AsString() + "!");
    EXPECT_EQ(changed.AsString(), "StackableComponentNode, GameLogic!");
    EXPECT_EQ(second.AsString(), "StackableComponentNode, GameLogic");
    EXPECT_NE(changed, second);
}

}  // namespace
}  // namespace Halvorn::MiniJSON
