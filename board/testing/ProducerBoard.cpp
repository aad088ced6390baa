/*
 * Owns a world with board and producer content and shows a board on it only when asked, so a test
 * can add producers first. Show builds the scene that Place, the component lookups and Ids work
 * on, so it has to be called before them.
 */
#include "board/testing/ProducerBoard.h"

#include "board/commands/SlotItemCommands.h"
#include "state/items/components/StackableComponent.h"

ProducerBoard::ProducerBoard(const std::vector<std::string>& rows) : rows_(rows) {
    world.locator.Register(&clock);
}

ProducerBoard::~ProducerBoard() {
    // The scene goes first, while the clock is still registered and the world it refers to is
    // intact.
    scene.reset();
    world.locator.Unregister(&clock);
}

BoardScene& ProducerBoard::Show() {
    // The board scene registers the board's command table, the producers' commands among them.
    scene = std::make_unique<BoardScene>(world, content.AddBoard(rows_));
    return *scene;
}

std::shared_ptr<BaseItem> ProducerBoard::Place(int id, int x, int y) {
    // No callbacks are passed, so the outcome is seen only in what the slot holds afterwards.
    scene->Command<CreateSlotItemCommand>().Run(scene->boardItem, &scene->slot(x, y), id, nullptr, nullptr);
    return scene->slot(x, y).item;
}

GeneratorItemComponent* ProducerBoard::GeneratorAt(int x, int y) const {
    const auto& item = scene->slot(x, y).item;
    return item ? item->FindComponent<GeneratorItemComponent>() : nullptr;
}

StackableComponent* ProducerBoard::StackAt(int x, int y) const {
    const auto& item = scene->slot(x, y).item;
    return item ? item->stackableComponent() : nullptr;
}

// Separators stand only between cells and rows. A 2 by 2 board with A1 at the top left and B2 at
// the bottom right gives "30101 .|. 30202".
std::string ProducerBoard::Ids() const {
    std::string ids;
    const Board& board = scene->board();
    for (int y = 0; y < board.rows(); ++y) {
        for (int x = 0; x < board.columns(); ++x) {
            const Slot* slot = board.GetSlot(x, y);
            ids += slot->isEmpty() ? std::string(".") : std::to_string(slot->itemDescriptionId);
            ids += x + 1 < board.columns() ? " " : "";
        }
        ids += y + 1 < board.rows() ? "|" : "";
    }
    return ids;
}
