#pragma once

#include <vector>

// What the requirement context reads of a board item: the ids of the unique
// orders completed on that board. The board item class implements it.
class IBoardItem {
  public:
    virtual ~IBoardItem() = default;
    virtual const std::vector<int>& completedUniqueOrders() const = 0;
};
