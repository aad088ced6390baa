#pragma once

#include "foundation/assets/DataAssetRegistry.h"

namespace Halvorn::AssetManagement::Content {

// A data-asset reader through the game's JSON object mapper: every key of the
// asset's object that names a reflected field of its class is read into it
// (unknown keys, "_t" among them, are passed over). The class must be
// registered with the engine's reflection.
DataAssetClass::Reader MappedDataAssetReader();

}  // namespace Halvorn::AssetManagement::Content
