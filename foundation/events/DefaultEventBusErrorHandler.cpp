/*
 * Passes a failed bus handler's captured exception to the exception log.
 */
#include "foundation/debug/DebugUtils.h"
#include "foundation/events/IEventBusErrorHandler.h"

void DefaultEventBusErrorHandler::OnError(const ErrorEventArgsBase& eventArgs) {
    DebugUtils::LogException(eventArgs.exception);
}
