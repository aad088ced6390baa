/*
 * Moves actions from a waiting list through a single slot and out again. Update fills the slot,
 * subscribes to the action's end and starts it; OnGameActionEnd empties the slot, whether the end
 * comes inside Start, later, or from a Start that threw. An ended action is parked in `retired_`
 * and let go at the next Update.
 */
#include "shell/actions/GameActionQueue.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/TypeName.h"

namespace {

// A template so that const and non-const callers each get the matching iterator type.
template <class List>
auto FirstMatch(List& list, const IGameActionQueue::Predicate& predicate) {
    return std::find_if(list.begin(), list.end(),
                        [&predicate](const auto& waiting) { return predicate(waiting.get()); });
}

void ThrowIfNull(const std::shared_ptr<IGameAction>& gameAction) {
    if (!gameAction)
        throw Halvorn::ArgumentNullException("gameAction");
}

}  // namespace

GameActionQueue::GameActionQueue(Halvorn::IServiceLocator& serviceLocator)
    : serviceLocator(&serviceLocator) {}

GameActionQueue::~GameActionQueue() {
    // The handlers hold a bare pointer to this queue, so they must go before it does. Actions
    // already destroyed need nothing.
    for (const auto& weak : listening_)
        if (const auto gameAction = weak.lock())
            gameAction->EndEvent.Remove(this, &GameActionQueue::OnGameActionEnd);
}

void GameActionQueue::Update() {
    retired_.clear();
    while (!current_ && !gameActions_.empty()) {
        std::shared_ptr<IGameAction> next = std::move(gameActions_.front());
        gameActions_.erase(gameActions_.begin());
        // The slot is filled and the end subscribed before Start, or an action that ends inside
        // Start would go unheard and block the slot. The local `next` keeps the action alive even
        // if its Start calls Reset.
        current_ = next;
        next->EndEvent.Add(this, &GameActionQueue::OnGameActionEnd);
        listening_.push_back(next);
        StartAction(next);
    }
}

void GameActionQueue::StartAction(const std::shared_ptr<IGameAction>& gameAction) {
    std::exception_ptr failure;
    try {
        gameAction->Start(*serviceLocator);
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed start would otherwise hold the slot for ever and stall every step after it.
    const IGameAction* failed = gameAction.get();
    engine::Log::Exception("The game action " + Halvorn::TypeNameOf(typeid(*failed)) +
                               " failed to start and was ended: " + Halvorn::DescribeException(failure),
                           "GameActionQueue");
    // Called directly rather than by raising EndEvent, so other listeners to the action's end are
    // not told.
    OnGameActionEnd(*gameAction);
}

void GameActionQueue::EnqueueGameAction(std::shared_ptr<IGameAction> gameAction) {
    ThrowIfNull(gameAction);
    // The list takes a copy, so the action outlives a handler that removes it again.
    gameActions_.push_back(gameAction);
    GameActionAdded(gameAction);
}

void GameActionQueue::EnqueueGameActionAtFront(std::shared_ptr<IGameAction> gameAction) {
    ThrowIfNull(gameAction);
    gameActions_.insert(gameActions_.begin(), gameAction);
    GameActionAdded(gameAction);
}

void GameActionQueue::RemoveGameAction(const IGameAction& gameAction) {
    const auto it = std::find_if(gameActions_.begin(), gameActions_.end(),
                                 [&gameAction](const auto& waiting) { return waiting.get() == &gameAction; });
    if (it != gameActions_.end())
        gameActions_.erase(it);
}

bool GameActionQueue::HasGameAction(const Predicate& predicate) const {
    // The predicate receives null while the slot is empty and has to cope with it.
    if (predicate(current_.get()))
        return true;
    return FirstMatch(gameActions_, predicate) != gameActions_.end();
}

std::shared_ptr<IGameAction> GameActionQueue::FindQueuedGameAction(const Predicate& predicate) const {
    const auto it = FirstMatch(gameActions_, predicate);
    return it == gameActions_.end() ? nullptr : *it;
}

void GameActionQueue::MoveQueuedGameActionAtFront(const Predicate& predicate) {
    const auto it = FirstMatch(gameActions_, predicate);
    if (it == gameActions_.end())
        return;
    std::shared_ptr<IGameAction> gameAction = std::move(*it);
    gameActions_.erase(it);
    EnqueueGameActionAtFront(std::move(gameAction));
}

void GameActionQueue::Reset() {
    gameActions_.clear();
    // Parked rather than released, in case Reset is called from the action's own code. Its end
    // stays subscribed.
    if (current_)
        retired_.push_back(std::move(current_));
    current_ = nullptr;
}

void GameActionQueue::OnGameActionEnd(IGameAction& gameAction) {
    gameAction.EndEvent.Remove(this, &GameActionQueue::OnGameActionEnd);
    const auto listened = std::find_if(listening_.begin(), listening_.end(), [&gameAction](const auto& weak) {
        const auto locked = weak.lock();
        return locked.get() == &gameAction;
    });
    if (listened != listening_.end())
        listening_.erase(listened);
    // Drops entries of actions that were destroyed without ever ending.
    std::erase_if(listening_, [](const auto& weak) { return weak.expired(); });
    if (current_.get() == &gameAction) {
        retired_.push_back(std::move(current_));
        current_ = nullptr;
    }
}
