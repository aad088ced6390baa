#pragma once

// Registers everything of the rules that content and saves may name: the cost
// kinds, the skip price and the scaled-cost item, the requirement kinds, the
// analytics descriptions, and the save records of timers and scaled costs.
// Harmless to call again.
void RegisterRulesDataAssets();
