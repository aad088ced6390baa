#pragma once

#include <exception>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/assets/content/AsyncOperationHandle.h"

namespace Halvorn::AssetManagement {

// An asynchronous piece of the content update that a routine advances: each
// MoveNext runs one step and answers whether more remain.
class IAsyncOperation : public virtual engine::Object {
  public:
    virtual engine::Event<IAsyncOperation&>& Completed() = 0;
    virtual bool IsDone() const = 0;
    virtual AsyncOperationStatus Status() const = 0;
    virtual std::exception_ptr OperationException() const = 0;
    virtual bool MoveNext() = 0;
    // The enumerator's current value (the step being run, for a pipeline).
    virtual engine::Object* Current() const = 0;
    virtual void Reset() = 0;
    virtual void Dispose() = 0;
};

// An operation with a result.
template <class T>
class IAsyncOperationOf : public virtual IAsyncOperation {
  public:
    virtual T result() const = 0;
};

}  // namespace Halvorn::AssetManagement
