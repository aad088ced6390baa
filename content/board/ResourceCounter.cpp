/*
 * Shows the summed stack counts of the listed resources on a label. AssignServices finds each item
 * with the local user and subscribes Refresh to its count event, so any change adds up all stacks
 * afresh. The ids are read only there and must be set before it runs.
 */
#include "content/board/ResourceCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/IAccountManager.h"
#include "state/costs/BalanceData.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"

void ResourceCounter::AssignServices(Halvorn::IServiceLocator& locator) {
    // Comes first so that a repeated call leaves no doubled subscriptions. Without a user the list
    // stays empty and the label shows 0.
    Unsubscribe();
    auto* accounts = locator.GetServiceOrDefault<IAccountManager>();
    LocalUser* user = accounts ? accounts->localUserShared().get() : nullptr;
    if (user)
        for (int id : itemDescriptionIds) {
            // A resource the player has never held yet is held at 0 from now on (as the
            // permanent currencies are), so the counter follows its first grant.
            const ItemDescription* description = FindBalanceData<ItemDescription>(id);
            Watched watched{description ? user->FindOrCreateItem(*description) : nullptr, 0};
            if (watched.item)
                if (StackableComponent* stack = watched.item->stackableComponent())
                    watched.subscription = stack->CountUpdatedEvent.Add([this] { Refresh(); });
            // Entries with a null item are kept too, which is why the other methods test for it.
            watched_.push_back(std::move(watched));
        }
    Refresh();
}

// Stacks of 30 and 5 give 35.
int ResourceCounter::count() const {
    int total = 0;
    for (const Watched& watched : watched_)
        if (watched.item)
            if (const StackableComponent* stack = watched.item->stackableComponent())
                total += stack->count();
    return total;
}

void ResourceCounter::Refresh() {
    if (label)
        label->SetText(std::to_string(count()));
}

// The callbacks capture this, so they must be gone before the counter is destroyed.
void ResourceCounter::Unsubscribe() {
    for (Watched& watched : watched_)
        if (watched.item && watched.subscription)
            if (StackableComponent* stack = watched.item->stackableComponent())
                stack->CountUpdatedEvent.Remove(watched.subscription);
    watched_.clear();
}
