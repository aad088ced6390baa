#pragma once

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Halvorn::AssetManagement {

// Status of an asynchronous content operation.
enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };

class AsyncOperationHandle;

namespace Content {

// The shared state of one content operation. It runs its work when the
// package is updated (once per frame) or when someone waits for it, and is
// released when its last holder lets go.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
  public:
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool isDone = false;
    float percentComplete = 0;
    // The result: a std::shared_ptr<engine::Object> for loads, a value otherwise.
    std::any result;
    std::exception_ptr exception;
    engine::Event<const AsyncOperationHandle&> completed;
    int holders = 1;
    bool released = false;
    std::string debugName;

    // Runs the work: sets result, status and exception. Called once.
    std::function<void(AsyncOperation&)> execute;
    // Called once when the last holder releases the operation.
    std::function<void(AsyncOperation&)> onRelease;

    // Runs the work (synchronously when a caller waits for it); completes
    // the operation unless the work said it finishes later.
    void Complete(bool synchronous = false);
    // Marks a deferred operation done and tells its handlers.
    void Finish();
    // Set by work that finishes later (a scene load over frames).
    bool finishesLater = false;
    bool synchronous = false;
    // A result owned elsewhere (a scene object): it reads null once destroyed.
    void SetBorrowedResult(engine::Object* object) {
        result = std::shared_ptr<engine::Object>(std::shared_ptr<engine::Object>(), object);
        life = object ? object->LifeToken() : nullptr;
    }
    std::shared_ptr<const engine::Object::Life> life;
};

}  // namespace Content

// A holder's view of a content operation. Copies share the operation; a
// released operation makes every handle to it invalid.
class AsyncOperationHandle {
  public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<Content::AsyncOperation> op) : op_(std::move(op)) {}

    bool IsValid() const { return op_ && !op_->released; }
    bool IsDone() const { return op_ && op_->isDone; }
    AsyncOperationStatus Status() const { return op_ ? op_->status : AsyncOperationStatus::None; }
    float PercentComplete() const { return op_ ? (op_->isDone ? 1.0f : op_->percentComplete) : 0; }
    std::exception_ptr OperationException() const { return op_ ? op_->exception : nullptr; }
    const std::string& DebugName() const;

    // The loaded object (null when nothing or no object was loaded).
    engine::Object* Result() const;
    template <class T>
    T* ResultAs() const {
        return dynamic_cast<T*>(Result());
    }
    // A result that is a value (a byte count, a list of ids).
    template <class T>
    T ValueAs() const {
        if (!op_)
            return T{};
        const T* value = std::any_cast<T>(&op_->result);
        return value ? *value : T{};
    }

    // Completes the operation now when it has not run yet; returns its result.
    engine::Object* WaitForCompletion() const;

    // Runs the handler at completion, or at once when already complete.
    // Returns an id for RemoveCompleted (0 when it ran at once).
    std::uint64_t OnCompleted(std::function<void(const AsyncOperationHandle&)> handler) const;
    void RemoveCompleted(std::uint64_t id) const;

    // Holder counting: one more holder of the same operation, and one less.
    void Acquire() const;
    void Release() const;

    bool operator==(const AsyncOperationHandle& other) const { return op_ == other.op_; }
    const std::shared_ptr<Content::AsyncOperation>& operation() const { return op_; }

  private:
    std::shared_ptr<Content::AsyncOperation> op_;
};

}  // namespace Halvorn::AssetManagement
