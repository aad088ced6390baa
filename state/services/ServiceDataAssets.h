#pragma once

// Registers the balance-data classes of the offline services (RandomNamesDescription) with the
// content loader. Harmless to call more than once.
void RegisterServiceDataAssets();
