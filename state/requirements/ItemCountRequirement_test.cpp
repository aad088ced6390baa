/*
 * Runs one item count requirement through a table of comparisons, with a fake context supplying
 * the owned count. The cases sit at or next to the bound, where a swapped operand or a wrong
 * strictness would change the answer.
 */
#include "state/requirements/ItemCountRequirement.h"

#include <gtest/gtest.h>

#include <string>

#include "state/requirements/testing/FakeRequirementContext.h"

namespace {

TEST(ItemCountRequirementTest, ComparesTheOwnedCountOnTheLeft) {
    ItemDescription coinsDescription;
    coinsDescription.id = 10031;
    const ItemDescription* coins = &coinsDescription;
    // Owned comes before count, as in the comparison: 3 owned against 10 satisfies LessThan, and
    // swapped operands would not. The last two cases cast 6 and -1 to reach values outside the
    // enumeration.
    struct Case {
        std::string name;
        ComparisonType comparison;
        int owned;
        int count;
        bool want;
    } cases[] = {
        {">= at the bound", ComparisonType::GreaterThanOrEqualTo, 10, 10, true},
        {"> at the bound", ComparisonType::GreaterThan, 10, 10, false},
        {"> above", ComparisonType::GreaterThan, 11, 10, true},
        {"< owned less", ComparisonType::LessThan, 3, 10, true},
        {"<= above", ComparisonType::LessThanOrEqualTo, 11, 10, false},
        {"== none owned", ComparisonType::EqualTo, 0, 0, true},
        {"!= equal", ComparisonType::NotEqualTo, 5, 5, false},
        {"out of range never holds", static_cast<ComparisonType>(6), 10, 10, false},
        {"negative out of range", static_cast<ComparisonType>(-1), 0, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRequirementContext context;
        // The count is stored under the same description pointer that the requirement is given
        // below.
        context.itemCounts[coins] = c.owned;
        ItemCountRequirement requirement;
        requirement.itemDescription = coins;
        requirement.comparison = c.comparison;
        requirement.count = c.count;
        EXPECT_EQ(requirement.IsSatisfied(context), c.want);
    }
}

}  // namespace
