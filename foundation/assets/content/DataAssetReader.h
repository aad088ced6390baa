#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/assets/AssetType.h"
#include "foundation/assets/DataAsset.h"

namespace Halvorn::AssetManagement::Content {

// Reads a data asset from the JSON text of its file:
//   {"_t": "<registered class name>", <field>: <value>, ...}
// The class is looked up in the data-asset registry only, and must be the
// requested type (or derive from it) before anything is created. The asset
// is named, read, then told OnAfterDeserialize and OnEnable.
class DataAssetReader {
  public:
    struct Result {
        std::unique_ptr<DataAsset> asset;
        // Why nothing was read: malformed text, an unknown class, a class of
        // another type, a field that does not read.
        std::string error;
    };

    static Result Read(std::string_view text, const std::string& assetName, const AssetType& requested);

    // The asset name of a key: its last segment without the extension.
    static std::string AssetNameOf(const std::string& key);
};

}  // namespace Halvorn::AssetManagement::Content
