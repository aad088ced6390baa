#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "foundation/assets/ui/AsyncOperationAction.h"

namespace Halvorn::AssetManagement::UI {

// Ties a content operation to a scene object: when the object is destroyed
// the action is released (the operation exactly once); once released the
// component removes itself.
class AsyncOperationActionBehaviour : public engine::Component {
  public:
    ~AsyncOperationActionBehaviour() override;

    AsyncOperationAction* Initialize(AsyncOperationHandle handle);
    AsyncOperationAction* operationAction() const { return operationAction_.get(); }

    void OnDestroy() override;

  protected:
    void ReleaseHeld();

  private:
    void OnReleased();

    std::shared_ptr<AsyncOperationAction> operationAction_;
    std::uint64_t releasedSubscription_ = 0;
};

}  // namespace Halvorn::AssetManagement::UI
