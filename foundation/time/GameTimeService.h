#pragma once

#include "engine/core/Object.h"
#include "foundation/time/IGameTimeService.h"

namespace Halvorn::Time {

// The system clock's current UTC time and the engine's frame count since start-up.
class GameTimeService : public engine::Object, public IGameTimeService {
  public:
    engine::DateTime UtcNow() const override;
    int FrameCount() const override;
};

}  // namespace Halvorn::Time
