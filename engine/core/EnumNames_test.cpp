// Named enumerations: the member names come from the one declaration list.
#include "engine/core/EnumNames.h"

#include <gtest/gtest.h>

namespace engine_enum_names_test {

// The comment and the line break inside the list are gone before the macro sees its arguments, so
// neither can end up in a name.
OSTREL_NAMED_ENUM(Fruit, int,
                  Apple,  // 0
                  Pear_Green, Plum)

static_assert(engine::EnumMemberCount<Fruit>() == 3);
static_assert(engine::EnumMemberName(Fruit::Pear_Green) == "Pear_Green");
static_assert(engine::ParseEnumMember<Fruit>("Plum") == Fruit::Plum);
// With no values listed, members count up from 0: Apple 0, Pear_Green 1, Plum 2.
static_assert(static_cast<int>(Fruit::Plum) == 2);

TEST(EnumNamesTest, NamesFollowTheMembersInValueOrder) {
    struct {
        Fruit member;
        std::string_view name;
    } cases[] = {{Fruit::Apple, "Apple"}, {Fruit::Pear_Green, "Pear_Green"}, {Fruit::Plum, "Plum"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::EnumMemberName(c.member), c.name);
        EXPECT_EQ(engine::ParseEnumMember<Fruit>(c.name), c.member);
    }
}

TEST(EnumNamesTest, ValuesAndTextsOutsideTheMembersHaveNoName) {
    // 3 is one past Plum and -1 one before Apple, so both ends of the range are tested.
    EXPECT_EQ(engine::EnumMemberName(static_cast<Fruit>(3)), "");
    EXPECT_EQ(engine::EnumMemberName(static_cast<Fruit>(-1)), "");
    // Parsing is exact: no empty text, other case, trailing space or number written as text
    // matches.
    for (const char* text : {"", "apple", "Apple ", "2"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(engine::ParseEnumMember<Fruit>(text).has_value());
    }
}

// A negative start and gaps between the values make a member's position differ from its value.
OSTREL_NAMED_ENUM_VALUES(Port, int, Closed = -1, Home = 0, Far = 20, Farther = 24)

static_assert(engine::EnumMemberCount<Port>() == 4);
static_assert(static_cast<int>(Port::Far) == 20);
static_assert(engine::EnumMemberName(Port::Farther) == "Farther");
static_assert(engine::ParseEnumMember<Port>("Closed") == Port::Closed);

TEST(EnumNamesTest, MembersWithListedValuesAreNamedByTheirValue) {
    struct {
        int value;
        std::string_view name;
    } cases[] = {{-1, "Closed"}, {0, "Home"}, {20, "Far"}, {24, "Farther"}, {1, ""}, {21, ""}, {3, ""}};
    // The values 1, 3 and 21 fall in the gaps. A lookup by position would wrongly call 1 "Home"
    // and 3 "Farther".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine::EnumMemberName(static_cast<Port>(c.value)), c.name);
        // Values in a gap have no name to parse back.
        if (!c.name.empty()) {
            EXPECT_EQ(engine::ParseEnumMember<Port>(c.name), static_cast<Port>(c.value));
        }
    }
    EXPECT_FALSE(engine::ParseEnumMember<Port>("2").has_value());
}

}  // namespace engine_enum_names_test
