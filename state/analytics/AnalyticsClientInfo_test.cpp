// Device facts of analytics events: device kind, operating system and its
// version, the time-zone offset, and the A/B bucket.
#include "state/analytics/AnalyticsClientInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/DataFolder.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/LocalTimeZone.h"
#include "engine/time/TimeSpan.h"
#include "foundation/data/testing/TaskTesting.h"
#include "foundation/prefs/Prefs.h"
#include "state/analytics/TestBucket.h"

namespace {

using engine::DeviceType;
using engine::RuntimePlatform;

// Feeds the rule function made-up devices, so one machine can cover all platforms. The iPhone row
// measures 30 x 30 inches and the iPad row 0.25 x 0.25, which shows that the model name beats the
// size.
TEST(AnalyticsClientInfoTest, DeviceTypeTable) {
    struct {
        RuntimePlatform platform;
        DeviceType type;
        const char* model;
        int width, height;
        float dpi;
        const char* want;
    } cases[] = {
        {RuntimePlatform::TvOS, DeviceType::Handheld, "AppleTV", 1920, 1080, 100, "TV"},
        {RuntimePlatform::IPhone, DeviceType::Handheld, "iPhone14,2", 3000, 3000, 100, "MOBILE_PHONE"},
        {RuntimePlatform::IPhone, DeviceType::Handheld, "iPad13,1", 100, 100, 400, "TABLET"},
        // 2160 x 2880 at 600 dpi: 3.6^2 + 4.8^2 = 36, a 6-inch diagonal, exactly a tablet.
        {RuntimePlatform::Android, DeviceType::Handheld, "Pixel", 2160, 2880, 600, "TABLET"},
        {RuntimePlatform::Android, DeviceType::Handheld, "Pixel", 1080, 1920, 480, "MOBILE_PHONE"},
        {RuntimePlatform::Android, DeviceType::Console, "Box", 1920, 1080, 100, "CONSOLE"},
        {RuntimePlatform::Linux, DeviceType::Desktop, "PC", 720, 1280, 96, "PC"},
        {RuntimePlatform::Linux, DeviceType::Unknown, "PC", 720, 1280, 96, "UNKNOWN"},
    };
    for (const auto& c : cases) {
        // Adds the wanted value to a failure message, since the rows share the same assertion
        // line.
        SCOPED_TRACE(c.want);
        EXPECT_EQ(AnalyticsClientInfo::DeviceTypeFor(c.platform, c.type, c.model, c.width, c.height, c.dpi),
                  c.want);
    }
    // Reads the real device through the cache, so it holds only where the test machine reports
    // itself as a desktop.
    EXPECT_EQ(AnalyticsClientInfo::deviceType(), "PC");
}

// Each description is checked for both name and version. The Windows row holds two runs of digits,
// "11" and "10.0.22631", and the first must win; the Debian row ends its version at the hyphen,
// giving "6.1.0".
TEST(AnalyticsClientInfoTest, OperatingSystemTable) {
    struct {
        RuntimePlatform platform;
        const char* description;
        const char* model;
        const char* want;
        std::optional<std::string> version;
    } cases[] = {
        {RuntimePlatform::TvOS, "tvOS 17.1", "AppleTV", "TVOS", "17.1"},
        {RuntimePlatform::Linux, "Windows 11  (10.0.22631) 64bit", "PC", "WINDOWS", "11"},
        {RuntimePlatform::Linux, "Mac OS X 14.1.1", "MacBook", "OSX", "14.1.1"},
        {RuntimePlatform::IPhone, "iOS 17.2", "iPhone14,2", "IOS", "17.2"},
        {RuntimePlatform::IPhone, "iPadOS 17.2", "iPad13,1", "IOS", "17.2"},
        {RuntimePlatform::Linux, "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm) 64bit", "PC", "LINUX",
         "6.1.0"},
        {RuntimePlatform::Android, "Android OS 13 / API-33 (TQ3A.230901.001)", "Pixel 7", "ANDROID", "13"},
        {RuntimePlatform::Android, "Android OS 9 / API-28", "Amazon KFMAWI", "FIREOS", "9"},
        {RuntimePlatform::Linux, "BlackBerry 10", "Q10", "BLACKBERRY", "10"},
        {RuntimePlatform::Linux, "Haiku", "PC", "UNKNOWN", std::nullopt},
        {RuntimePlatform::Linux, "Plan|9", "PC", "UNKNOWN", "|9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(AnalyticsClientInfo::OperatingSystemFor(c.platform, c.description, c.model), c.want);
        EXPECT_EQ(AnalyticsClientInfo::OperatingSystemVersionOf(c.description), c.version);
    }
    // Ties the test to a Linux machine; the table above does not depend on the host.
    EXPECT_EQ(AnalyticsClientInfo::operatingSystem(), "LINUX");
    EXPECT_EQ(AnalyticsClientInfo::manufacturer(), std::nullopt);
}

TEST(AnalyticsClientInfoTest, TimezoneOffsetKeepsWholeHoursOnly) {
    const std::int64_t minute = engine::TimeSpan::TicksPerMinute;
    // POSIX zone texts count hours west of UTC, so their sign is the reverse of the offset:
    // "IST-5:30" lies 330 minutes east. Angle brackets allow digits and signs in a zone's name.
    struct {
        const char* tz;
        std::int64_t offset;
        const char* want;
    } cases[] = {
        {"IST-5:30", 330 * minute, "+05"},     {"<-0330>3:30", -210 * minute, "-03"},
        {"<-0030>0:30", -30 * minute, "+00"},  {"UTC0", 0, "+00"},
        {"<+14>-14", 14 * 60 * minute, "+14"},
    };
    const char* saved = std::getenv("TZ");
    // Copied at once, because changing the variable may invalidate the pointer from getenv.
    // Afterwards the pointer serves only to tell whether TZ was set.
    const std::string before = saved ? saved : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tz);
        // Checks the formatting alone first, so a failure shows whether the rule or the zone
        // lookup is at fault.
        EXPECT_EQ(AnalyticsClientInfo::FormatTimezoneOffset(c.offset), c.want);
        ::setenv("TZ", c.tz, 1);
        // Makes the zone code take up the changed TZ before the offset is read.
        engine::LocalTimeZone::Reload();
        // Uses the uncached reader; timezoneOffset would repeat the first row's answer for every
        // zone.
        EXPECT_EQ(AnalyticsClientInfo::ReadTimezoneOffset(), c.want);
    }
    // An unset TZ and an empty one are different settings, so a variable that was absent is
    // removed again.
    if (saved)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
    // Later tests in this process would otherwise still see the last row's zone.
    engine::LocalTimeZone::Reload();
}

TEST(AnalyticsClientInfoTest, FactsOfThisMachine) {
    // The amount of memory differs between machines, so only zero is ruled out.
    EXPECT_NE(AnalyticsClientInfo::deviceRam(), "0");
    EXPECT_EQ(AnalyticsClientInfo::deviceResolution(), "720 x 1280 @ 60Hz");
    EXPECT_FALSE(AnalyticsClientInfo::clientVersion().empty());
}

TEST(TestBucketTest, TheBucketIsDrawnOnceAndKept) {
    DataTesting::TemporaryFolder folder;
    // Points the preferences at a temporary folder, so the test neither reads nor changes the
    // user's own bucket. The reload after it drops values already in memory.
    engine::DataFolder::SetPath(folder.Path());
    engine::PlayerPrefs::Reload();
    const int bucket = TestBucket().GetBucketNumber();
    EXPECT_GE(bucket, 0);
    EXPECT_LT(bucket, 1000);
    // The default of -1 lies outside 0 to 999, so a bucket that was never stored cannot pass.
    EXPECT_EQ(Prefs::GetInt(PrefName::TestBucket, -1), bucket);
    // Each round makes a new TestBucket, so the number cannot come from a member of an earlier
    // object.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TestBucket().GetBucketNumber(), bucket);
    // Changes the stored number behind the class's back: reading 417 shows that the preference
    // decides, not a remembered draw.
    Prefs::SetInt(PrefName::TestBucket, 417);
    EXPECT_EQ(TestBucket().GetBucketNumber(), 417);
    // Resets the path and reloads while the temporary folder object is still alive; it is
    // destroyed only at the end of the scope.
    engine::DataFolder::SetPath({});
    engine::PlayerPrefs::Reload();
}

}  // namespace
