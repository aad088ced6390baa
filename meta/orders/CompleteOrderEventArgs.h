#pragma once

#include <memory>
#include <vector>

#include "foundation/events/IEventArgs.h"

class OrderItem;
class Slot;

// Posted by the order card once an order was handed in: the order and the slots whose items it took.
class CompleteOrderEventArgs : public IEventArgs {
  public:
    CompleteOrderEventArgs(std::shared_ptr<OrderItem> orderItem, std::vector<Slot*> slots)
        : orderItem(std::move(orderItem)), slots(std::move(slots)) {}

    std::shared_ptr<OrderItem> orderItem;
    std::vector<Slot*> slots;
};
