#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "state/actions/IGameAction.h"

// The queue of the game's long steps as its users see it: what runs now, what
// waits, and the lookups by action type. The typed lookups are built on the
// predicate forms, because virtual operations cannot be templates.
class IGameActionQueue : public virtual engine::Object {
  public:
    // Gets the current action when it is one, or null for none; the waiting
    // actions are asked after the current one.
    using Predicate = std::function<bool(const IGameAction* gameAction)>;

    // The running action, or null.
    virtual const std::shared_ptr<IGameAction>& currentGameAction() const = 0;
    virtual void EnqueueGameAction(std::shared_ptr<IGameAction> gameAction) = 0;
    virtual void EnqueueGameActionAtFront(std::shared_ptr<IGameAction> gameAction) = 0;
    // The predicate applied to the current action (also when there is none),
    // else whether any waiting action matches.
    virtual bool HasGameAction(const Predicate& predicate) const = 0;
    // The first waiting action that matches, or null; the current one is not searched.
    virtual std::shared_ptr<IGameAction> FindQueuedGameAction(const Predicate& predicate) const = 0;
    // Takes the first waiting action that matches out and puts it back at the
    // front; nothing when none matches.
    virtual void MoveQueuedGameActionAtFront(const Predicate& predicate) = 0;
    // Empties the queue and forgets the current action (which is not stopped).
    virtual void Reset() = 0;

    // A T runs or waits.
    template <class T>
    bool HasGameAction() const {
        return HasGameAction(IsA<T>);
    }
    template <class T>
    std::shared_ptr<T> FindQueuedGameAction() const {
        return std::dynamic_pointer_cast<T>(FindQueuedGameAction(IsA<T>));
    }
    template <class T>
    void MoveQueuedGameActionAtFront() {
        MoveQueuedGameActionAtFront(IsA<T>);
    }

  private:
    template <class T>
    static bool IsA(const IGameAction* gameAction) {
        return dynamic_cast<const T*>(gameAction) != nullptr;
    }
};
