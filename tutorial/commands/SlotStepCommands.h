#pragma once

#include <vector>

#include "board/model/GridPosition.h"
#include "board/model/SlotFilter.h"
#include "tutorial/commands/BoardStepCommand.h"

// The board switches a tutorial flips: whether items may be dragged from a slot, dropped onto it
// or tapped, and which slots are drawn without the dimming overlay.

class SetAllSlotsDraggableStepCommand : public BoardStepCommand {
  public:
    bool isDraggable = false;
    void Run() override;
};

// Skips hidden slots unless affectHiddenSlots; each slot's first active highlight changes.
class SetAllSlotsHighlightedStepCommand : public BoardStepCommand {
  public:
    bool isHighlighted = false;
    bool affectHiddenSlots = false;
    void Run() override;
};

class SetAllSlotsInteractableStepCommand : public BoardStepCommand {
  public:
    bool interactable = false;
    void Run() override;
};

class SetAllSlotsMergeableStepCommand : public BoardStepCommand {
  public:
    bool isMergeable = false;
    void Run() override;
};

class SetSlotDraggableStepCommand : public BoardStepCommand {
  public:
    GridPosition slotPosition;
    bool isDraggable = false;
    void Run() override;
};

// For each position in order, the highlight under that slot view (inactive ones included).
class SetSlotHighlightedStepCommand : public BoardStepCommand {
  public:
    std::vector<GridPosition> slots;
    bool isHighlighted = false;
    void Run() override;
};

// Every slot view whose slot matches the filter.
class SetSlotInteractableStepCommand : public BoardStepCommand {
  public:
    SlotFilter slotFilter;
    bool interactable = false;
    void Run() override;
};

class SetSlotMergeableStepCommand : public BoardStepCommand {
  public:
    GridPosition slotPosition;
    bool isMergeable = false;
    void Run() override;
};
