#pragma once

// Registers the hint descriptions balance data names ("MergingOvenHintDescription") with their
// fields. Safe to call more than once.
void RegisterHintDataAssets();
