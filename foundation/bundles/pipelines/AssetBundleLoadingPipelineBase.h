#pragma once

#include <memory>
#include <vector>

#include "foundation/bundles/operations/AsyncOperationBase.h"
#include "foundation/bundles/pipelines/IAssetBundleLoadingPipeline.h"

namespace Halvorn::AssetManagement::Pipelines {

// Runs its steps in order, one advance at a time; the first step that does not
// succeed (or throws) fails the pipeline, and `current` keeps naming it.
class AssetBundleLoadingPipelineBase : public Operations::AsyncOperationBase,
                                       public IAssetBundleLoadingPipeline {
  public:
    engine::Event<bool>& CacheClearedEvent() override { return cacheCleared_; }
    engine::Event<bool>& CatalogUpdatedEvent() override { return catalogUpdated_; }
    engine::Event<DownloadOperationName, const AsyncOperationHandle&, std::int64_t>& DownloadingEvent()
        override {
        return downloading_;
    }

    bool MoveNext() override;
    // The step being run; null after the last.
    engine::Object* Current() const override;
    // Disposes every step in order.
    void Dispose() override;

    std::size_t current() const { return current_; }
    const std::vector<std::shared_ptr<IAsyncOperation>>& operations() const { return operations_; }

  protected:
    void OnCacheCleared(IAsyncOperation& step);
    void OnCatalogUpdated(IAsyncOperation& step);
    void CreateDownloadingEvent(DownloadOperationName name, const AsyncOperationHandle& handle,
                                std::int64_t size);

    std::vector<std::shared_ptr<IAsyncOperation>> operations_;

  private:
    engine::Event<bool> cacheCleared_;
    engine::Event<bool> catalogUpdated_;
    engine::Event<DownloadOperationName, const AsyncOperationHandle&, std::int64_t> downloading_;
    std::size_t current_ = 0;
};

}  // namespace Halvorn::AssetManagement::Pipelines
