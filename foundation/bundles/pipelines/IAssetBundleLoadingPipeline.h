#pragma once

#include <cstdint>
#include <memory>

#include "foundation/assets/AssetLoadTypes.h"
#include "foundation/bundles/ApplicationVersion.h"
#include "foundation/bundles/IAsyncOperation.h"

namespace Halvorn::AssetManagement::Pipelines {

// One run of the content update: a fixed list of steps advanced one per frame.
class IAssetBundleLoadingPipeline : public virtual IAsyncOperation {
  public:
    virtual engine::Event<bool>& CacheClearedEvent() = 0;
    virtual engine::Event<bool>& CatalogUpdatedEvent() = 0;
    virtual engine::Event<DownloadOperationName, const AsyncOperationHandle&, std::int64_t>&
    DownloadingEvent() = 0;
};

class IAssetBundleLoadingPipelineFactory : public virtual engine::Object {
  public:
    virtual std::shared_ptr<IAssetBundleLoadingPipeline> Create(
        bool clearCache, bool checkCatalog, const ApplicationVersion& applicationVersion) = 0;
};

}  // namespace Halvorn::AssetManagement::Pipelines
