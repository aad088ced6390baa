/*
 * Production works in two stages: TryChangeModel alters the live board and user, and
 * OfflineValidation copies the result into the user's save node. Both Run overloads end in the
 * base drop command, and TryChangeModel calls the base again to place the rolled ids. The producer
 * kept by Run serves both stages, and error carries the reason for a refusal from TryChangeModel
 * to the caller's callback.
 */
#include "board/producers/ProduceItemCommand.h"

#include "board/model/Board.h"
#include "board/model/BoardItem.h"
#include "board/producers/ProducerCommands.h"
#include "board/producers/ProducerItemComponent.h"
#include "board/views/SlotDisplay.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

void ProduceItemCommand::Run(SlotDisplay* producerSlot, SlotsAction successCallback,
                             ErrorAction failCallback) {
    Slot* slot = producerSlot ? producerSlot->slot() : nullptr;
    ProducerItemComponent* producer =
        slot && slot->item ? slot->item->FindComponent<ProducerItemComponent>() : nullptr;
    // The base reports failure without an argument, so this wrapper reads error at the moment the
    // callback runs and gets the value the last attempt left there.
    Run(producerSlot, producer, std::move(successCallback), [this, failCallback] {
        if (failCallback)
            failCallback(error);
    });
}

void ProduceItemCommand::Run(SlotDisplay* producerSlot, ProducerItemComponent* producer,
                             SlotsAction successCallback, Action failCallback) {
    // These fields are set before the base Run because TryChangeModel reads them. A null producer
    // is not stopped here: it goes on with a range of 0, and TryChangeModel refuses it with error
    // still None.
    origin = producerSlot;
    itemComponent = producer;
    error = Error::None;
    const ProducerItemComponentDescription* description = producer ? producer->description() : nullptr;
    DropOutcomeCommand::Run(producerSlot ? producerSlot->slot() : nullptr, {},
                            description ? description->range : 0, std::move(successCallback),
                            std::move(failCallback));
}

bool ProduceItemCommand::TryChangeModel() {
    error = Error::None;
    deductedCosts_.clear();
    ProducerItemComponent* const producer = itemComponent;
    SlotDisplay* const producerSlot = origin;
    if (!producer || !boardItem || !source || !producer->stackableComponent ||
        producer->stackableComponent->IsEmpty())
        return false;
    std::vector<int> rolled;
    if (!producer->TryCreateOutcome(rolled))
        return false;
    if (!producer->CanAfford()) {
        error = Error::CanNotAfford;
        return false;
    }
    // Empty ids in the roll need no slot. A roll of three ids with one empty gives toPlace 2, so
    // one free slot within maxDistance is refused and two are enough.
    int toPlace = 0;
    for (int id : rolled)
        if (id != ItemIdConstants::EMPTY_ITEM_DESCRIPTION_ID)
            ++toPlace;
    // Room for the whole outcome first, so a refused production drops, pays and takes nothing.
    if (boardItem->board().CountFreeSlots(source->position, maxDistance) < toPlace) {
        error = Error::NotEnoughSpace;
        return false;
    }
    itemIds = rolled;
    const bool placed = DropOutcomeCommand::TryChangeModel();
    // A nested command may have run this one again; put the producer's run back.
    itemComponent = producer;
    origin = producerSlot;
    if (!placed) {
        error = Error::NotEnoughSpace;
        return false;
    }
    if (!producer->TryDeduct(deductedCosts_)) {
        error = Error::TryingDeduct;
        return false;
    }
    LocalUser* user = localUser();
    // This copy of the shared pointer keeps the producer item alive through the call, even if
    // taking its last unit clears the slot.
    const std::shared_ptr<BaseItem> producerItem = source->item;
    if (!user || !producerItem || !user->TrySubtractItem(producerItem, 1, true)) {
        error = Error::WhileDeducting;
        return false;
    }
    return true;
}

void ProduceItemCommand::OfflineValidation() {
    if (!itemComponent)
        return;
    if (const ProducerItemComponentDescription* description = itemComponent->description())
        LocalUserNodeExtensions::DeductCosts(*localUserNode(), description->generationCosts, *uidPool());
    BaseItem* producerItem = itemComponent->item;
    std::shared_ptr<ItemNode> node =
        producerItem ? LocalUserNodeExtensions::FindItemByUid(*localUserNode(), producerItem->uid())
                     : nullptr;
    if (!node)
        return;
    // The record takes the values now on the live components, so this must follow the model
    // change.
    ProducerCommand::WriteProducerState(*node, *itemComponent, itemComponent->stackableComponent,
                                        itemComponent->rechargeableComponent);
    SaveBoard();
}
