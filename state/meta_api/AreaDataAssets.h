#pragma once

// Registers the meta game's balance data (town, area groups, areas, sites, tasks, site looks and
// decorations) for the content to name. Harmless to call more than once.
void RegisterAreaDataAssets();
