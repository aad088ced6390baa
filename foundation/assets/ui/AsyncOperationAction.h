#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "foundation/assets/content/AsyncOperationHandle.h"

namespace Halvorn::AssetManagement::UI {

class IAsyncOperationAction {
  public:
    virtual ~IAsyncOperationAction() = default;
    virtual engine::Event<>& Released() = 0;
    virtual void Release() = 0;
};

// Owns one content operation and releases it exactly once: at Release when
// the operation is complete, else as soon as it completes (and then
// Completed is not raised). Made with std::make_shared: a release that
// waits for completion keeps the action alive until then.
class AsyncOperationAction final : public IAsyncOperationAction,
                                   public std::enable_shared_from_this<AsyncOperationAction> {
  public:
    explicit AsyncOperationAction(AsyncOperationHandle operation);
    ~AsyncOperationAction() override;
    AsyncOperationAction(const AsyncOperationAction&) = delete;
    AsyncOperationAction& operator=(const AsyncOperationAction&) = delete;

    engine::Event<const AsyncOperationHandle&> Completed;
    engine::Event<>& Released() override { return released_; }
    void Release() override;

    bool isReleased() const { return isReleased_; }
    bool isCompleted() const { return isCompleted_; }
    const AsyncOperationHandle& operation() const { return operation_; }

  private:
    void OnCompleted(const AsyncOperationHandle& handle);
    void ReleaseOperation();

    engine::Event<> released_;
    bool isReleased_ = false;
    bool isCompleted_ = false;
    AsyncOperationHandle operation_;
    std::uint64_t subscription_ = 0;
    std::shared_ptr<AsyncOperationAction> keepAlive_;
};

}  // namespace Halvorn::AssetManagement::UI
