/*
 * Turns the end of an operation into the Completed event and the tasks of a request. Both classes
 * subscribe in the constructor and unsubscribe in the destructor, since their callbacks capture
 * this. They differ in their tasks: the catalog request ties them to the operation, the other
 * keeps its own list so that Release and Cancel can end them early.
 */
#include "foundation/assets/CatalogAssetRequest.h"

#include "foundation/assets/content/ContentPackage.h"

namespace Halvorn::AssetManagement {

CatalogAssetRequest::CatalogAssetRequest(AsyncOperationHandle handle)
    : asyncOperationHandle(std::move(handle)) {
    subscription_ = asyncOperationHandle.OnCompleted([this](const AsyncOperationHandle&) { OnCompleted(); });
}

CatalogAssetRequest::~CatalogAssetRequest() {
    asyncOperationHandle.RemoveCompleted(subscription_);
}

void CatalogAssetRequest::OnCompleted() {
    subscription_ = 0;
    if (!isCancelled_)
        Completed.Invoke(*this);
}

void CatalogAssetRequest::Release() {
    // A running operation is left alone: releasing it now would drop a load
    // that someone may still be waiting for.
    if (asyncOperationHandle.IsDone() && asyncOperationHandle.IsValid())
        asyncOperationHandle.Release();
}

engine::Task<engine::Object*> CatalogAssetRequest::task() {
    if (asyncOperationHandle.IsDone())
        return engine::Task<engine::Object*>::FromResult(assetObject());
    engine::TaskCompletionSource<engine::Object*> source;
    // Captures the source and not this, so the task still ends if the request is destroyed first.
    asyncOperationHandle.OnCompleted(
        [source](const AsyncOperationHandle& done) { source.TrySetResult(done.Result()); });
    return source.task();
}

AssetRequest::AssetRequest(AsyncOperationHandle operation) : asyncOperation(std::move(operation)) {
    subscription_ = asyncOperation.OnCompleted([this](const AsyncOperationHandle&) {
        subscription_ = 0;
        if (isCancelled_)
            return;
        // Handlers of Completed run before the waiting tasks get their result. A cancelled request
        // returns above because Cancel has already emptied the list.
        Completed.Invoke(*this);
        ResolveWaiting();
    });
}

engine::Task<engine::Object*> AssetRequest::task() {
    if (isCancelled_)
        return engine::Task<engine::Object*>::FromResult(nullptr);
    if (isDone())
        return engine::Task<engine::Object*>::FromResult(assetObject());
    waiting_.emplace_back();
    return waiting_.back().task();
}

void AssetRequest::ResolveWaiting() {
    // Takes the list away before any task is resolved, so a task asked for meanwhile joins a new
    // list and does not disturb this loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& source : waiting) source.TrySetResult(isCancelled_ ? nullptr : assetObject());
}

AssetRequest::~AssetRequest() {
    asyncOperation.RemoveCompleted(subscription_);
}

}  // namespace Halvorn::AssetManagement
