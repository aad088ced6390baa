#pragma once

#include <exception>
#include <typeindex>

#include "engine/core/Object.h"
#include "foundation/events/IEventArgs.h"

// What the bus hands its error handler when a handler fails: the post's
// sender and payload and the failure. The payload is the poster's and is only
// valid during OnError.
class ErrorEventArgsBase {
  public:
    virtual ~ErrorEventArgsBase() = default;
    engine::Object* sender = nullptr;
    std::exception_ptr exception;

    virtual const IEventArgs* EventArgs() const = 0;
    // The payload type the post was made with (the bus's key).
    virtual std::type_index EventArgsType() const = 0;
};

template <class TEventArgs>
class ErrorEventArgs : public ErrorEventArgsBase {
  public:
    const TEventArgs* eventArgs = nullptr;

    const IEventArgs* EventArgs() const override { return eventArgs; }
    std::type_index EventArgsType() const override { return typeid(TEventArgs); }
};

// Receives the failures of bus handlers. The typed payload is reached with
// dynamic_cast<const ErrorEventArgs<T>*>.
class IEventBusErrorHandler {
  public:
    virtual ~IEventBusErrorHandler() = default;
    virtual void OnError(const ErrorEventArgsBase& eventArgs) = 0;
};

// The bus's default: logs the failure and goes on.
class DefaultEventBusErrorHandler : public IEventBusErrorHandler {
  public:
    void OnError(const ErrorEventArgsBase& eventArgs) override;
};
