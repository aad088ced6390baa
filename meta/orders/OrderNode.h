#pragma once

#include <memory>
#include <vector>

#include "foundation/serialization/INode.h"
#include "state/items/ItemNode.h"

// Save form of one item an order asks for.
class OrderMergeableNode : public Halvorn::Serialization::INode {
  public:
    int itemId = 0;
    int requiredCount = 0;
};

// Save form of an open order: what it asks for, who asked and on which board. Its rewards are
// not saved; a restored order rolls them again.
class OrderNode : public ItemNode {
  public:
    std::vector<std::shared_ptr<OrderMergeableNode>> mergeables;
    int customerId = 0;
    int boardId = 0;
};
