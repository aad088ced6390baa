#pragma once

#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "foundation/time/IGameDateTime.h"
#include "foundation/time/IGameTimeService.h"

namespace Halvorn::Time {

// The game clock over a time service. The cache is refilled on the first read
// in a frame (or after the offset is set or Invalidate is called): UTC time
// plus the offset rounded to the nearest millisecond, and its local time.
class GameDateTime : public engine::Object, public IGameDateTime {
  public:
    explicit GameDateTime(std::shared_ptr<IGameTimeService> timeService);

    engine::DateTime Now() override;
    engine::DateTime NowUtc() override;
    void timeOffset(float seconds) override;
    float timeOffset() const { return timeOffset_; }
    void Invalidate() override { lastFrame_.reset(); }

  private:
    void RefreshIfInvalid();

    std::shared_ptr<IGameTimeService> timeService_;
    engine::DateTime now_;
    engine::DateTime nowUtc_;
    float timeOffset_ = 0;
    std::optional<int> lastFrame_;
};

}  // namespace Halvorn::Time
