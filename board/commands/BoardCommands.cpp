#include "board/commands/BoardCommands.h"

#include "board/commands/BoardFeatureCommands.h"
#include "board/commands/CreateBoardItemCommand.h"
#include "board/commands/GestureCommands.h"
#include "board/commands/SlotItemCommands.h"
#include "board/consumables/ConsumeItemCommand.h"
#include "board/inventory/commands/InventoryCommands.h"
#include "state/commands/IValidationService.h"

void RegisterBoardCommands(IValidationService& validationService) {
    validationService.RegisterCommand<CreateBoardItemCommand>();
    validationService.RegisterCommand<CreateInventoryItemCommand>();
    validationService.RegisterCommand<ConsumeItemCommand>();
    validationService.RegisterCommand<CreateSlotItemCommand>();
    validationService.RegisterCommand<DestroySlotItemCommand>();
    validationService.RegisterCommand<ReplaceSlotItemCommand>();
    validationService.RegisterCommand<ClearSlotItemCommand>();
    validationService.RegisterCommand<MergeItemsCommand>();
    validationService.RegisterCommand<MixItemsCommand>();
    validationService.RegisterCommand<MoveItemsCommand>();
    validationService.RegisterCommand<DropOutcomeCommand>();
    validationService.RegisterCommand<SellSlotItemCommand>();
    validationService.RegisterCommand<UndoSellSlotItemCommand>();
    validationService.RegisterCommand<ShowNearbySlotsCommand>();
    validationService.RegisterCommand<ApplyMergeableRewardToBoardCommand>();
}
