/*
 * Thin entry points that hand the caller's validation service to the command table, hiding the
 * table from callers.
 */
#include "board/commands/BoardCommands.h"

#include "board/commands/BoardCommandTable.h"

void RegisterBoardCommands(IValidationService& validationService) {
    BoardCommandTable::RegisterAll(validationService);
}

void UnregisterBoardCommands(IValidationService& validationService) {
    BoardCommandTable::UnregisterAll(validationService);
}
