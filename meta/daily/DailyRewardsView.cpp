/*
 * Redeeming goes to the controller that AssignServices looked up; when none is held, the handler
 * pays nothing and only goes back.
 */
#include "meta/daily/DailyRewardsView.h"

#include "foundation/locator/IServiceLocator.h"
#include "meta/daily/DailyRewards.h"

void DailyRewardsView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    RewardsView::AssignServices(serviceLocator);
    dailyRewardsController_ = serviceLocator.GetServiceOrDefault<DailyRewardsController>();
}

void DailyRewardsView::OnRedeem() {
    if (dailyRewardsController_)
        dailyRewardsController_->RedeemRewards();
    Back();
}
