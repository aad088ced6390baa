/*
 * Works out where a swipe hint starts and ends on the board, and opens those two cells for the
 * move. Enabling looks up the board and then runs the base tween. The start is picked before the
 * end, and both picks go into foundSlots, which later searches skip. Two flags carry the outcome
 * of the picks to SetupTween, which refuses to play when the board or an end is missing.
 */
#include "tutorial/overlays/BoardCellSwipeTween.h"

#include <algorithm>

#include "board/views/BoardDisplay.h"
#include "board/views/SlotDisplay.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/locator/IServiceLocator.h"

void BoardCellSwipeTween::OnEnable() {
    // The board is looked up anew at each enabling, and before the base runs, because the base can
    // start the play at once and the picks need the board by then.
    boardDisplay = serviceLocator ? serviceLocator->GetServiceOrDefault<BoardDisplay>() : nullptr;
    SwipeTween::OnEnable();
}

SlotDisplay* BoardCellSwipeTween::FindSlot(bool isFixed, const GridPosition& position,
                                           const SlotFilter& filter) {
    if (!boardDisplay)
        return nullptr;
    // A fixed cell is taken as the board gives it: the filter, ignoreCells and the earlier picks
    // matter to the search below, not here.
    if (isFixed)
        return boardDisplay->GetSlotDisplay(position);
    for (SlotDisplay* candidate : boardDisplay->GetSlotDisplays()) {
        const Slot* slot = candidate->slot();
        if (!slot)
            continue;
        if (std::find(ignoreCells.begin(), ignoreCells.end(), slot->position) != ignoreCells.end())
            continue;
        // Picks stay in the list after the hint is disabled, so a replay by filter looks for cells
        // it has not shown yet.
        if (std::find(foundSlots.begin(), foundSlots.end(), candidate) != foundSlots.end())
            continue;
        if (filter.Match(*slot))
            return candidate;
    }
    return nullptr;
}

engine::Vector3 BoardCellSwipeTween::GetStartPosition() {
    SlotDisplay* start = Pick(isStartCellFixed, startCellPosition, startSlotFilter, startFound_);
    // The zero vector is a mere placeholder. SetupTween goes by startFound_, so a cell that really
    // lies at zero is not mistaken for a missing one.
    if (!start)
        return {};
    start->SetIsDraggable(true);
    return PositionOf(*start, startOffset);
}

engine::Vector3 BoardCellSwipeTween::GetEndPosition() {
    // With the same filter for both ends and matches at (0,0) and (1,0), the start has already
    // taken (0,0), so this pick gives (1,0).
    SlotDisplay* end = Pick(isEndCellFixed, endCellPosition, endSlotFilter, endFound_);
    if (!end)
        return {};
    end->SetIsMergeable(true);
    return PositionOf(*end, endOffset);
}

SlotDisplay* BoardCellSwipeTween::Pick(bool isFixed, const GridPosition& position, const SlotFilter& filter,
                                       bool& found) {
    SlotDisplay* picked = FindSlot(isFixed, position, filter);
    // Written on failure too, so a success from an earlier play cannot linger.
    found = picked != nullptr;
    if (picked)
        foundSlots.push_back(picked);
    return picked;
}

engine::Tween::Ptr BoardCellSwipeTween::SetupTween(engine::Vector3 startPosition,
                                                   engine::Vector3 endPosition) {
    // The board is tested first for the warning's sake: without one both flags are false as well,
    // and the message would blame the cells.
    if (!boardDisplay || !startFound_ || !endFound_) {
        engine::Log::Warning(!boardDisplay ? "The swipe hint has no board to point at."
                                           : "The swipe hint finds no cell for its start or its end.",
                             name());
        return nullptr;
    }
    return SwipeTween::SetupTween(startPosition, endPosition);
}

engine::Vector3 BoardCellSwipeTween::PositionOf(const SlotDisplay& slotDisplay,
                                                engine::Vector2 offset) const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(slotDisplay.transform());
    if (!rect)
        return {offset.x, offset.y, zDepth};
    const auto corners = rect->GetWorldCorners();
    // The mean of the four corners is the middle of the cell wherever its pivot sits: corner x
    // values 0, 0, 80 and 80 give 40.
    const engine::Vector3 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    const engine::Canvas* canvas = slotDisplay.gameObject()->GetComponentInParent<engine::Canvas>(true);
    // On a screen-space overlay canvas world positions already are screen positions, so no camera
    // takes part. Other canvases convert through their own camera.
    const engine::Camera* camera = canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay
                                       ? canvas->worldCamera.Get()
                                       : nullptr;
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, centre);
    // The cell and the hand may sit on different canvases, so the position goes through screen
    // space. Without a parent rect for the hand, the screen point itself is used.
    engine::Vector3 world{screen.x, screen.y, 0};
    const engine::Transform* target = targetTransform.Get();
    const auto* parent =
        target && target->parent() ? dynamic_cast<const engine::RectTransform*>(target->parent()) : nullptr;
    if (parent)
        engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(parent, screen, nullptr, world);
    // The offset is added after the conversion, so it counts in the hand's world units, and zDepth
    // replaces the depth.
    return {world.x + offset.x, world.y + offset.y, zDepth};
}
