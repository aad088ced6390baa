#pragma once

// Registers the reward descriptions, chests and reward buckets as balance data, and the content
// rule that refuses rewards nothing can be picked from. Harmless to call more than once.
void RegisterRewardDataAssets();
