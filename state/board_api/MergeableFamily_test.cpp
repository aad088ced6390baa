/*
 * Checks that a level is found by position for siblings held by pointer or by id, and is 0 for
 * strangers and null.
 */
#include <gtest/gtest.h>

#include "state/board_api/BoardComponentDescriptions.h"

namespace {

TEST(MergeableFamily, AMembersLevelIsItsOneBasedPositionInTheFamily) {
    ItemDescription first, second, third, stranger;
    first.id = 501;
    second.id = 502;
    third.id = 503;
    stranger.id = 999;
    MergeableFamilyItemDescription family;
    // The third sibling is only an id, so matching it to third depends on comparing ids.
    family.siblingItems = {&first, &second, DescriptionRef<ItemDescription>::ById(503)};
    struct {
        const ItemDescription* member;
        int level;
    } cases[] = {{&first, 1}, {&second, 2}, {&third, 3}, {&stranger, 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(family.GetMergeableItemLevel(c.member), c.level);
    }
}

}  // namespace
