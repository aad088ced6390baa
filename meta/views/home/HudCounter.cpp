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
    StackableComponent* stack = item_ ? item_->FindComponent<StackableComponent>() : nullptr;
    if (!stack || listen == listening_)
        return;
    if (listen)
        stack->CountUpdatedEvent.Add(this, &HudCounter::Refresh);
    else
        stack->CountUpdatedEvent.Remove(this, &HudCounter::Refresh);
    listening_ = listen;
}

void HudCounter::OnEnable() {
    Listen(false);
    LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr;
    item_ = user ? user->FindItem(itemId) : nullptr;
    Listen(true);
    Refresh();
}

void HudCounter::OnDisable() {
    Listen(false);
}

void HudCounter::Refresh() {
    LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr;
    int count = 0;
    if (user)
        if (const ItemDescription* description = item_ ? item_->itemDescription() : nullptr)
            count = user->GetItemCount(*description);
    if (engine::TextGraphic* label = countText.Get())
        label->SetText(std::to_string(count));
}
