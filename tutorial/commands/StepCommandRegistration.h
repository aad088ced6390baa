#pragma once

// Registers the step commands that script templates may name ("SetVisibleUITagStepCommand,
// GameLogic") with their fields. Safe to call more than once.
void RegisterStepCommandTypes();
