#pragma once

#include <memory>

#include "foundation/descriptions/IDescriptionLoader.h"

namespace Halvorn::AssetManagement {
class IAssetManager;
}

namespace Halvorn::Descriptions {

// Loads description assets through the asset manager's blocking load. A
// missing or unloadable asset reads as null; other failures pass on.
class AssetManagerDescriptionLoader : public IDescriptionLoader {
  public:
    explicit AssetManagerDescriptionLoader(std::shared_ptr<AssetManagement::IAssetManager> assetManager);

    // Throws ArgumentException "value of 'path' cannot be empty." for "".
    const Description* LoadDescriptionAsset(const std::string& path) override;

  private:
    std::shared_ptr<AssetManagement::IAssetManager> assetManager;
};

}  // namespace Halvorn::Descriptions
