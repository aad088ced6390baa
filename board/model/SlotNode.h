#pragma once

#include <memory>
#include <vector>

#include "foundation/serialization/INode.h"

// Save form of one board cell. isLocked is written true for a hidden cell too.
class SlotNode : public Halvorn::Serialization::INode {
  public:
    int xPosition = 0;
    int yPosition = 0;
    int itemDescriptionId = 0;
    int itemUid = 0;
    bool isLocked = false;
    bool isHidden = false;
};

// Save form of a board: its cells and its size.
class BoardNode : public Halvorn::Serialization::INode {
  public:
    std::vector<std::shared_ptr<SlotNode>> slots;
    int rows = 0;
    int columns = 0;
};
