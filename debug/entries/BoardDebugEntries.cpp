/*
 * Supplies the board entries with what they look up: an id text becomes an item description, while
 * the order manager and the recharge controller come from the locator and are null when not
 * registered.
 */
#include "debug/entries/BoardDebugEntries.h"

#include "board/recharges/RechargeableComponentController.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/orders/OrderManager.h"
#include "state/items/ItemDescription.h"

AddBoardItemDebugEntry::AddBoardItemDebugEntry(DebugGroup group) : BoardDebugEntry(group) {
    inputFieldDebugComponent = AddComponent<InputFieldDebugComponent>();
}

bool AddBoardItemDebugEntry::TryGetItemDescription(const std::string& itemDescriptionId,
                                                   const ItemDescription*& itemDescription) const {
    itemDescription =
        FindItemDescriptionFromText(descriptionDatabase, itemDescriptionId, DebugEntryMessages::kIdField);
    return itemDescription != nullptr;
}

OrderManager* AddOrderItemsDebugEntry::orderManager() const {
    return serviceLocator ? serviceLocator->GetServiceOrDefault<OrderManager>() : nullptr;
}

void ForceGeneratorRefillDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    // The base call goes first and throws when no debug service is registered, which leaves the
    // controller pointer as it was.
    BoardSlotDebugEntry::AssignServices(locator);
    rechargeableComponentController = locator.GetServiceOrDefault<RechargeableComponentController>();
}
