#pragma once

// Registers the web-request classes with the reflection: the settings
// description, the stored pending-request records, and the request classes
// that stored requests may name (the closed registry they are read back
// through). Harmless to call more than once.
void RegisterWebRequestClasses();
