#pragma once

namespace Halvorn::AssetManagement {

// Registers the data-asset classes of the foundation libraries (the
// description linker, language tables, the balance version) with their
// readers. Safe to call more than once.
void RegisterFoundationDataAssets();

}  // namespace Halvorn::AssetManagement
