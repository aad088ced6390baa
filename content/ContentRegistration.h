#pragma once

// Registers every data-asset class the game's content may name, from every
// library linked into the program. Later libraries add their registration
// call to ContentRegistration.cpp.
void RegisterContentClasses();
