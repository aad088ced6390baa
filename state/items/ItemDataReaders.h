#pragma once

#include "foundation/assets/DataAssetFields.h"

// The item model reads the fields of its balance-data objects with the shared
// data-asset field readers.
namespace ItemDataReaders {

using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

using Halvorn::AssetManagement::DataAssetFields::Fail;
using Halvorn::AssetManagement::DataAssetFields::ReadBool;
using Halvorn::AssetManagement::DataAssetFields::ReadFloat;
using Halvorn::AssetManagement::DataAssetFields::ReadInt;
using Halvorn::AssetManagement::DataAssetFields::ReadInts;
using Halvorn::AssetManagement::DataAssetFields::ReadObjects;
using Halvorn::AssetManagement::DataAssetFields::ReadString;

}  // namespace ItemDataReaders
