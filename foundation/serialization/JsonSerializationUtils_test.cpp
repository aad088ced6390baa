/*
 * Checks the date-time conversions on both sides of the epoch and at the integer limits, then the
 * JSON field scanner on one complete sample text and on two that are cut off.
 */
#include "foundation/serialization/JsonSerializationUtils.h"

#include <gtest/gtest.h>

#include "foundation/serialization/JsonUtils.h"
#include "foundation/util/Exceptions.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

TEST(JsonSerializationUtils, InstantsAreMillisecondsSinceTheEpochCutTowardZero) {
    EXPECT_EQ(JsonSerializationUtils::EPOCH_DATE_TIME, 0);
    EXPECT_EQ(JsonSerializationUtils::WriteDateTime(DateTime(1970, 1, 1, 0, 0, 0, 999, DateTimeKind::Utc)),
              999);
    // Half a millisecond before the epoch.
    EXPECT_EQ(
        JsonSerializationUtils::WriteDateTime(DateTime(DateTime::UnixEpochTicks - 5000, DateTimeKind::Utc)),
        0);

    const DateTime read = JsonSerializationUtils::ReadDateTime(1700000000123);
    EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(JsonSerializationUtils::WriteDateTime(read), 1700000000123);
    // Negative counts reach back before 1970, one millisecond being 10000 ticks.
    EXPECT_EQ(JsonSerializationUtils::ReadDateTime(-1).Ticks(), DateTime::UnixEpochTicks - 10000);
    // Both integer extremes lie outside the calendar and have to be refused before scaling to
    // ticks could overflow.
    EXPECT_THROW(JsonSerializationUtils::ReadDateTime(INT64_MAX), Halvorn::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonSerializationUtils::ReadDateTime(INT64_MIN), Halvorn::ArgumentOutOfRangeException);
}

TEST(JsonSerializationUtils, LocalAndUnspecifiedInstantsAreConvertedFirst) {
    const DateTime utc(2024, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(JsonSerializationUtils::WriteDateTime(local), JsonSerializationUtils::WriteDateTime(utc));
    // Relabelling keeps the local clock reading, so the result matches utc only if an unspecified
    // kind is taken as local time.
    const DateTime unspecified = DateTime::SpecifyKind(local, DateTimeKind::Unspecified);
    EXPECT_EQ(JsonSerializationUtils::WriteDateTime(unspecified), JsonSerializationUtils::WriteDateTime(utc));
    EXPECT_EQ(JsonSerializationUtils::ReadDateTimeAsLocalTime(5).Kind(), DateTimeKind::Local);
}

TEST(JsonUtils, FieldEndAndPreviousFieldName) {
    // The string under b holds a closing brace and an escaped quote; a scan that counted the brace
    // or stopped at that quote would go wrong.
    const std::string json = R"({"a":{"b":"}\"x","c":[1,{}]},"d":[2]})";
    EXPECT_EQ(JsonUtils::GetFieldEndIndex(json, 1), static_cast<int>(json.find(",\"d\"")));
    // The last field ends at the outer closing brace, which is the final character of the text.
    EXPECT_EQ(JsonUtils::GetFieldEndIndex(json, static_cast<int>(json.find("\"d\""))),
              static_cast<int>(json.size()) - 1);
    // The string is never closed, which gives -1.
    EXPECT_EQ(JsonUtils::GetFieldEndIndex(R"({"a":{"b":"open)", 1), -1);
    // Here the text ends with an object open but no string open, so the result is the text's
    // length, 11.
    EXPECT_EQ(JsonUtils::GetFieldEndIndex(R"({"a":{"b":1)", 1), 11);
    try {
        // Index 0 holds the opening brace, not a quote.
        JsonUtils::GetFieldEndIndex(json, 0);
        FAIL();
    } catch (const Halvorn::Exception& e) {
        EXPECT_STREQ(
            e.what(),
            "This method should only be called with the start index pointing to the character '\"' of the "
            "field.");
    }
    // From the quote that opens "c", back to the quote that opens "b".
    EXPECT_EQ(JsonUtils::GetPreviousFieldNameIndex(json, static_cast<int>(json.find("\"c\""))),
              static_cast<int>(json.find("\"}\\\"x\"")));
    // Index 2 holds the letter a, not a quote.
    EXPECT_THROW(JsonUtils::GetPreviousFieldNameIndex(json, 0 + 2), Halvorn::Exception);
}

}  // namespace
