#pragma once

class IValidationService;

// Registers every board command once (the board loader calls it before a board is shown).
void RegisterBoardCommands(IValidationService& validationService);
