#pragma once

#include "foundation/serialization/INode.h"

// Save forms of the reward classes, written by the node serializer in field order.

class RewardNode : public Halvorn::Serialization::INode {};

class ResourceRewardNode : public RewardNode {
  public:
    int count = 0;
    // The resource item description's id.
    int id = 0;
};

class OrderCapacityRewardNode : public RewardNode {
  public:
    int count = 0;
    int boardId = 0;
    bool regularOrderCapacity = false;
    bool starOrderCapacity = false;
};

class StarOrderRewardNode : public RewardNode {
  public:
    int count = 0;
    int boardId = 0;
};

// A mergeable reward's node carries no reward type.
class MergeableRewardNode : public Halvorn::Serialization::INode {
  public:
    int itemId = 0;
    int count = 0;
    int boardId = 0;
};

// Registers the reward nodes with reflection. Harmless to call more than once.
void RegisterRewardRecordTypes();
