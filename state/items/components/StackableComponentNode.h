#pragma once

#include "state/items/ItemNode.h"

// Save form of a stack: the count and the effective limit.
class StackableComponentNode : public ItemComponentNode {
  public:
    int count = 0;
    int maxCount = 0;
};

class StackableComponentDescription;

// Save-side twins of the stack's queries.
struct StackableComponentNodeExtensions {
    // True when the description has a limit above 0 and the record's count reached it.
    static bool IsAtMaxCount(const StackableComponentNode& node,
                             const StackableComponentDescription& description);
    static bool IsEmpty(const StackableComponentNode& node) { return node.count == 0; }
};
