/*
 * Sums what the local user holds of the configured items and writes the total into a text label.
 * Enabling looks the items up and subscribes Refresh to their stack counts; disabling
 * unsubscribes. Both go through Listen, whose flag keeps the subscriptions paired over the shared
 * item list.
 */
#include "meta/views/home/HudCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "foundation/locator/IServiceLocator.h"
#include "state/accounts/IAccountManager.h"
#include "state/items/BaseItem.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"

void HudCounter::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    accountManager_ = serviceLocator.GetServiceOrDefault<IAccountManager>();
}

void HudCounter::Listen(bool listen) {
    if (listen == listening_)
        return;
    // Items without a stack component get no subscription, yet Refresh still asks the user for
    // their count.
    for (const std::shared_ptr<BaseItem>& item : items_) {
        StackableComponent* stack = item->FindComponent<StackableComponent>();
        if (!stack)
            continue;
        if (listen)
            stack->CountUpdatedEvent.Add(this, &HudCounter::Refresh);
        else
            stack->CountUpdatedEvent.Remove(this, &HudCounter::Refresh);
    }
    listening_ = listen;
}

void HudCounter::OnEnable() {
    // Must come before the clear: Listen(false) walks the old list, and if that were emptied first
    // its handlers would stay subscribed.
    Listen(false);
    items_.clear();
    if (LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr)
        for (int itemId : itemIds)
            if (std::shared_ptr<BaseItem> item = user->FindItem(itemId))
                items_.push_back(std::move(item));
    Listen(true);
    Refresh();
}

void HudCounter::OnDisable() {
    Listen(false);
}

void HudCounter::Refresh() {
    LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr;
    // Without a user the label shows 0; holdings of 3 and 4 show 7.
    int count = 0;
    if (user)
        for (const std::shared_ptr<BaseItem>& item : items_)
            if (const ItemDescription* description = item->itemDescription())
                count += user->GetItemCount(*description);
    if (engine::TextGraphic* label = countText.Get())
        label->SetText(std::to_string(count));
}
