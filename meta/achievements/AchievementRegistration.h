#pragma once

// Registers the achievement item's description, its save records and the achievement
// description's balance-data fields with reflection. Harmless to call more than once.
void RegisterAchievementTypes();
