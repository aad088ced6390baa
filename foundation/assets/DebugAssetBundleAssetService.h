#pragma once

#include <cstdint>
#include <memory>

#include "foundation/bundles/CatalogAssetBundleService.h"

namespace Halvorn::AssetManagement {

// The bundle service with a switch for trying the loading screen without a
// network: with fakeDownload on, every download it reports is a fake one of
// DOWNLOAD_SIZE bytes that lasts at least DOWNLOAD_DURATION seconds, over the
// real operation. With the switch off it is the plain bundle service. Nothing
// in the game sets the switch or constructs this service.
class DebugAssetBundleAssetService : public CatalogAssetBundleService {
  public:
    static constexpr std::int64_t DOWNLOAD_DURATION = 5;      // seconds
    static constexpr std::int64_t DOWNLOAD_SIZE = 150000000;  // bytes
    static inline bool fakeDownload = false;

    // With the default pipeline factory.
    explicit DebugAssetBundleAssetService(const BalanceVersionDescription& description)
        : CatalogAssetBundleService(description) {}
    // With another factory (tests, or a catalog of one's own).
    DebugAssetBundleAssetService(const BalanceVersionDescription& description,
                                 std::shared_ptr<Pipelines::IAssetBundleLoadingPipelineFactory> factory)
        : CatalogAssetBundleService(description, std::move(factory)) {}

  protected:
    std::shared_ptr<IAssetDownloadRequest> CreateDownloadRequestImpl(DownloadOperationName name,
                                                                     const AsyncOperationHandle& handle,
                                                                     std::int64_t size) override;
};

}  // namespace Halvorn::AssetManagement
