#pragma once

// Registers the player-level item's description and its save record with reflection. Harmless
// to call more than once.
void RegisterPlayerLevelTypes();
