/*
 * Hides the engine's routine handle in a shared opaque object on start and takes it out again with
 * a checked cast on stop.
 */
#include "foundation/routines/RuntimeRoutineManager.h"

#include "foundation/util/Exceptions.h"

namespace Halvorn {

std::shared_ptr<engine::Object> RuntimeRoutineManager::StartRoutine(engine::Routine routine) {
    // The qualified call reaches the engine's method, which this override hides.
    return std::make_shared<EngineRoutineHandle>(engine::Component::StartRoutine(std::move(routine)));
}

void RuntimeRoutineManager::StopRoutine(const std::shared_ptr<engine::Object>& handle) {
    if (!handle) {
        // Null is handled before the cast, which would otherwise report it as
        // InvalidCastException.
        engine::Component::StopRoutine(engine::RoutineHandle());
        return;
    }
    const auto* engineHandle = dynamic_cast<const EngineRoutineHandle*>(handle.get());
    if (!engineHandle)
        throw InvalidCastException();
    engine::Component::StopRoutine(engineHandle->handle);
}

}  // namespace Halvorn
