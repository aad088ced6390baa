/*
 * Declares the steps that size and download the bundles of a tag, and one that sets the blocking
 * switch alone. The two sizes come from different sources, the asset delivery and the catalog. In
 * the default pipeline both are ready before the download step starts, and their sum goes out with
 * its download event. Handles obtained from the catalog are given back to it by Dispose.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/assets/ICatalogProxy.h"
#include "foundation/bundles/IAssetDeliveryProxy.h"
#include "foundation/bundles/operations/AsyncOperationBase.h"

namespace Halvorn::AssetManagement::Operations {

// Bytes of asset packs still to download for a tag.
class GetAssetPackSizeOperation : public AsyncOperationBase, public IAsyncOperationOf<std::int64_t> {
  public:
    GetAssetPackSizeOperation(std::shared_ptr<IAssetDeliveryProxy> assetDelivery,
                              std::string defaultBundlesTag)
        : assetDelivery(std::move(assetDelivery)), defaultBundlesTag(std::move(defaultBundlesTag)) {}
    bool MoveNext() override;
    // Answers 0 until the first advance has created the operation.
    std::int64_t result() const override { return sizeHandle ? sizeHandle->Result() : 0; }

    const std::shared_ptr<IAssetDeliveryProxy> assetDelivery;
    const std::string defaultBundlesTag;
    // Null until the first advance; the null test in MoveNext is what keeps the query from being
    // sent twice.
    std::shared_ptr<AssetDelivery::Operations::DownloadSizeAsyncOperation> sizeHandle;
};

// Bytes of bundles still to download for a tag.
class GetDownloadSizeOperation : public AsyncOperationBase, public IAsyncOperationOf<std::int64_t> {
  public:
    GetDownloadSizeOperation(std::shared_ptr<ICatalogProxy> catalog, std::string defaultBundlesTag)
        : catalog(std::move(catalog)), defaultBundlesTag(std::move(defaultBundlesTag)) {}
    bool MoveNext() override;
    // Has no fallback value: read it after the step has completed and before Dispose empties the
    // handle.
    std::int64_t result() const override { return sizeHandle.ValueAs<std::int64_t>(); }
    void Dispose() override;

    const std::shared_ptr<ICatalogProxy> catalog;
    const std::string defaultBundlesTag;
    AsyncOperationHandle sizeHandle;

  private:
    // Set before the request is made, so that it goes out only once.
    bool started_ = false;
};

// Downloads (or loads from the cache) every bundle of a tag, with the
// bundle providers switched to asynchronous loads meanwhile.
class DownloadDependenciesOperation : public AsyncOperationBase,
                                      public IAsyncOperationOf<std::vector<std::shared_ptr<engine::Object>>> {
  public:
    DownloadDependenciesOperation(std::shared_ptr<ICatalogProxy> catalog,
                                  std::shared_ptr<IAssetDeliveryProxy> assetDelivery,
                                  std::string defaultBundlesTag)
        : catalog(std::move(catalog)),
          assetDelivery(std::move(assetDelivery)),
          defaultBundlesTag(std::move(defaultBundlesTag)) {}
    bool MoveNext() override;
    // Readable once the download is done and until Dispose drops the handle.
    std::vector<std::shared_ptr<engine::Object>> result() const override {
        return operationHandle.ValueAs<std::vector<std::shared_ptr<engine::Object>>>();
    }
    void Dispose() override;

    // Raised once, on the first advance, right after the download is requested and before its
    // handle is polled.
    engine::Event<const AsyncOperationHandle&> DownloadOperationCreated;
    const std::shared_ptr<ICatalogProxy> catalog;
    const std::shared_ptr<IAssetDeliveryProxy> assetDelivery;
    const std::string defaultBundlesTag;
    AsyncOperationHandle operationHandle;

  private:
    bool started_ = false;
};

// Sets the providers' blocking switch (not part of the default pipeline).
class ToggleSynchronousLoadingOperation : public AsyncOperationBase {
  public:
    ToggleSynchronousLoadingOperation(std::shared_ptr<IAssetDeliveryProxy> assetDelivery, bool value)
        : assetDelivery(std::move(assetDelivery)), value(value) {}
    bool MoveNext() override;

    const std::shared_ptr<IAssetDeliveryProxy> assetDelivery;
    // True asks for blocking loads, the state DownloadDependenciesOperation leaves behind when it
    // finishes.
    const bool value;
};

}  // namespace Halvorn::AssetManagement::Operations
