#pragma once

#include <memory>
#include <vector>

#include "board/model/BoardItem.h"
#include "board/model/GridPosition.h"
#include "state/context/IBoardDisplay.h"
#include "ui/displays/GenericItemDisplay.h"

class Board;
class SlotDisplay;

// The view of a board item: one slot view per slot (each with its item view and merge
// behaviour), built when the board item is bound. Registered as a service while it shows a
// board; the board commands find the board through it.
class BoardDisplay : public GenericItemDisplay<BoardItem>, public IBoardDisplay {
  public:
    void SetObjectToConsume(std::shared_ptr<BoardItem> boardItem) override;
    Board* board() const;

    bool hasSceneObject() const override { return gameObject() != nullptr; }
    bool isReady() const override { return ready_; }
    BaseItem* boardItem() const override { return objectToConsume().get(); }

    // The slot view at a grid position, or none.
    SlotDisplay* GetSlotDisplay(const GridPosition& position) const;
    const std::vector<SlotDisplay*>& GetSlotDisplays() const { return slotDisplays_; }

  private:
    void BuildSlots();

    std::vector<SlotDisplay*> slotDisplays_;
    bool ready_ = false;
};
