#pragma once

// The button for rewarded items waiting on the board, beside the Storage Chest over the board's
// right corner. Added to every board game view by BoardTemplates::Register.
namespace MergeableRewardsPart {
void Add();
}  // namespace MergeableRewardsPart
