#pragma once

#include <memory>
#include <vector>

#include "board/model/GridPosition.h"
#include "engine/scene/Component.h"
#include "state/context/IBoardDisplay.h"

class Board;
class BoardItem;
class SlotDisplay;

// The view of a board item: one slot view per slot, built on binding. Registered as a service
// while it shows a board; commands find the board through it.
class BoardDisplay : public engine::Component, public IBoardDisplay {
  public:
    // Builds one slot view (with its item view and merge behaviour) per slot of the board item.
    void SetObjectToConsume(BoardItem* boardItem);
    BoardItem* objectToConsume() const { return boardItem_; }
    Board* board() const;

    bool hasSceneObject() const override { return gameObject() != nullptr; }
    bool isReady() const override { return ready_; }
    BaseItem* boardItem() const override;

    // The slot view at a grid position, or none.
    SlotDisplay* GetSlotDisplay(const GridPosition& position) const;
    const std::vector<SlotDisplay*>& GetSlotDisplays() const { return slotDisplays_; }

  private:
    BoardItem* boardItem_ = nullptr;
    std::vector<SlotDisplay*> slotDisplays_;
    bool ready_ = false;
};
