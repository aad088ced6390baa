#pragma once

// Registers the tutorial overlays and prompts that script templates may name, with the overlay
// and swipe bases they take their fields from. Safe to call more than once.
void RegisterTutorialOverlayComponents();
