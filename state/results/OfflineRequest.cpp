/*
 * Delays a callback by running it from a routine, and withdraws it by stopping that routine
 * through the kept manager and handle.
 */
#include "state/results/OfflineRequest.h"

#include "foundation/routines/IRoutineManager.h"
#include "foundation/routines/RoutineUtils.h"

OfflineRequest::OfflineRequest(Halvorn::IRoutineManager* routineManager, float minDuration, float maxDuration,
                               std::function<void()> callback)
    : routineManager(routineManager) {
    // Without a manager the callback never runs and `routine` stays null, which the checks in
    // Cancel and RemoveCallback allow for.
    if (routineManager)
        routine = routineManager->StartRoutine(
            RoutineUtils::WaitForRandomDurationAndCallback(minDuration, maxDuration, std::move(callback)));
}

bool OfflineRequest::Cancel() {
    if (routineManager && routine)
        routineManager->StopRoutine(routine);
    return true;
}

void OfflineRequest::RemoveCallback() {
    if (routineManager && routine)
        routineManager->StopRoutine(routine);
}
