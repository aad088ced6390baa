#pragma once

#include <memory>
#include <vector>

#include "state/commands/ValidationCommand.h"

class BoardItem;
class BoardItemNode;
class CustomerDescription;
class OrderItem;
class OrderItemDescription;

// Opens one order on a board: the player gets an order item with its asked items, rolled
// rewards and customer; a star order takes one from the board's star-order budget. The save
// step also writes the board's order-reward counters, so their limits hold across restarts.
class CreateOrderValidationCommand : public ValidationCommand {
  public:
    const OrderItemDescription* orderItemDescription = nullptr;
    BoardItem* boardItem = nullptr;
    std::vector<const CustomerDescription*> customerDescriptions;
    // The new order, set when the success callback runs.
    std::shared_ptr<OrderItem> orderItem;

    using ValidationCommand::Run;
    void Run(const OrderItemDescription* description, BoardItem* onBoardItem,
             std::vector<const CustomerDescription*> customers, Action successCallback, Action failCallback);

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

// Closes a completed order: the order item leaves the player and a unique or non-repeatable
// order is recorded on its board; the save step pays the order's rewards (the objects the live
// model received) to the save record before it drops the order's record.
//
// Discard closes an order restored from a save that cannot be rebuilt: it goes from both
// models without rewards and without being recorded as completed.
class CompleteOrderValidationCommand : public ValidationCommand {
  public:
    std::shared_ptr<OrderItem> orderItem;
    // The order's uid, taken before the live model lets it go.
    int orderUid = 0;
    bool discard = false;

    using ValidationCommand::Run;
    void Run(std::shared_ptr<OrderItem> order, Action successCallback, Action failCallback);
    void Discard(std::shared_ptr<OrderItem> order);

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

// The save record of the board item (found by its uid), or none.
std::shared_ptr<BoardItemNode> FindSavedBoardItem(LocalUserNode& userNode, const BoardItem& boardItem);
