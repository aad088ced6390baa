/*
 * Runs Json::Serialize on hand-written cases and on large sets of doubles, and compares the text
 * exactly. The tables fix the spelling of numbers, escapes and small structures. For doubles in
 * bulk, RoundTripForm computes the expected text with printf and strtod, so the writer is held
 * against a second, independent method. The last two tests bring in Json::Deserialize: one for the
 * nesting limit that writer and reader must share, one for a whole tree that has to survive the
 * trip out and back.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "foundation/json/Json.h"

namespace Halvorn::MiniJSON {
namespace {

// One row of a table test: the value to write and the exact text expected. The name is used only
// to label a failure.
struct WriteCase {
    std::string name;
    JsonValue in;
    std::string want;
};

// A double gets 15 significant digits and a float 7 if those read back as the same value, else 17
// and 9. The digit count also decides the layout: an exponent below -5 or not below the count
// gives the E form. So 1e15 is 1E+15 at 15 digits, while 2^53, also of exponent 15, needs 17
// digits and is written out in full. Likewise 1e7f is 1E+07 at 7 digits, but 16777216 needs 9 and
// stays whole.
TEST(JsonWriter, NumberForms) {
    const WriteCase cases[] = {
        {"float 0.1", JsonValue(0.1f), "0.1"},
        {"double 0.1", JsonValue(0.1), "0.1"},
        {"int -5", JsonValue(-5), "-5"},
        {"int64 min", JsonValue(INT64_MIN), "-9223372036854775808"},
        {"uint max", JsonValue(std::uint32_t{4294967295u}), "4294967295"},
        {"float 1E+20", JsonValue(1e20f), "1E+20"},
        {"double 1E+20", JsonValue(1e20), "1E+20"},
        {"double 1E-05", JsonValue(1e-5), "1E-05"},
        {"double 0.0001", JsonValue(1e-4), "0.0001"},
        {"double whole", JsonValue(300.0), "300"},
        {"double 1E+15", JsonValue(1e15), "1E+15"},
        {"double 123456789012345", JsonValue(123456789012345.0), "123456789012345"},
        {"double needs 17 digits", JsonValue(0.1 + 0.2), "0.30000000000000004"},
        {"double 1/3", JsonValue(1.0 / 3.0), "0.33333333333333331"},
        {"float 1/3 needs 9 digits", JsonValue(1.0f / 3.0f), "0.333333343"},
        {"float 16777216", JsonValue(16777216.0f), "16777216"},
        {"float 1E+07", JsonValue(1e7f), "1E+07"},
        {"float 2.5", JsonValue(2.5f), "2.5"},
        {"float -0.75", JsonValue(-0.75f), "-0.75"},
        {"double max", JsonValue(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        {"double min normal", JsonValue(std::numeric_limits<double>::min()), "2.2250738585072014E-308"},
        {"double 1.5E-300", JsonValue(-1.5e-300), "-1.5E-300"},
        {"double 123.456", JsonValue(123.456), "123.456"},
        {"double 100.25", JsonValue(-100.25), "-100.25"},
        {"double 1E+100", JsonValue(1e100), "1E+100"},
        {"double 0.000123", JsonValue(0.000123), "0.000123"},
        {"double 99999999999999.9", JsonValue(99999999999999.9), "99999999999999.9"},
        {"double 2^53 needs 17 digits", JsonValue(9007199254740992.0), "9007199254740992"},
        {"double 1E+16", JsonValue(1e16), "1E+16"},
        {"float negative zero", JsonValue(-0.0f), "0"},
        {"double negative zero", JsonValue(-0.0), "0"},
        {"float NaN", JsonValue(std::nanf("")), "null"},
        {"double infinity", JsonValue(std::numeric_limits<double>::infinity()), "null"},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the trace has to tell which row
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Json::Serialize(c.in), c.want);
    }
}

// The round-trip form by its definition: 15 significant digits when they
// read back as the value, else 17; the general layout with a capital E.
std::string RoundTripForm(double value) {
    // The longest result, such as -2.2250738585072014E-308, takes 24 characters and the
    // terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%.15G", value);
    // For 0.1 + 0.2 the first form is 0.3, which reads back as a different double, so the 17-digit
    // form 0.30000000000000004 replaces it. Callers leave out NaN, which would compare unequal to
    // everything.
    if (std::strtod(text, nullptr) != value)
        std::snprintf(text, sizeof text, "%.17G", value);
    return text;
}

TEST(JsonWriter, DoublesAreWrittenInTheRoundTripFormAtEveryScale) {
    // The fixed seed lets a failing value turn up again on the next run with the same standard
    // library.
    std::mt19937_64 random(22);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // The range overshoots normal doubles at both ends: around 10^-320 the products are subnormal,
    // and at 10^308 a mantissa of about 1.8 or more gives infinity, which the checking loop skips.
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::vector<double> values;
    for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Values of coordinate size, the common case in numeric documents, and neighbours of powers of ten.
    for (int i = 0; i < 20000; ++i)
        values.push_back(-180.0 + 360.0 * std::ldexp(static_cast<double>(random() >> 11), -53));
    // Values read from text with few digits (the 15-digit form), at every digit count up to 17.
    for (int i = 0; i < 20000; ++i) {
        char text[40];
        // The precision cycles through 17 steps and the scale through 60, from 10^-15 to 10^44.
        // The two cycle lengths share no factor, so 20000 rounds go through all 1020 pairings.
        std::snprintf(text, sizeof text, "%.*e", 1 + i % 17, mantissa(random) * std::pow(10.0, i % 60 - 15));
        values.push_back(std::strtod(text, nullptr));
    }
    // Powers of two, whose rounding interval is narrower below than above, and their neighbours.
    for (int e = -60; e <= 160; ++e) {
        const double power = std::ldexp(1.0, e);
        // The second argument of nextafter only gives the direction: 0.0 steps to the next double
        // down, 1e300 to the next one up, as all these powers lie between the two.
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300)});
    }
    for (int e = -30; e <= 30; ++e) {
        const double power = std::pow(10.0, e);
        values.push_back(std::nextafter(power, 0.0));
        values.push_back(std::nextafter(power, 1e300));
    }
    for (const double value : values) {
        // Zero and infinity have spellings of their own in the writer, where printf would give
        // "-0" or "INF"; NumberForms covers them.
        if (value == 0 || !std::isfinite(value))
            continue;
        // ASSERT stops at the first bad value instead of reporting thousands, and hexfloat prints
        // that double exactly, whatever is wrong with its decimal form.
        ASSERT_EQ(Json::Serialize(JsonValue(value)), RoundTripForm(value)) << std::hexfloat << value;
        ASSERT_EQ(Json::Serialize(JsonValue(-value)), RoundTripForm(-value)) << std::hexfloat << value;
    }
}

// The same over the whole range of doubles, and where a fast conversion is
// closest to a wrong answer: random bit patterns, every power of two and
// power of ten (as its nearest double) with their neighbours, the smallest
// normal double, and values exactly halfway between two 17-digit decimals.
TEST(JsonWriter, DoublesAreWrittenInTheRoundTripFormOverTheWholeRange) {
    std::mt19937_64 random(2);
    std::vector<double> values;
    for (int i = 0; i < 100000; ++i) {
        // Clearing the sign bit leaves non-negative values, infinities and NaNs; the last two are
        // dropped before the comparison.
        const std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFULL;
        values.push_back(std::bit_cast<double>(bits));
    }
    // Aiming at twice the value steps upwards at every scale, where a fixed target such as 1e300
    // would step down from larger values. For the largest double the target and the upper
    // neighbour are infinity, and for the smallest subnormal the lower neighbour is zero; both are
    // skipped later.
    const auto withNeighbours = [&](double value) {
        values.insert(values.end(), {value, std::nextafter(value, 0.0), std::nextafter(value, 2 * value)});
    };
    // From the smallest subnormal, 2^-1074, to the largest power of two a double can hold.
    for (int e = -1074; e <= 1023; ++e) withNeighbours(std::ldexp(1.0, e));
    // Parsing the text gives the double nearest to the power of ten, which std::pow does not
    // promise. 1e-323 is the lowest power that does not round to zero.
    for (int e = -323; e <= 308; ++e)
        withNeighbours(std::strtod(("1e" + std::to_string(e)).c_str(), nullptr));
    withNeighbours(std::numeric_limits<double>::min());
    withNeighbours(std::numeric_limits<double>::max());
    // Between 2^49 and 2^50 a double is a multiple of 1/8: those ending in .125
    // or .375 have 18 digits, the 17th of them a 5.
    for (int i = 0; i < 2000; ++i) {
        // Both terms are whole and the sum stays below 2^50, so adding an eighth is exact. Take
        // 562949953421312.125: at 17 digits it lies exactly between endings .12 and .13, and the
        // tie goes to the even .12. With .375 the even choice is .38, so ties are tried in both
        // directions.
        const double whole = std::ldexp(1.0, 49) + static_cast<double>(random() % (1ULL << 49));
        values.push_back(whole + 0.125);
        values.push_back(whole + 0.375);
    }
    for (const double value : values) {
        if (value == 0 || !std::isfinite(value))
            continue;
        ASSERT_EQ(Json::Serialize(JsonValue(value)), RoundTripForm(value)) << std::hexfloat << value;
    }
}

TEST(JsonWriter, StringEscapesKeepTheTextPrintableAscii) {
    // Strings with a NUL inside are built with an explicit length, since a plain literal would end
    // there. The literal with \xFF is split because a hex escape would take the following b as
    // another digit. In the surrogate pair row U+1F600 less 0x10000 is 0xF600: its upper ten bits
    // 0x3D give d83d, its lower ten 0x200 give de00. A surrogate encoded alone keeps its own
    // number, while bytes that form no sequence become fffd.
    const WriteCase cases[] = {
        {"plain", JsonValue("abc"), "\"abc\""},
        {"slash stays", JsonValue("a/b"), "\"a/b\""},
        {"quote and backslash", JsonValue("\"\\"), "\"\\\"\\\\\""},
        {"short escapes", JsonValue("\b\f\n\r\t"), "\"\\b\\f\\n\\r\\t\""},
        {"other controls", JsonValue(std::string("\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\\u007f\""},
        {"nul", JsonValue(std::string("a\0b", 3)), "\"a\\u0000b\""},
        {"e acute, lower-case hex", JsonValue("\xC3\xA9"), "\"\\u00e9\""},
        {"three bytes", JsonValue("\xE2\x82\xAC"), "\"\\u20ac\""},
        {"surrogate pair", JsonValue("\xF0\x9F\x98\x80"), "\"\\ud83d\\ude00\""},
        {"lone surrogate", JsonValue("\xED\xA0\xBD"), "\"\\ud83d\""},
        {"byte that is not UTF-8",
         JsonValue("a\xFF"
                   "b"),
         "\"a\\ufffdb\""},
        {"cut-off sequence", JsonValue("a\xC3"), "\"a\\ufffd\""},
        {"single character", JsonValue('x'), "\"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Json::Serialize(c.in), c.want);
    }
}

// No blanks or line breaks go between the parts, and empty containers keep their brackets.
TEST(JsonWriter, CompactStructures) {
    JsonObject object;
    object.Set("a", JsonValue(JsonArray{1, true, nullptr, "x"}));
    object.Set("b", JsonValue(JsonObject{}));
    object.Set("c", JsonValue(JsonArray{}));
    EXPECT_EQ(Json::Serialize(JsonValue(std::move(object))), "{\"a\":[1,true,null,\"x\"],\"b\":{},\"c\":[]}");
    EXPECT_EQ(Json::Serialize(JsonValue()), "null");
    EXPECT_EQ(Json::Serialize(JsonValue(false)), "false");
}

TEST(JsonWriter, TreesDeeperThanTheReaderTakesAreCutWithNull) {
    JsonValue deep(JsonArray{});
    // With the array from the line above, the loop ends at kMaxDepth + 3 nested arrays, three more
    // than may be written.
    for (int i = 1; i < Json::kMaxDepth + 3; ++i) deep = JsonValue(JsonArray{std::move(deep)});
    const std::string text = Json::Serialize(deep);
    const std::string open(Json::kMaxDepth, '[');
    EXPECT_EQ(text, open + "null" + std::string(Json::kMaxDepth, ']'));
    // The cut text is nested exactly kMaxDepth deep, so the reader must accept the limit itself,
    // not just depths below it.
    EXPECT_TRUE(Json::Deserialize(text).IsArray());
    // Takes the tree apart one level at a time instead of leaving it to one deeply nested
    // destruction. The child is moved out to a local first because it lives inside the very value
    // that the assignment replaces.
    while (deep.IsArray() && !deep.AsArray().empty()) {
        JsonValue inner = std::move(deep.AsArray().front());
        deep = std::move(inner);
    }
}

// Whatever the writer produces, the reader gives back the same tree.
TEST(JsonWriter, ReaderReadsBackWhatTheWriterWrote) {
    JsonObject inner;
    inner.Set("text", JsonValue("caf\xC3\xA9 \xF0\x9F\x98\x80 \"q\" \\ \n \x01"));
    // A low surrogate on its own, U+DC00: it must come back as the same three bytes, not as a
    // replacement character.
    inner.Set("lone", JsonValue("\xED\xB0\x80"));
    // Its magnitude, 2^63, is one more than the largest signed 64-bit integer, so the reader has
    // to take the sign into account.
    inner.Set("n", JsonValue(INT64_MIN));
    inner.Set("d", JsonValue(0.30000000000000004));
    inner.Set("e", JsonValue(-1.5e-300));
    JsonObject outer;
    outer.Set("inner", JsonValue(inner));
    outer.Set("list", JsonValue(JsonArray{JsonValue(inner), JsonValue(JsonArray{}), nullptr}));
    const JsonValue tree(std::move(outer));

    const std::string text = Json::Serialize(tree);
    // Checked before reading back, because a reader that accepts raw UTF-8 would hide a missing
    // escape.
    for (const char c : text) {
        ASSERT_TRUE(c >= 32 && c <= 126) << "not printable ASCII: " << static_cast<int>(c);
    }
    EXPECT_EQ(Json::Deserialize(text), tree);
}

}  // namespace
}  // namespace Halvorn::MiniJSON
