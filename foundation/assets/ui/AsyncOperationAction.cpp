#include "foundation/assets/ui/AsyncOperationAction.h"

namespace Halvorn::AssetManagement::UI {

AsyncOperationAction::AsyncOperationAction(AsyncOperationHandle operation)
    : operation_(std::move(operation)) {
    // An invalid handle never completes: there is nothing to wait for before a release.
    if (!operation_.IsValid()) {
        isCompleted_ = true;
        return;
    }
    subscription_ =
        operation_.OnCompleted([this](const AsyncOperationHandle& handle) { OnCompleted(handle); });
}

AsyncOperationAction::~AsyncOperationAction() {
    operation_.RemoveCompleted(subscription_);
}

void AsyncOperationAction::OnCompleted(const AsyncOperationHandle& handle) {
    operation_.RemoveCompleted(subscription_);
    subscription_ = 0;
    isCompleted_ = true;
    if (isReleased_) {
        const auto keep = std::move(keepAlive_);
        ReleaseOperation();
    } else {
        Completed.Invoke(handle);
    }
}

void AsyncOperationAction::Release() {
    if (isReleased_)
        return;
    isReleased_ = true;
    ReleaseOperation();
}

void AsyncOperationAction::ReleaseOperation() {
    // Not complete yet: the release happens when it completes.
    if (!isCompleted_) {
        keepAlive_ = weak_from_this().lock();
        return;
    }
    if (operation_.IsValid())
        operation_.Release();
    released_.Invoke();
}

}  // namespace Halvorn::AssetManagement::UI
