/*
 * Answers each clock read from an atomic override slot when that slot holds a value, and otherwise
 * from the standard library clock. The two slots are independent, so pinning one clock leaves the
 * other running. Both clocks count in 100-nanosecond ticks, hence the division of nanoseconds by
 * 100.
 */
#include "engine/time/SystemClock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace engine {
namespace {

// Marks an empty slot. Zero could not serve, because a monotonic override of 0 is a valid pinned
// time.
constexpr int64_t kNone = std::numeric_limits<int64_t>::min();

std::atomic<int64_t> g_utcOverride{kNone};
std::atomic<int64_t> g_monotonicOverride{kNone};

void AdvanceIfSet(std::atomic<int64_t>& slot, int64_t ticks) {
    int64_t current = slot.load();
    // A failed exchange reloads current, so a concurrent change is added to rather than
    // overwritten, and a slot cleared in the meantime ends the loop.
    while (current != kNone && !slot.compare_exchange_weak(current, current + ticks)) {
    }
}

}  // namespace

DateTime SystemClock::UtcNow() {
    const int64_t pinned = g_utcOverride.load();
    if (pinned != kNone)
        return DateTime(pinned, DateTimeKind::Utc);
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

void SystemClock::SetOverride(DateTime utcNow) {
    g_utcOverride.store(utcNow.Ticks());
}

void SystemClock::Advance(TimeSpan span) {
    AdvanceIfSet(g_utcOverride, span.Ticks());
}

void SystemClock::ClearOverride() {
    g_utcOverride.store(kNone);
}

bool SystemClock::HasOverride() {
    return g_utcOverride.load() != kNone;
}

int64_t SystemClock::MonotonicTicks() {
    const int64_t pinned = g_monotonicOverride.load();
    if (pinned != kNone)
        return pinned;
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void SystemClock::SetMonotonicOverride(int64_t ticks) {
    g_monotonicOverride.store(ticks);
}

void SystemClock::AdvanceMonotonic(TimeSpan span) {
    AdvanceIfSet(g_monotonicOverride, span.Ticks());
}

void SystemClock::ClearMonotonicOverride() {
    g_monotonicOverride.store(kNone);
}

}  // namespace engine
