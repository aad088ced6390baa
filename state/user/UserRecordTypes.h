#pragma once

// Registers the save root (LocalUserNode) and the item records below it with reflection.
// Harmless to call more than once.
void RegisterUserRecordTypes();
