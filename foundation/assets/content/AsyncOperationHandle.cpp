/*
 * Carries one content operation from pending work to a result and on to its release. Complete()
 * runs the work and Finish() announces the end, either directly or later for deferred work.
 * Handles share the operation by pointer, but only Acquire and Release change the holder count, so
 * copying a handle does not prolong the result.
 */
#include "foundation/assets/content/AsyncOperationHandle.h"

namespace Halvorn::AssetManagement {

namespace Content {

void AsyncOperation::Complete(bool waitedFor) {
    if (isDone)
        return;
    if (released) {
        // Every holder let go before it ran: nothing is loaded for no one.
        execute = nullptr;
        finishesLater = false;
        status = AsyncOperationStatus::Failed;
    }
    if (execute) {
        // Taken out before it runs, so a nested Complete() cannot start the work a second time.
        auto work = std::move(execute);
        execute = nullptr;
        synchronous = waitedFor;
        try {
            work(*this);
        } catch (...) {
            exception = std::current_exception();
            status = AsyncOperationStatus::Failed;
            finishesLater = false;
        }
        if (finishesLater)
            return;
    } else if (finishesLater) {
        return;
    }
    Finish();
}

void AsyncOperation::Finish() {
    if (isDone)
        return;
    finishesLater = false;
    // Work that neither throws nor sets a status counts as a success.
    if (status == AsyncOperationStatus::None)
        status = AsyncOperationStatus::Succeeded;
    // Set before the handlers run, so they can read Result(), and a handler they add through
    // OnCompleted runs at once.
    isDone = true;
    percentComplete = 1;
    // The handlers see a handle that shares this operation.
    completed.Invoke(AsyncOperationHandle(shared_from_this()));
}

}  // namespace Content

const std::string& AsyncOperationHandle::DebugName() const {
    static const std::string none;
    return op_ ? op_->debugName : none;
}

engine::Object* AsyncOperationHandle::Result() const {
    if (!op_ || !op_->isDone || op_->released)
        return nullptr;
    if (op_->life && !op_->life->alive)
        return nullptr;
    const auto* object = std::any_cast<std::shared_ptr<engine::Object>>(&op_->result);
    return object ? object->get() : nullptr;
}

engine::Object* AsyncOperationHandle::WaitForCompletion() const {
    // The caller waits: the work runs as a blocking one (a scene is loaded before this returns).
    if (op_ && !op_->isDone)
        op_->Complete(true);
    return Result();
}

std::uint64_t AsyncOperationHandle::OnCompleted(
    std::function<void(const AsyncOperationHandle&)> handler) const {
    if (!op_)
        return 0;
    if (op_->isDone) {
        handler(*this);
        return 0;
    }
    return op_->completed.Add(std::move(handler));
}

void AsyncOperationHandle::RemoveCompleted(std::uint64_t id) const {
    if (op_ && id)
        op_->completed.Remove(id);
}

void AsyncOperationHandle::Acquire() const {
    if (op_ && !op_->released)
        ++op_->holders;
}

void AsyncOperationHandle::Release() const {
    if (!op_ || op_->released)
        return;
    if (--op_->holders > 0)
        return;
    // Marked first, so a Release() made inside the callback returns early. The result is cleared
    // only afterwards, which lets the callback still read it from the operation.
    op_->released = true;
    if (op_->onRelease) {
        auto release = std::move(op_->onRelease);
        op_->onRelease = nullptr;
        release(*op_);
    }
    op_->result.reset();
}

}  // namespace Halvorn::AssetManagement
