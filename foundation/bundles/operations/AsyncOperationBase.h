/*
 * Keeps the completion state that the update steps and the pipeline share. A derived MoveNext does
 * the work and calls Complete, which stores the outcome that callers then read through IsDone,
 * Status and OperationException.
 */
#pragma once

#include "foundation/bundles/IAsyncOperation.h"

namespace Halvorn::AssetManagement::Operations {

// Base of the update steps: completion sets the status, then the done flag,
// then raises Completed.
class AsyncOperationBase : public virtual IAsyncOperation {
  public:
    engine::Event<IAsyncOperation&>& Completed() override { return completed_; }
    bool IsDone() const override { return isDone_; }
    AsyncOperationStatus Status() const override { return status_; }
    std::exception_ptr OperationException() const override { return exception_; }
    engine::Object* Current() const override { return nullptr; }
    void Reset() override {}
    void Dispose() override {}

  protected:
    void Complete(AsyncOperationStatus status) {
        status_ = status;
        isDone_ = true;
        completed_.Invoke(*this);
    }
    void Complete(AsyncOperationStatus status, std::exception_ptr exception) {
        // The exception is stored before the shorter overload runs, because that one raises
        // Completed and a listener may read OperationException at once.
        exception_ = std::move(exception);
        Complete(status);
    }
    void SetOperationException(std::exception_ptr exception) { exception_ = std::move(exception); }

  private:
    engine::Event<IAsyncOperation&> completed_;
    bool isDone_ = false;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::exception_ptr exception_;
};

}  // namespace Halvorn::AssetManagement::Operations
