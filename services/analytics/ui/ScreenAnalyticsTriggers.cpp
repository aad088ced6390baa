/*
 * Subscribes to the creation of screens and gives their buttons a trigger, chosen by whether the
 * screen contains a board display.
 */
#include "services/analytics/ui/ScreenAnalyticsTriggers.h"

#include "board/views/BoardDisplay.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "services/analytics/ui/BoardUIAnalyticsEventTrigger.h"
#include "ui/views/View.h"
#include "ui/views/ViewManager.h"

void ScreenAnalyticsTriggers::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    // Dropping the old subscription first keeps a repeated injection from handling each new screen
    // twice.
    Release();
    viewManager_ = serviceLocator.GetServiceOrDefault<ViewManager>();
    if (viewManager_)
        subscription_ = viewManager_->ViewCreated.Add([this](View* view) { OnViewCreated(view); }, this);
}

void ScreenAnalyticsTriggers::OnDestroy() {
    Release();
}

void ScreenAnalyticsTriggers::ReleaseServices() {
    Release();
}

void ScreenAnalyticsTriggers::Release() {
    // An id of 0 stands for no subscription. Clearing both fields lets OnDestroy follow
    // ReleaseServices without removing anything twice.
    if (viewManager_ && subscription_)
        viewManager_->ViewCreated.Remove(subscription_);
    viewManager_.Reset();
    subscription_ = 0;
}

void ScreenAnalyticsTriggers::OnViewCreated(View* view) {
    if (view)
        AttachTriggers(*view);
}

void ScreenAnalyticsTriggers::AttachTriggers(View& view) {
    engine::GameObject* root = view.gameObject();
    if (!root)
        return;
    // The search includes inactive children, so a board display that is switched off when its
    // screen is created still selects the board's trigger.
    if (root->GetComponentInChildren<BoardDisplay>(/*includeInactive=*/true))
        UIAnalyticsEventTrigger::AttachToButtons<BoardUIAnalyticsEventTrigger>(*root);
    else
        UIAnalyticsEventTrigger::AttachToButtons(*root);
}
