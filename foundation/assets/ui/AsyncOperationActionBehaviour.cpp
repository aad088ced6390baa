/*
 * Holds one shared action for a component and lets it go along two paths: ReleaseHeld when the
 * component gives it up, OnReleased when the action reports its own release. Both clear the
 * pointer and the subscription, so the one that runs second finds nothing left to do with the
 * action.
 */
#include "foundation/assets/ui/AsyncOperationActionBehaviour.h"

#include "engine/scene/GameObject.h"

namespace Halvorn::AssetManagement::UI {

AsyncOperationAction* AsyncOperationActionBehaviour::Initialize(AsyncOperationHandle handle) {
    ReleaseHeld();
    operationAction_ = std::make_shared<AsyncOperationAction>(std::move(handle));
    releasedSubscription_ = operationAction_->Released().Add([this] { OnReleased(); });
    return operationAction_.get();
}

void AsyncOperationActionBehaviour::OnDestroy() {
    ReleaseHeld();
}

// A component that never woke (its object was never live) gets no OnDestroy;
// the destructor still lets the operation go.
AsyncOperationActionBehaviour::~AsyncOperationActionBehaviour() {
    ReleaseHeld();
}

void AsyncOperationActionBehaviour::ReleaseHeld() {
    if (!operationAction_)
        return;
    // The subscription is removed before Release; otherwise OnReleased would destroy this
    // component, which Initialize still needs for the next handle.
    const std::shared_ptr<AsyncOperationAction> action = std::move(operationAction_);
    action->Released().Remove(releasedSubscription_);
    releasedSubscription_ = 0;
    action->Release();
}

void AsyncOperationActionBehaviour::OnReleased() {
    if (operationAction_)
        operationAction_->Released().Remove(releasedSubscription_);
    releasedSubscription_ = 0;
    operationAction_.reset();
    if (gameObject())
        engine::Destroy(this);
}

}  // namespace Halvorn::AssetManagement::UI
