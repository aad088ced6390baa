#pragma once

// What the tutorial scripts of the bundle need beyond the tutorial subsystem's own classes: the
// localized label their overlays carry, and the content check that every scripted tutorial names
// a template of the catalog. Safe to call more than once.
void RegisterTutorialContent();
