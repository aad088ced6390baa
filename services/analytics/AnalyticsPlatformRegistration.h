#pragma once

// Registers the collection platform as the factory of the shell's analytics
// platforms. The app calls it once before start-up; harmless to call again.
void RegisterCollectionAnalyticsPlatform();
