#pragma once

#include <memory>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "foundation/routines/IRoutineManager.h"

namespace Halvorn {

// The engine's routine handle, as the opaque handle of RuntimeRoutineManager.
class EngineRoutineHandle : public engine::Object {
  public:
    explicit EngineRoutineHandle(engine::RoutineHandle handle) : handle(std::move(handle)) {}
    engine::RoutineHandle handle;
};

// The routine manager of the app: a component on the launcher's persistent
// object, running routines with the engine's scheduler. Its routines live as
// long as its scene object.
class RuntimeRoutineManager : public engine::Component, public IRoutineManager {
  public:
    std::shared_ptr<engine::Object> StartRoutine(engine::Routine routine) override;
    // Throws InvalidCastException for a handle that is not an engine routine
    // handle; a null handle stops nothing. Handles of other managers' routines
    // stop nothing either.
    void StopRoutine(const std::shared_ptr<engine::Object>& handle) override;
};

}  // namespace Halvorn
