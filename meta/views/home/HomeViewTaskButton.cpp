/*
 * Recounts the affordable tasks whenever something that can change the number happens: the star
 * count, a completed task or another active area. AssignServices has to come before OnEnable,
 * which subscribes to the three sources, and OnDisable removes the same three. Their handlers all
 * lead to Refresh, which reads the current state afresh and keeps no count of its own.
 */
#include "meta/views/home/HomeViewTaskButton.h"

#include <algorithm>
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/MetaEvents.h"
#include "meta/views/home/AffordableTasks.h"
#include "state/accounts/IAccountManager.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/meta_api/AreaItems.h"
#include "state/user/LocalUser.h"
#include "ui/labels/CountLabel.h"

void HomeViewTaskButton::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    accountManager_ = serviceLocator.GetService<IAccountManager>();
    areaController_ = serviceLocator.GetService<AreaController>();
    eventBus_ = serviceLocator.GetService<EventBus>();
    // Looked up once and held, so OnEnable and OnDisable work on the same item.
    if (const std::shared_ptr<LocalUser>& user = accountManager_->localUserShared())
        starItem_ = user->FindItem(ItemIdConstants::STAR_CURRENCY_ID);
}

void HomeViewTaskButton::OnEnable() {
    // One flag stands for all three subscriptions, so they are added and removed together and
    // never doubled.
    if (!listening_) {
        // Without the star item the button still follows completed tasks and area changes.
        if (starItem_)
            if (auto* stack = starItem_->FindComponent<StackableComponent>())
                stack->CountUpdatedEvent.Add(this, &HomeViewTaskButton::OnStarCountUpdated);
        if (eventBus_)
            eventBus_->Subscribe<CompleteTaskSuccessEventArgs>(this,
                                                               &HomeViewTaskButton::OnCompleteTaskSuccess);
        if (areaController_)
            areaController_->ActiveAreaChanged.Add(this, &HomeViewTaskButton::OnActiveAreaChanged);
        listening_ = true;
    }
    // Runs on each enable, because events raised while the button was disabled did not reach it.
    Refresh();
}

void HomeViewTaskButton::OnDisable() {
    if (!listening_)
        return;
    // The same null tests as in OnEnable, so a source that was absent there is skipped here as
    // well.
    if (starItem_)
        if (auto* stack = starItem_->FindComponent<StackableComponent>())
            stack->CountUpdatedEvent.Remove(this, &HomeViewTaskButton::OnStarCountUpdated);
    if (eventBus_)
        eventBus_->Unsubscribe<CompleteTaskSuccessEventArgs>(this,
                                                             &HomeViewTaskButton::OnCompleteTaskSuccess);
    if (areaController_)
        areaController_->ActiveAreaChanged.Remove(this, &HomeViewTaskButton::OnActiveAreaChanged);
    listening_ = false;
}

void HomeViewTaskButton::Refresh() {
    const std::shared_ptr<AreaItem> area = areaController_ ? areaController_->activeArea() : nullptr;
    LocalUser* user = accountManager_ ? accountManager_->localUserShared().get() : nullptr;
    // With no area or user the count is 0, and the label is still updated so that no old number
    // stays on it.
    const int affordable = area && user ? AffordableTasks::Count(*area, *user) : 0;
    // Capped for display: 5 affordable tasks show as 2, while 1 shows as 1.
    if (CountLabel* label = countLabel.Get())
        label->SetCount(std::min(affordable, 2));
    // The progress is a float, so it is compared with a tolerance: 0.999995 still reads as
    // complete and 0.99 does not. With no active area the label is hidden.
    if (engine::GameObject* complete = areaCompleteLabel.Get())
        complete->SetActive(area && AffordableTasks::IsFull(area->progress()));
}
