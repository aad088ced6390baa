#pragma once

#include <cstdint>

namespace engine {

// The device's time zone, read through the C library (the TZ variable or
// /etc/localtime). Offsets are in ticks, positive east of Greenwich.
class LocalTimeZone {
  public:
    // Local minus universal time at the universal instant `utcTicks`.
    static int64_t OffsetForUtcTicks(int64_t utcTicks);
    // The offset in force at the local wall-clock time `localTicks`. In the hour
    // a clock change skips or repeats, the C library's choice stands.
    static int64_t OffsetForLocalTicks(int64_t localTicks);
    // Re-reads TZ (after a test changes it).
    static void Reload();
};

}  // namespace engine
