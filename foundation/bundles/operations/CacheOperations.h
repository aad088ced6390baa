#pragma once

#include "foundation/bundles/operations/AsyncOperationBase.h"

namespace Halvorn::AssetManagement::Operations {

// Waits until the asset-bundle cache is ready.
class InitializeCacheOperation : public AsyncOperationBase {
  public:
    bool MoveNext() override;
};

// Clears the asset-bundle cache when asked to; result: it was cleared.
class ClearCacheOperation : public AsyncOperationBase, public IAsyncOperationOf<bool> {
  public:
    explicit ClearCacheOperation(bool clearCache) : clearCache(clearCache) {}
    bool MoveNext() override;
    bool result() const override { return result_; }

    const bool clearCache;

  private:
    bool result_ = false;
};

}  // namespace Halvorn::AssetManagement::Operations
