#pragma once

#include <vector>

#include "board/model/GridPosition.h"
#include "board/model/SlotFilter.h"
#include "engine/math/Vector2.h"
#include "foundation/locator/IServiceConsumer.h"
#include "ui/screen/SwipeTween.h"

class BoardDisplay;
class SlotDisplay;

// The hand that swipes from one board cell to another to show a move. Each end is a fixed cell
// or the first cell whose slot matches a filter (never one of ignoreCells, never one picked
// before by this tween, so the end is never the start). The start cell is made draggable and
// the end cell droppable, so the shown move is the one the player can make. Without a board,
// or without a cell for either end, the hand does not play (a warning says why).
class BoardCellSwipeTween : public SwipeTween, public Halvorn::IServiceConsumer {
  public:
    bool isStartCellFixed = false;
    GridPosition startCellPosition;
    SlotFilter startSlotFilter;
    bool isEndCellFixed = false;
    GridPosition endCellPosition;
    SlotFilter endSlotFilter;
    std::vector<GridPosition> ignoreCells;
    engine::Vector2 startOffset;
    engine::Vector2 endOffset;
    float zDepth = 0;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
    BoardDisplay* boardDisplay = nullptr;
    std::vector<SlotDisplay*> foundSlots;

    void AssignServices(Halvorn::IServiceLocator& locator) override { serviceLocator = &locator; }
    void OnEnable() override;

  protected:
    engine::Vector3 GetStartPosition() override;
    engine::Vector3 GetEndPosition() override;
    engine::Tween::Ptr SetupTween(engine::Vector3 startPosition, engine::Vector3 endPosition) override;

  private:
    SlotDisplay* FindSlot(bool isFixed, const GridPosition& position, const SlotFilter& filter);
    // The cell of one end, remembered among the found ones; `found` says whether there is one.
    SlotDisplay* Pick(bool isFixed, const GridPosition& position, const SlotFilter& filter, bool& found);
    engine::Vector3 PositionOf(const SlotDisplay& slotDisplay, engine::Vector2 offset) const;

    // Whether this play found a cell for each end.
    bool startFound_ = false;
    bool endFound_ = false;
};
