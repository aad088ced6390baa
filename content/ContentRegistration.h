#pragma once

// The game's one registration entry point: every class a save, an answer or
// the content may name (save records, answer records, description and other
// data-asset classes, components template files may name), from every library linked into the program. A
// composition that calls it cannot read a good save as damaged for want of a
// registration. Later libraries add their registration call to
// ContentRegistration.cpp. Safe to call more than once.
void RegisterGameClasses();
