#pragma once

// Registers the board's component descriptions and the merge family description for the
// content to name (called by the item model's registration).
void RegisterBoardApiDataAssets();
