#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "state/actions/IGameActionQueue.h"

namespace Halvorn {
class IServiceLocator;
}

// Runs the game's long steps one at a time. The main controller owns it,
// registers it as a service and calls Update once per frame. An action that
// ends inside its Start frees the slot at once, so a chain of such actions runs
// within one Update; actions enqueued inside a Start wait until it has ended.
// An action whose Start throws is logged and ended, and the queue goes on.
class GameActionQueue : public IGameActionQueue {
  public:
    explicit GameActionQueue(Halvorn::IServiceLocator& serviceLocator);
    ~GameActionQueue() override;
    GameActionQueue(const GameActionQueue&) = delete;
    GameActionQueue& operator=(const GameActionQueue&) = delete;

    // Raised after every enqueue, with the enqueued action; a handler may take
    // the action out of the queue again.
    engine::Event<const std::shared_ptr<IGameAction>&> GameActionAdded;

    // While nothing runs and something waits: the first waiting action becomes
    // current, the queue listens for its end, and it is started.
    void Update();

    const std::shared_ptr<IGameAction>& currentGameAction() const override { return current_; }
    // Throw ArgumentNullException ("gameAction") for null.
    void EnqueueGameAction(std::shared_ptr<IGameAction> gameAction) override;
    void EnqueueGameActionAtFront(std::shared_ptr<IGameAction> gameAction) override;
    // Removes the first waiting occurrence; the current action is not touched.
    void RemoveGameAction(const IGameAction& gameAction);

    using IGameActionQueue::FindQueuedGameAction;
    using IGameActionQueue::HasGameAction;
    using IGameActionQueue::MoveQueuedGameActionAtFront;
    bool HasGameAction(const Predicate& predicate) const override;
    std::shared_ptr<IGameAction> FindQueuedGameAction(const Predicate& predicate) const override;
    void MoveQueuedGameActionAtFront(const Predicate& predicate) override;
    void Reset() override;

    // The end handler: stops listening to the action, and frees the slot when
    // it is the current one. The end of any other action only unsubscribes.
    void OnGameActionEnd(IGameAction& gameAction);

    // The waiting actions, the next one first.
    const std::vector<std::shared_ptr<IGameAction>>& gameActions() const { return gameActions_; }

  private:
    void StartAction(const std::shared_ptr<IGameAction>& gameAction);

    Halvorn::IServiceLocator* serviceLocator;
    std::vector<std::shared_ptr<IGameAction>> gameActions_;
    std::shared_ptr<IGameAction> current_;
    // Every action the queue listens to, one entry per subscription, so that a
    // queue that goes away first leaves no handler behind (an action forgotten
    // by Reset may still end later).
    std::vector<std::weak_ptr<IGameAction>> listening_;
    // Actions that just left the slot, kept until the next Update: the slot may
    // have held the last reference while the action is raising its own end.
    std::vector<std::shared_ptr<IGameAction>> retired_;
};
