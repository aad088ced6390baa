#pragma once

#include <memory>

#include "foundation/assets/IAssetManager.h"
#include "foundation/i18n/ILocalizationAssetLoader.h"

namespace Halvorn::I18n::Loaders {

// Loads language tables with the asset manager's blocking load; its
// not-found and load-failed errors pass to the caller unchanged.
class AssetManagerLocalizationAssetLoader : public ILocalizationAssetLoader {
  public:
    explicit AssetManagerLocalizationAssetLoader(std::shared_ptr<AssetManagement::IAssetManager> assetManager)
        : assetManager_(std::move(assetManager)) {}

  protected:
    engine::Object* LoadAssetObject(const std::string& path,
                                    const AssetManagement::AssetType& type) override {
        return assetManager_->LoadAssetObject(path, type);
    }

  private:
    std::shared_ptr<AssetManagement::IAssetManager> assetManager_;
};

}  // namespace Halvorn::I18n::Loaders
