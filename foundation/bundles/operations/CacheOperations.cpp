/*
 * Two steps over BundleDiskCache: one polls until it is ready, the other clears it on request.
 */
#include "foundation/bundles/operations/CacheOperations.h"

#include "foundation/bundles/providers/BundleDiskCache.h"

namespace Halvorn::AssetManagement::Operations {

bool InitializeCacheOperation::MoveNext() {
    if (!AssetDelivery::BundleDiskCache::IsReady())
        return true;
    Complete(AsyncOperationStatus::Succeeded);
    return false;
}

bool ClearCacheOperation::MoveNext() {
    if (clearCache)
        result_ = AssetDelivery::BundleDiskCache::Clear();
    // The step succeeds even if nothing was cleared; only result_ tells.
    Complete(AsyncOperationStatus::Succeeded);
    return false;
}

}  // namespace Halvorn::AssetManagement::Operations
