#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "meta/orders/OrderItemDescription.h"
#include "state/items/BaseItem.h"
#include "state/meta_api/Reward.h"

class BoardItem;
class Slot;

// One item an open order asks for, and how many of it the board holds now.
class OrderMergeable : public engine::Object {
  public:
    explicit OrderMergeable(const OrderMergeableDescription* description, int requiredCount = 1)
        : description(description), requiredCount(requiredCount) {}

    engine::Event<OrderMergeable&> CompletionUpdatedEvent;
    engine::Event<OrderMergeable&> CompletedEvent;

    const OrderMergeableDescription* description;
    int requiredCount;
    int availableCount = 0;

    const ItemDescription* itemDescription() const {
        return description ? description->mergeable.get() : nullptr;
    }
    bool isSatisfied() const { return availableCount >= requiredCount; }
};

// An open order of a board: the items it asks for, its rolled rewards and its customer. Its
// completion is recounted from the board at every change of a slot.
class OrderItem : public BaseItemOf<OrderItemDescription> {
  public:
    using Rewards = std::vector<std::shared_ptr<Reward>>;

    explicit OrderItem(const OrderItemDescription* description) : BaseItemOf(description) {}

    engine::Event<OrderItem&> OrderCompletedEvent;
    engine::Event<OrderItem&> CompletionUpdatedEvent;
    engine::Event<int> IndexUpdatedEvent;

    std::vector<std::shared_ptr<OrderMergeable>> mergeables;
    // Rolled once per order; not saved.
    Rewards rewards;
    const CustomerDescription* customerDescription = nullptr;
    int index = 0;
    // The board the order belongs to; a restored order finds it from savedBoardId.
    BoardItem* boardItem = nullptr;
    float completion = 0;
    // The board description id read from the save (0 for an order made in this run).
    int savedBoardId = 0;

    const OrderItemDescription* orderItemDescription() const { return itemDescription(); }
    // Why the saved order cannot be rebuilt (its customer or an asked item is gone), or "".
    const std::string& loadProblem() const { return loadProblem_; }

    // Draws the items to ask for: n between minMergeables and maxMergeables (at most the number
    // of candidates that can be drawn), each a different candidate drawn by weight.
    void InitializeOrder();
    // Rolls the rewards: the order's own, else one payment from the board's order rewards.
    void CreateReward(BoardItem& onBoardItem);
    // Recounts each asked item on the board (open slots only), marks the slots it would take and
    // recomputes the completion (not capped at 1).
    void RefreshOrderCompletion();
    bool IsSatisfied() const;
    // For each asked item in order, the first requiredCount open slots holding it.
    std::vector<Slot*> GetSlotsToRemove() const;
    // After the card took the items off the board: the asked items report completion, the
    // rewards are applied to the live model and OrderCompletedEvent is raised.
    void CompleteOrder();
    bool HasMergeable(const std::function<bool(const OrderMergeable&)>& predicate) const;
    void SetIndex(int newIndex);

  protected:
    std::unique_ptr<ItemNode> WriteSaveDataImpl() const override;
    void ReadSaveDataImpl(const ItemNode& node) override;

  private:
    void PayFromBoard(BoardItem& onBoardItem);

    std::string loadProblem_;
};
