#pragma once

#include "state/items/ItemNode.h"

// Save form of a stack: the count and the effective limit.
class StackableComponentNode : public ItemComponentNode {
  public:
    int count = 0;
    int maxCount = 0;
};

class StackableComponentDescription;

// Save-side twins of the stack's queries and changes: each change follows the live stack's
// rule (StackCountRule) with the limit the live stack would use.
struct StackableComponentNodeExtensions {
    // The record's own limit when above 0, else the description's (none: no limit).
    static int Limit(const StackableComponentNode& node, const StackableComponentDescription* description);
    static void SetCount(StackableComponentNode& node, const StackableComponentDescription* description,
                         int value);
    static void AddCount(StackableComponentNode& node, const StackableComponentDescription* description,
                         int amount, bool ignoreLimit);
    static void RemoveCount(StackableComponentNode& node, const StackableComponentDescription* description,
                            int amount, bool ignoreLimit);
    // True when the description has a limit above 0 and the record's count reached it.
    static bool IsAtMaxCount(const StackableComponentNode& node,
                             const StackableComponentDescription& description);
    static bool IsEmpty(const StackableComponentNode& node) { return node.count == 0; }
};
