#pragma once

class IValidationService;

// Registers every command of the board's command table once, in table order (the board loader
// does it before a board is shown); the unregistration drops them in the same order.
void RegisterBoardCommands(IValidationService& validationService);
void UnregisterBoardCommands(IValidationService& validationService);
