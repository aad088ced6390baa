#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/events/EventHandler.h"
#include "foundation/events/IEventArgs.h"
#include "foundation/events/IEventBusErrorHandler.h"

// Synchronous publish and subscribe between subsystems that hold no
// references to each other. Events are keyed by the payload type given at the
// call, not by the payload's run-time class. A post walks the chain as it was
// when the post began, so handlers may subscribe, unsubscribe and post again;
// the first handler that fails ends the post and its failure goes to the error
// handler. Main thread only.
class EventBus : public engine::Object {
  public:
    EventBus() : errorHandler(std::make_shared<DefaultEventBusErrorHandler>()) {}
    explicit EventBus(std::shared_ptr<IEventBusErrorHandler> errorHandler)
        : errorHandler(std::move(errorHandler)) {}

    // Appends the handler to the end of the chain of TEventArgs; a handler
    // subscribed twice is called twice.
    template <class TEventArgs>
    void Subscribe(EventHandler<TEventArgs> handler) {
        RequireEventArgs<TEventArgs>();
        if (!handler)
            return;
        auto next = std::make_shared<Chain<TEventArgs>>();
        if (const Chain<TEventArgs>* current = Find<TEventArgs>())
            next->handlers = current->handlers;
        next->handlers.push_back(std::move(handler));
        eventHandlers[typeid(TEventArgs)] = std::move(next);
    }
    template <class TEventArgs, class T>
    void Subscribe(T* target, void (T::*method)(engine::Object*, const TEventArgs&)) {
        Subscribe<TEventArgs>(EventHandler<TEventArgs>(target, method));
    }

    // Removes one occurrence of the handler (the last one); drops the chain
    // when it becomes empty; nothing when it is not subscribed.
    template <class TEventArgs>
    void Unsubscribe(const EventHandler<TEventArgs>& handler) {
        RequireEventArgs<TEventArgs>();
        const Chain<TEventArgs>* current = Find<TEventArgs>();
        if (!current)
            return;
        const auto& handlers = current->handlers;
        for (auto i = handlers.size(); i-- > 0;) {
            if (!(handlers[i] == handler))
                continue;
            if (handlers.size() == 1) {
                eventHandlers.erase(typeid(TEventArgs));
                return;
            }
            auto next = std::make_shared<Chain<TEventArgs>>();
            next->handlers = handlers;
            next->handlers.erase(next->handlers.begin() + static_cast<std::ptrdiff_t>(i));
            eventHandlers[typeid(TEventArgs)] = std::move(next);
            return;
        }
    }
    template <class TEventArgs, class T>
    void Unsubscribe(T* target, void (T::*method)(engine::Object*, const TEventArgs&)) {
        Unsubscribe<TEventArgs>(EventHandler<TEventArgs>(target, method));
    }

    // Removes the whole chain of TEventArgs.
    template <class TEventArgs>
    void UnsubscribeAll() {
        eventHandlers.erase(typeid(TEventArgs));
    }

    // Calls the handlers of TEventArgs in subscription order on this thread.
    template <class TEventArgs>
    void Post(engine::Object* sender, const TEventArgs& eventArgs) {
        RequireEventArgs<TEventArgs>();
        const auto it = eventHandlers.find(typeid(TEventArgs));
        if (it == eventHandlers.end())
            return;
        // The snapshot keeps this chain alive even when a handler replaces it.
        const std::shared_ptr<const ChainBase> snapshot = it->second;
        const auto& handlers = static_cast<const Chain<TEventArgs>&>(*snapshot).handlers;
        std::exception_ptr failure;
        for (const auto& handler : handlers) {
            try {
                handler(sender, eventArgs);
            } catch (...) {
                failure = std::current_exception();
                break;
            }
        }
        if (!failure)
            return;
        // Held by a local so that a handler that swaps the error handler does
        // not free the one being called.
        const std::shared_ptr<IEventBusErrorHandler> handlerForErrors = errorHandler;
        if (!handlerForErrors)
            return;
        ErrorEventArgs<TEventArgs> error;
        error.sender = sender;
        error.eventArgs = &eventArgs;
        error.exception = failure;
        handlerForErrors->OnError(error);
    }

    // The chain of TEventArgs as it is now, or null when it has none.
    template <class TEventArgs>
    bool TryGetDelegate(std::vector<EventHandler<TEventArgs>>& handlers) const {
        const Chain<TEventArgs>* current = Find<TEventArgs>();
        if (!current) {
            handlers.clear();
            return false;
        }
        handlers = current->handlers;
        return true;
    }

    IEventBusErrorHandler* ErrorHandler() const { return errorHandler.get(); }
    void SetErrorHandler(std::shared_ptr<IEventBusErrorHandler> handler) {
        errorHandler = std::move(handler);
    }

  private:
    struct ChainBase {
        virtual ~ChainBase() = default;
    };
    template <class TEventArgs>
    struct Chain : ChainBase {
        std::vector<EventHandler<TEventArgs>> handlers;
    };

    template <class TEventArgs>
    static constexpr void RequireEventArgs() {
        static_assert(std::is_base_of_v<IEventArgs, TEventArgs>, "bus payloads derive from IEventArgs");
    }

    template <class TEventArgs>
    const Chain<TEventArgs>* Find() const {
        const auto it = eventHandlers.find(typeid(TEventArgs));
        return it == eventHandlers.end() ? nullptr : static_cast<const Chain<TEventArgs>*>(it->second.get());
    }

    std::unordered_map<std::type_index, std::shared_ptr<const ChainBase>> eventHandlers;
    std::shared_ptr<IEventBusErrorHandler> errorHandler;
};
