#include "foundation/time/GameDateTime.h"

#include <cmath>

#include "foundation/util/Exceptions.h"

namespace Halvorn::Time {

GameDateTime::GameDateTime(std::shared_ptr<IGameTimeService> timeService)
    : timeService_(std::move(timeService)) {
    if (!timeService_)
        throw Halvorn::ArgumentNullException("timeService");
}

void GameDateTime::RefreshIfInvalid() {
    const int frame = timeService_->FrameCount();
    if (lastFrame_ && *lastFrame_ >= frame)
        return;
    lastFrame_ = frame;
    engine::DateTime utc = timeService_->UtcNow();
    if (timeOffset_ != 0) {
        // Seconds widened to a 64-bit float, added as the nearest whole millisecond.
        // An offset that would leave the calendar (a damaged save) pins the clock to its end
        // instead of failing every read.
        const double ticks = static_cast<double>(utc.Ticks()) +
                             std::round(static_cast<double>(timeOffset_) * 1000.0) * 10000.0;
        if (!(ticks > static_cast<double>(engine::DateTime::MinTicks))) {
            utc = engine::DateTime::MinValue();
        } else if (!(ticks < static_cast<double>(engine::DateTime::MaxTicks))) {
            utc = engine::DateTime::MaxValue();
        } else {
            const auto milliseconds =
                static_cast<std::int64_t>(std::round(static_cast<double>(timeOffset_) * 1000.0));
            utc = utc.AddTicks(milliseconds * 10000);
        }
    }
    nowUtc_ = engine::DateTime::SpecifyKind(utc, engine::DateTimeKind::Utc);
    now_ = nowUtc_.ToLocalTime();
}

engine::DateTime GameDateTime::NowUtc() {
    RefreshIfInvalid();
    return nowUtc_;
}

engine::DateTime GameDateTime::Now() {
    RefreshIfInvalid();
    return now_;
}

void GameDateTime::timeOffset(float seconds) {
    timeOffset_ = seconds;
    lastFrame_.reset();
}

}  // namespace Halvorn::Time
