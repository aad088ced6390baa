#pragma once

// Registers the tutorial descriptions, the tutorial state item with its save record and the
// script runtime with reflection, and the content rules of tutorials. Harmless to call more
// than once.
void RegisterTutorialTypes();
