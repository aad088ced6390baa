/*
 * Registers small enumerations with the engine's reflection and checks how EnumUtils parses and
 * lists them. Both operations depend on that registration, so the tests that need it perform it
 * first and can run alone or in any order.
 */
#include "foundation/util/EnumUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/util/ComparisonType.h"

namespace {

enum class Grade { Low = 0, Medium = 1, High = 2 };
enum class Signed : int { Minus = -1, Zero = 0, Two = 2 };
// Never registered, to show what an enumeration without members gives.
enum class Unknown { A };

// Grade is registered out of value order, so a sorted result must come from Values and not from
// the registration order.
void Register() {
    engine::ReflectEnum<Grade>("EnumUtilsGrade")
        .Value("High", Grade::High)
        .Value("Low", Grade::Low)
        .Value("Medium", Grade::Medium);
    engine::ReflectEnum<Signed>("EnumUtilsSigned")
        .Value("Minus", Signed::Minus)
        .Value("Zero", Signed::Zero)
        .Value("Two", Signed::Two);
}

TEST(EnumUtils, ParseWithFallback) {
    Register();
    // The calls to Parse run while this table is built, so Register has to come before it.
    struct {
        std::string name;
        Grade got, want;
    } cases[] = {
        {"defined value", EnumUtils::Parse<Grade>(2, Grade::Low), Grade::High},
        {"undefined value", EnumUtils::Parse<Grade>(7, Grade::Medium), Grade::Medium},
        {"exact name", EnumUtils::Parse<Grade>("Medium", Grade::Low), Grade::Medium},
        {"other case", EnumUtils::Parse<Grade>("medium", Grade::Low), Grade::Low},
        {"absent name", EnumUtils::Parse<Grade>(static_cast<const char*>(nullptr), Grade::High), Grade::High},
        {"empty name", EnumUtils::Parse<Grade>("", Grade::High), Grade::High},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
    EXPECT_EQ(EnumUtils::Parse<Unknown>(0, Unknown::A), Unknown::A);
}

TEST(EnumUtils, ValuesInUnsignedOrder) {
    Register();
    EXPECT_EQ(EnumUtils::Values<Grade>(), (std::vector<Grade>{Grade::Low, Grade::Medium, Grade::High}));
    // -1 as an unsigned number is the largest, so it comes last.
    EXPECT_EQ(EnumUtils::Values<Signed>(), (std::vector<Signed>{Signed::Zero, Signed::Two, Signed::Minus}));
    EXPECT_TRUE(EnumUtils::Values<Unknown>().empty());
}

TEST(EnumUtils, ComparisonTypeFromBalanceData) {
    RegisterComparisonType();
    RegisterComparisonType();  // harmless twice
    EXPECT_EQ(EnumUtils::Parse(3, ComparisonType::EqualTo), ComparisonType::GreaterThanOrEqualTo);
    // 6 is one past the last member, so the fallback is returned instead of an enumerator without
    // a name.
    EXPECT_EQ(EnumUtils::Parse(6, ComparisonType::EqualTo), ComparisonType::EqualTo);
    EXPECT_EQ(EnumUtils::Parse("LessThan", ComparisonType::EqualTo), ComparisonType::LessThan);
    EXPECT_EQ(EnumUtils::Values<ComparisonType>().size(), 6u);
}

}  // namespace
