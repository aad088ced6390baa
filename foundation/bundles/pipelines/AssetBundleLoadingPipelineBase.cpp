/*
 * Advances a list of steps that a derived pipeline fills, and forwards step events to the
 * pipeline's own listeners. Each advance moves at most one step, and a step that finishes hands
 * over to the next one only on the following advance.
 */
#include "foundation/bundles/pipelines/AssetBundleLoadingPipelineBase.h"

namespace Halvorn::AssetManagement::Pipelines {

bool AssetBundleLoadingPipelineBase::MoveNext() {
    if (IsDone())
        return false;
    try {
        IAsyncOperation& step = *operations_.at(current_);
        if (!step.IsDone() && step.MoveNext())
            return true;
        if (step.Status() != AsyncOperationStatus::Succeeded)
            Complete(AsyncOperationStatus::Failed, step.OperationException());
    } catch (...) {
        // Completion is final: a listener's exception after it goes to the caller.
        if (IsDone())
            throw;
        // Also catches what a listener of a step throws: the step may have succeeded, yet the
        // pipeline fails with that exception.
        Complete(AsyncOperationStatus::Failed, std::current_exception());
    }
    if (IsDone())
        return false;
    // With ten steps that finish at once, the tenth advance raises current_ from 9 to 10 and
    // completes. This stands outside the try, so a listener's exception goes straight to the
    // caller.
    if (++current_ >= operations_.size())
        Complete(AsyncOperationStatus::Succeeded);
    return !IsDone();
}

engine::Object* AssetBundleLoadingPipelineBase::Current() const {
    return current_ < operations_.size() ? operations_[current_].get() : nullptr;
}

void AssetBundleLoadingPipelineBase::Dispose() {
    for (const auto& step : operations_) step->Dispose();
}

void AssetBundleLoadingPipelineBase::OnCacheCleared(IAsyncOperation& step) {
    const auto* withResult = dynamic_cast<const IAsyncOperationOf<bool>*>(&step);
    cacheCleared_.Invoke(withResult ? withResult->result() : false);
}

void AssetBundleLoadingPipelineBase::OnCatalogUpdated(IAsyncOperation& step) {
    catalogUpdated_.Invoke(step.Status() == AsyncOperationStatus::Succeeded);
}

void AssetBundleLoadingPipelineBase::CreateDownloadingEvent(DownloadOperationName name,
                                                            const AsyncOperationHandle& handle,
                                                            std::int64_t size) {
    downloading_.Invoke(name, handle, size);
}

}  // namespace Halvorn::AssetManagement::Pipelines
