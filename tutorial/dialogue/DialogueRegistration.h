#pragma once

// Registers the dialogue classes the content names: sequences with their steps and step data,
// speakers with their poses, and the content check's rule for sequences. Harmless to call again.
void RegisterDialogueDataAssets();
