/*
 * Sells one decoration at a time: a refused check or payment returns before an item is added, and
 * a paid one is added to the live model, passed to the validation service and then announced.
 */
#include "meta/areas/DecorationControlller.h"

#include "state/user/LocalUser.h"

bool DecorationControlller::CanPurchaseDecoration(
    const DecorationItemDescription& decorationDescription) const {
    return localUser && decorationDescription.IsPurchasable() &&
           decorationDescription.CanAffordCost(*localUser);
}

bool DecorationControlller::TryPurchaseDecoration(const DecorationItemDescription& decorationDescription) {
    if (!CanPurchaseDecoration(decorationDescription))
        return false;
    ResourceCostList paid;
    if (!decorationDescription.TryDeductCost(*localUser, paid))
        return false;
    const auto added = localUser->AddItem(decorationDescription, 1, false);
    if (localUser->validationService)
        localUser->validationService->PurchaseDecoration(decorationDescription);
    // Listeners receive null when AddItem reports no item, so they must test the pointer.
    OnDecorationPurchased(added.empty() ? nullptr : added.front());
    return true;
}

void DecorationControlller::OnDecorationPurchased(const std::shared_ptr<BaseItem>& decorationItem) {
    DecorationPurchased(decorationItem);
}
