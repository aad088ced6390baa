/*
 * Finds the board cell an overlay is to cover by asking the located board for the cells showing
 * one item description.
 */
#include "tutorial/overlays/BoardCellOverlayRectTransform.h"

#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/items/ItemDescription.h"

engine::RectTransform* BoardCellOverlayRectTransform::FindTarget() {
    const ItemDescription* description = mergeableItemDescription.get();
    BoardDisplay* board = serviceLocator ? serviceLocator->GetServiceOrDefault<BoardDisplay>() : nullptr;
    if (!description || !board)
        return nullptr;
    const std::vector<SlotDisplay*> cells = board->GetSlotDisplaysWithItem(*description);
    // For cells (2,0) and (3,1), in that order, the result is the transform of (2,0).
    return cells.empty() ? nullptr : dynamic_cast<engine::RectTransform*>(cells.front()->transform());
}
