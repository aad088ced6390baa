/*
 * Drives a GameDateTime through a fake service whose time and frame number the tests change
 * directly, and checks when a read samples the service and when it repeats the cached instant.
 * Each fixture test gets a fresh service and clock, so its first read samples. The clock shares
 * the service with the test, so a change to the fake shows at the next refill. The tests outside
 * the fixture cover time conversions and the loading of NullableDateTime.
 */
#include "foundation/time/GameDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/time/LocalTimeZone.h"
#include "foundation/time/NullableDateTime.h"
#include "foundation/time/TimeUtils.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Time {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// A time service whose clock and frame count the test moves by hand.
class FakeTimeService : public IGameTimeService {
  public:
    DateTime utcNow{2025, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc};
    int frame = 1;
    DateTime UtcNow() const override { return utcNow; }
    int FrameCount() const override { return frame; }
};

class GameDateTimeTest : public ::testing::Test {
  protected:
    // Declared before the clock because members are initialised in order and the clock's
    // constructor takes this pointer.
    std::shared_ptr<FakeTimeService> service = std::make_shared<FakeTimeService>();
    GameDateTime clock{service};
};

TEST_F(GameDateTimeTest, ReadsInOneFrameAgree) {
    const DateTime first = clock.NowUtc();
    service->utcNow = service->utcNow.AddSeconds(5);
    EXPECT_EQ(clock.NowUtc(), first);  // same frame: the cached instant
    ++service->frame;
    EXPECT_EQ(clock.NowUtc(), service->utcNow);  // later frame: sampled again
    EXPECT_EQ(clock.NowUtc().Kind(), DateTimeKind::Utc);
}

TEST_F(GameDateTimeTest, InvalidateAndOffsetTakeEffectWithinTheFrame) {
    // Fills the cache; without this read the later one would sample anyway and prove nothing about
    // Invalidate.
    clock.NowUtc();
    service->utcNow = service->utcNow.AddSeconds(1);
    clock.Invalidate();
    EXPECT_EQ(clock.NowUtc(), service->utcNow);

    clock.timeOffset(3600);
    EXPECT_EQ(clock.NowUtc(), service->utcNow.AddHours(1));
    EXPECT_EQ(clock.timeOffset(), 3600.0f);
}

// One tick is 100 ns, so a millisecond is 10000 ticks: 0.0004 s is 0.4 ms and rounds to 0, while
// 0.0006 s rounds to 1 ms. Setting the offset drops the cache, so the cases need no new frame.
TEST_F(GameDateTimeTest, OffsetsAreRoundedToWholeMilliseconds) {
    const struct {
        float offset;
        std::int64_t wantTicks;
    } cases[] = {
        {0.0004f, 0}, {0.0006f, 10000}, {-0.0006f, -10000}, {1.5f, 15000000}, {-86400.25f, -864002500000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        clock.timeOffset(c.offset);
        EXPECT_EQ(clock.NowUtc().Ticks() - service->utcNow.Ticks(), c.wantTicks);
    }
}

TEST_F(GameDateTimeTest, AnOffsetBeyondTheCalendarPinsTheClockInsteadOfFailing) {
    clock.timeOffset(3e38f);
    EXPECT_EQ(clock.NowUtc(), DateTime::MaxValue());
    clock.timeOffset(-3e38f);
    EXPECT_EQ(clock.NowUtc(), DateTime::MinValue());
}

// Sets the process's time zone for one test and restores it after.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", tz, 1);
        engine::LocalTimeZone::Reload();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        engine::LocalTimeZone::Reload();
    }

  private:
    // Empty when TZ was not set, so that the destructor removes the variable instead of leaving an
    // empty one.
    std::optional<std::string> old_;
};

TEST_F(GameDateTimeTest, NowIsTheSameInstantInLocalTime) {
    // POSIX zone strings count hours west of Greenwich as positive, hence the minus sign. The zone
    // is set before the first read because the refill caches the local time too.
    ScopedTimeZone zone("XYZ-2");  // two hours east of Greenwich
    clock.timeOffset(90);
    const DateTime local = clock.Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), clock.NowUtc());
    EXPECT_EQ(local.Ticks() - clock.NowUtc().Ticks(), engine::TimeSpan::TicksPerHour * 2);
}

TEST(TimeUtils, MillisecondsSinceEpochCutTowardZero) {
    EXPECT_EQ(TimeUtils::EPOCH.Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(TimeUtils::EPOCH.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeUtils::GetMillisecondsSinceEpoch(DateTime(1970, 1, 1, 0, 0, 0, 999)), 999);
    // 5000 ticks before the epoch is -0.5 ms, which cuts to 0 where rounding down would give -1;
    // 15000 ticks before is -1.5 ms and gives -1.
    EXPECT_EQ(TimeUtils::GetMillisecondsSinceEpoch(DateTime(DateTime::UnixEpochTicks - 5000)), 0);
    EXPECT_EQ(TimeUtils::GetMillisecondsSinceEpoch(DateTime(DateTime::UnixEpochTicks - 15000)), -1);
    EXPECT_EQ(TimeUtils::ConvertDateTimeToIso8601String(DateTime(2024, 2, 9, 7, 5, 3, 999)),
              "2024-02-09T07:05:03");
}

TEST(NullableDateTime, DateComesFromTicksOnlyAfterLoading) {
    NullableDateTime none(-1);
    none.OnAfterDeserialize();
    EXPECT_FALSE(none.HasValue());
    EXPECT_EQ(none.ToString(), "");
    EXPECT_TRUE(none.EqualsNull());
    EXPECT_TRUE(none.Equals(std::int64_t{-1}));
    EXPECT_TRUE(none.Equals(std::int64_t{-42}));
    EXPECT_THROW(none.Value(), Halvorn::InvalidOperationException);

    const DateTime date(2023, 12, 24, 18, 30, 0);
    NullableDateTime made(date.Ticks());
    EXPECT_FALSE(made.HasValue());  // made in code: no date whatever its ticks
    made.OnAfterDeserialize();
    ASSERT_TRUE(made.HasValue());
    EXPECT_EQ(made.Value(), date);
    EXPECT_EQ(made.Value().Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(made.ToString(), "2023-12-24T18:30:00");
    EXPECT_TRUE(made.Equals(date));
    EXPECT_TRUE(made.Equals(date.Ticks()));
    EXPECT_FALSE(made.EqualsNull());
    // The right-hand value was never loaded and has no date; equality looks at the ticks alone.
    EXPECT_TRUE(made == NullableDateTime(date.Ticks()));

    NullableDateTime damaged(-7);
    damaged.OnAfterDeserialize();
    EXPECT_FALSE(damaged.HasValue());
}

}  // namespace
}  // namespace Halvorn::Time
