#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "state/results/IRequest.h"

namespace Halvorn {
class IRoutineManager;
}

// The offline services' withdrawable answer: a routine that waits a random time between the two
// durations and then calls back. Withdrawing stops the routine, so the callback never runs.
class OfflineRequest : public IRequest {
  public:
    OfflineRequest(Halvorn::IRoutineManager* routineManager, float minDuration, float maxDuration,
                   std::function<void()> callback);

    Halvorn::IRoutineManager* routineManager = nullptr;
    std::shared_ptr<engine::Object> routine;

    // Stops the routine; true even when the answer already came.
    bool Cancel() override;
    void RemoveCallback() override;
};
