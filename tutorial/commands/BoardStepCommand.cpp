/*
 * Gives tutorial step commands the board view and its slot views, looked up through the service
 * locator on each call.
 */
#include "tutorial/commands/BoardStepCommand.h"

#include <string>

#include "board/model/GridPosition.h"
#include "board/views/BoardDisplay.h"
#include "engine/log/Log.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"

BoardDisplay& BoardStepCommand::boardDisplay() const {
    if (!serviceLocator)
        throw Halvorn::InvalidOperationException("The step command was given no services.");
    return *serviceLocator->GetService<BoardDisplay>();
}

SlotDisplay* BoardStepCommand::SlotDisplayAt(const GridPosition& position) const {
    SlotDisplay* found = boardDisplay().GetSlotDisplay(position);
    // A missing slot is logged, not thrown, and null still goes back, so callers must check the
    // result.
    if (!found)
        engine::Log::Error("No slot view at (" + std::to_string(position.x) + ", " +
                           std::to_string(position.y) + ") for a tutorial step.");
    return found;
}
