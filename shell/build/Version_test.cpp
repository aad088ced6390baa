/*
 * Covers parsing of version text, the ordering with its six operators, and the difference between
 * == and Equals.
 */
#include "shell/build/Version.h"

#include <gtest/gtest.h>

#include "foundation/util/Exceptions.h"

namespace {

TEST(VersionTest, PartsAreNumbersAndEmptyPartsAreDropped) {
    // The empty part between the two dots leaves no gap, so 3 moves up to become the patch number.
    const Version v("1.2..3");
    EXPECT_EQ(v.components, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(v.major(), 1);
    EXPECT_EQ(v.minor(), 2);
    EXPECT_EQ(v.patch(), 3);
    EXPECT_EQ(Version("7").minor(), 0);
    EXPECT_THROW(Version("1.x"), Halvorn::FormatException);
}

TEST(VersionTest, ComparesTheSharedPartsAsNumbers) {
    // As numbers 1.10 is above 1.9 and 2 is below 10, the reverse of comparing the texts. 1.2
    // against 1.2.3 gives 0 because the third part has no counterpart.
    struct {
        const char* x;
        const char* y;
        int want;
    } cases[] = {
        {"1.10", "1.9", 1}, {"1.2", "1.2.3", 0}, {"1.4.0", "1.4.1", -1}, {"2", "10", -1}, {"3.0", "3.0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " vs " + c.y);
        const Version x(c.x);
        const Version y(c.y);
        EXPECT_EQ(Version::Compare(x, y), c.want);
        EXPECT_EQ(x > y, c.want == 1);
        EXPECT_EQ(x < y, c.want == -1);
        EXPECT_EQ(x >= y, c.want >= 0);
        EXPECT_EQ(x <= y, c.want <= 0);
        EXPECT_EQ(x == y, c.want == 0);
        EXPECT_EQ(x != y, c.want != 0);
    }
}

TEST(VersionTest, EqualsIsIdentity) {
    const Version a("1.2");
    const Version b("1.2.3");
    // Equal by the shared parts 1 and 2, yet Equals is false because these are two objects.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.Equals(b));
    EXPECT_TRUE(a.Equals(a));
}

}  // namespace
