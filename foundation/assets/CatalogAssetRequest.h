#pragma once

#include <vector>

#include "foundation/assets/IAssetRequest.h"
#include "foundation/assets/content/AsyncOperationHandle.h"

namespace Halvorn::AssetManagement {

// A request over an operation of the content package. Release lets the
// operation go only once it is done and still valid; Cancel only silences
// Completed, the operation runs on.
class CatalogAssetRequest : public IAssetRequest {
  public:
    explicit CatalogAssetRequest(AsyncOperationHandle handle);
    ~CatalogAssetRequest() override;
    CatalogAssetRequest(const CatalogAssetRequest&) = delete;
    CatalogAssetRequest& operator=(const CatalogAssetRequest&) = delete;

    engine::Object* assetObject() const override { return asyncOperationHandle.Result(); }
    float progress() const override {
        return asyncOperationHandle.IsValid() ? asyncOperationHandle.PercentComplete() : 0.0f;
    }
    bool isDone() const override { return asyncOperationHandle.IsDone(); }
    bool isCancelled() const override { return isCancelled_; }
    void Release() override;
    void Cancel() override { isCancelled_ = true; }
    // The operation's own result, cancelled or not.
    engine::Task<engine::Object*> task() override;

    const AsyncOperationHandle& handle() const { return asyncOperationHandle; }

  private:
    void OnCompleted();

    AsyncOperationHandle asyncOperationHandle;
    bool isCancelled_ = false;
    std::uint64_t subscription_ = 0;
};

// A request over an engine operation (a built-in resource load or a scene
// load). Release leaves the load alone; Cancel silences Completed.
class AssetRequest : public IAssetRequest {
  public:
    explicit AssetRequest(AsyncOperationHandle operation);
    ~AssetRequest() override;
    AssetRequest(const AssetRequest&) = delete;
    AssetRequest& operator=(const AssetRequest&) = delete;

    engine::Object* assetObject() const override { return asyncOperation.Result(); }
    float progress() const override { return asyncOperation.PercentComplete(); }
    bool isDone() const override { return asyncOperation.IsDone(); }
    bool isCancelled() const override { return isCancelled_; }
    // Lets waiting tasks go (with the asset as it is now); nothing is unloaded.
    void Release() override { ResolveWaiting(); }
    // Silences Completed and lets waiting tasks go.
    void Cancel() override {
        isCancelled_ = true;
        ResolveWaiting();
    }
    // Cancelled: null at once; done: the asset at once; else when done.
    engine::Task<engine::Object*> task() override;

  private:
    void ResolveWaiting();

    AsyncOperationHandle asyncOperation;
    std::vector<engine::TaskCompletionSource<engine::Object*>> waiting_;
    bool isCancelled_ = false;
    std::uint64_t subscription_ = 0;
};

}  // namespace Halvorn::AssetManagement
