#pragma once

// Registers the timed-event descriptions and save records with reflection, and the content rule
// that refuses an event without milestones. Harmless to call more than once.
void RegisterTimedEventTypes();
