#pragma once

#include <filesystem>
#include <string>

#include "foundation/assets/ICatalogProxy.h"
#include "foundation/assets/content/ContentPackage.h"

namespace Halvorn::AssetManagement {

// The proxy over our content package (the process's one, or a given one).
class CatalogProxy : public ICatalogProxy {
  public:
    // The folder of the package's downloaded-catalog cache, inside the data folder.
    static constexpr const char* kCacheFolderName = "com.halvorn.content";

    explicit CatalogProxy(Content::ContentPackage& package = Content::ContentPackage::Instance())
        : package_(package) {}

    // The cache folder: the data folder followed by the cache folder name,
    // with a leading and a trailing "/".
    static std::string kCacheDataFolder();

    AsyncOperationHandle LoadSceneAsync(const std::string& key, engine::LoadSceneMode mode,
                                        bool activateOnLoad, int priority) override;
    AsyncOperationHandle LoadAssetAsync(const std::string& key, const AssetType& type) override {
        return package_.LoadAssetAsync(key, type);
    }
    AsyncOperationHandle InstantiateAsync(const std::string& key, engine::Transform* parent,
                                          bool instantiateInWorldSpace, bool trackHandle) override;
    AsyncOperationHandle InitializeAsync() override { return package_.InitializeAsync(); }
    void Release(const AsyncOperationHandle& handle) override { package_.Release(handle); }
    AsyncOperationHandle GetDownloadSizeAsync(const std::string& key) override {
        return package_.GetDownloadSizeAsync(key);
    }
    AsyncOperationHandle DownloadDependenciesAsync(const std::string& key, bool autoReleaseHandle) override;
    AsyncOperationHandle CheckForCatalogUpdates(bool autoReleaseHandle) override;
    AsyncOperationHandle UpdateCatalogs(const std::vector<std::string>& catalogIds,
                                        bool autoReleaseHandle) override;
    AsyncOperationHandle InitializeAsync(const std::string& current, const std::string& pending) override;
    // Deletes the cache folder when it exists: only a folder strictly inside
    // the data folder, following no symbolic links. A failed delete throws.
    void ClearCatalogs() override;

    Content::ContentPackage& package() const { return package_; }

  private:
    Content::ContentPackage& package_;
};

}  // namespace Halvorn::AssetManagement
