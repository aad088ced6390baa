#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

namespace Halvorn {

// Starts and stops frame-stepped routines for services that are not scene
// objects themselves. The handle is opaque: only the manager that made it
// knows what it is.
class IRoutineManager {
  public:
    virtual ~IRoutineManager() = default;
    // Starts the routine; its first step runs before this returns.
    virtual std::shared_ptr<engine::Object> StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutine(const std::shared_ptr<engine::Object>& handle) = 0;
};

}  // namespace Halvorn
