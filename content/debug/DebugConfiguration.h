#pragma once

// The developer's debug configuration (`ostrel --debug-menu`, or "debug_menu = 1" in the data
// folder's settings file): at every start, once the main controller has built its services, an
// OfflineDebugService is registered with the game's entries, and the debug badge is put on the
// main-menu scene. Without it nothing of the debug menu exists. Safe to call more than once.
void InstallDebugConfiguration();
