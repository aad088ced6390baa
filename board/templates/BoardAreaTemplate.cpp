/*
 * Puts the loader on the given node, and the grid and the board view together on one stretched
 * child, then returns the loader and the view so that the caller can go on wiring them.
 */
#include "board/templates/BoardAreaTemplate.h"

#include "board/loading/BoardLoader.h"
#include "board/views/BoardDisplay.h"
#include "ui/layout/FlexibleLayoutGroup.h"

namespace BoardAreaTemplate {

Area Build(engine::UiNode& node, const std::string& slotTemplate, engine::Vector2 cellSize,
           engine::Vector2 spacing) {
    Area area;
    area.loader = node.object()->AddComponent<BoardLoader>();
    engine::UiNode board = node.Child("Board").Stretch();
    auto* grid = board.object()->AddComponent<FlexibleLayoutGroup>();
    grid->SetCellSize(cellSize);
    // The lower limit is half the asked size: 96 by 96 gives 48 by 48.
    grid->SetMinCellSize({cellSize.x / 2, cellSize.y / 2});
    grid->SetSpacing(spacing);
    grid->SetPreserveCellAspectRatio(true);
    grid->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    area.display = board.object()->AddComponent<BoardDisplay>();
    area.display->grid = grid;
    area.display->slotDisplayTemplate = slotTemplate;
    return area;
}

}  // namespace BoardAreaTemplate
