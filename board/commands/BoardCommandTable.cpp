/*
 * Merges two sets of command rows by place number and registers the result with a validation
 * service. The board's own rows are rebuilt on each call, while joined rows live in one static
 * table. Registering and unregistering both read the merged rows afresh, so a Join must come
 * before RegisterAll to take part, and one made between the two calls changes what the second one
 * sees.
 */
#include "board/commands/BoardCommandTable.h"

#include <array>
#include <optional>
#include <string>

#include "board/commands/BoardFeatureCommands.h"
#include "board/commands/CreateBoardItemCommand.h"
#include "board/commands/GestureCommands.h"
#include "board/commands/SlotItemCommands.h"
#include "board/consumables/ConsumeItemCommand.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "board/producers/ProduceItemCommand.h"
#include "board/producers/ProducerCommands.h"
#include "foundation/util/Exceptions.h"

namespace BoardCommandTable {
namespace {

using Places = std::array<std::optional<BoardCommandRow>, kPlaces + 1>;

// The board's own rows. A row of a board feature that is not built yet joins at its place
// (the number) when it is.
Places BoardRows() {
    // Sized kPlaces + 1, so a place number indexes it directly and element 0 stays empty.
    Places rows;
    rows[1] = BoardCommandRow::Of<MergeItemsCommand>();
    rows[2] = BoardCommandRow::Of<MixItemsCommand>();
    rows[3] = BoardCommandRow::Of<MoveItemsCommand>();
    rows[4] = BoardCommandRow::Of<DropOutcomeCommand>();
    // Used alone to rewrite the board's saved layout.
    rows[5] = BoardCommandRow::Of<BoardValidationCommand>();
    rows[6] = BoardCommandRow::Of<ProduceItemCommand>();
    rows[7] = BoardCommandRow::Of<SetProducerCommand>();
    rows[8] = BoardCommandRow::Of<ClearSlotItemCommand>();
    rows[9] = BoardCommandRow::Of<SellSlotItemCommand>();
    rows[10] = BoardCommandRow::Of<ShowNearbySlotsCommand>();
    rows[11] = BoardCommandRow::Of<UndoSellSlotItemCommand>();
    rows[12] = BoardCommandRow::Of<SetNextGenerationProducerCommand>();
    rows[13] = BoardCommandRow::Of<SetGeneratorCommand>();
    rows[14] = BoardCommandRow::Of<StartGeneratorCycleCommand>();
    rows[15] = BoardCommandRow::Of<FinishGeneratorCycleCommand>();
    rows[16] = BoardCommandRow::Of<CreateBoardItemCommand>();
    rows[17] = BoardCommandRow::Of<CreateInventoryItemCommand>();
    rows[18] = BoardCommandRow::Of<ConsumeItemCommand>();
    rows[19] = BoardCommandRow::Of<CreateSlotItemCommand>();
    rows[20] = BoardCommandRow::Of<DestroySlotItemCommand>();
    rows[21] = BoardCommandRow::Of<ReplaceSlotItemCommand>();
    rows[22] = BoardCommandRow::Of<SkipProducerRechargeCommand>();
    // 23 CreateOrderValidationCommand, 24 CompleteOrderValidationCommand: orders, joined from above.
    rows[25] = BoardCommandRow::Of<ApplyMergeableRewardToBoardCommand>();
    return rows;
}

// Built on first use, so a layer can join rows even during static initialisation; they stay until
// the process ends.
Places& Joined() {
    static Places joined;
    return joined;
}

}  // namespace

std::vector<BoardCommandRow> Rows() {
    const Places own = BoardRows();
    const Places& joined = Joined();
    std::vector<BoardCommandRow> rows;
    for (int place = 1; place <= kPlaces; ++place) {
        // A joined row hides the board's own at the same place. With nothing joined, places 23 and
        // 24 are skipped and the result has 23 rows, with ApplyMergeableRewardToBoardCommand last
        // at index 22.
        if (joined[place])
            rows.push_back(*joined[place]);
        else if (own[place])
            rows.push_back(*own[place]);
    }
    return rows;
}

void Join(int place, BoardCommandRow row) {
    // Place 0 is refused although the array has that element, since Rows starts at 1 and would
    // never return it.
    if (place < 1 || place > kPlaces)
        throw Halvorn::ArgumentOutOfRangeException("No place " + std::to_string(place) +
                                                   " in the board command table.");
    Joined()[place] = std::move(row);
}

void RegisterAll(IValidationService& validationService) {
    for (const BoardCommandRow& row : Rows()) validationService.RegisterCommand(row.type, row.create);
}

void UnregisterAll(IValidationService& validationService) {
    for (const BoardCommandRow& row : Rows()) validationService.UnregisterCommand(row.type);
}

}  // namespace BoardCommandTable
