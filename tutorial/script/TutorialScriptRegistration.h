#pragma once

// Registers the script runtime's components and enumerations with reflection, so script
// templates can name them. Harmless to call more than once.
void RegisterTutorialScriptTypes();
