/*
 * Draws the local user's level item and passes the button press to the level-up command. Awake
 * finds the item through the account manager, so services have to be assigned before it; OnEnable
 * hands the item to the display and refreshes. A refresh rebuilds the reward rows, refreshes the
 * child displays and then waits in a routine for the animated ones before raising LevelUpComplete.
 * OnLevelUp does not redraw: that takes a separate call to RefreshVisuals.
 */
#include "meta/level/PlayerLevelView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/level/PlayerLevelDisplays.h"
#include "meta/level/PlayerLevelUpValidationCommand.h"
#include "state/accounts/IAccountManager.h"
#include "state/commands/IValidationService.h"
#include "state/meta_api/RewardDescription.h"
#include "state/user/LocalUser.h"
#include "ui/displays/IAsyncRefreshable.h"
#include "ui/displays/IConsumer.h"
#include "ui/displays/IRefreshable.h"

void PlayerLevelView::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    View::AssignServices(serviceLocator);
    accountManager_ = serviceLocator.GetService<IAccountManager>();
    levelUpValidationCommand_ =
        &serviceLocator.GetService<IValidationService>()->GetCommand<PlayerLevelUpValidationCommand>();
}

void PlayerLevelView::Awake() {
    View::Awake();
    if (accountManager_ && accountManager_->localUserShared())
        playerLevelItem_ = accountManager_->localUserShared()->FindItem<PlayerLevelItem>();
}

void PlayerLevelView::OnEnable() {
    View::OnEnable();
    if (PlayerLevelItemDisplay* display = playerLevelDisplay.Get())
        display->SetObjectToConsume(playerLevelItem_);
    RefreshVisuals();
}

void PlayerLevelView::RefreshVisuals() {
    refreshables_.clear();
    asyncRefreshables_.clear();
    // Ends the wait of an earlier refresh, which then never raises LevelUpComplete; a refresh cut
    // short by the next one is not reported.
    StopAllRoutines();
    if (engine::Button* button = levelUpButton.Get())
        button->SetInteractable(playerLevelItem_ && playerLevelItem_->CanLevelUp());

    // The rows show what the next level-up pays.
    if (engine::Transform* container = rewardContainer.Get()) {
        // Destruction waits for the end of the frame: the old rows go out of sight now.
        for (int i = container->childCount(); i-- > 0;) {
            engine::GameObject* old = container->GetChild(i)->gameObject();
            old->SetActive(false);
            engine::Destroy(old);
        }
        // A level-up pays the row of the level being left, hence currentLevel and not the next
        // one.
        if (playerLevelItem_ && playerLevelItem_->currentLevel && serviceLocator() &&
            !rewardTemplate.empty()) {
            for (const auto& reward : playerLevelItem_->currentLevel->rewards.rewards) {
                engine::GameObject* row =
                    ServiceLocatorExtensions::InstantiatePrefab(*serviceLocator(), rewardTemplate, container);
                if (!row)
                    continue;
                // The row gets a bare pointer; the level description goes on owning the reward.
                if (auto* consumer = row->GetComponent<IConsumer<const RewardDescription*>>())
                    consumer->SetObjectToConsume(reward.get());
            }
        }
    }

    // Collected after the rows are built, so that the new rows are refreshed too.
    for (IRefreshable* refreshable : gameObject()->GetComponentsInChildren<IRefreshable>()) {
        refreshables_.push_back(refreshable);
        if (auto* async = dynamic_cast<IAsyncRefreshable*>(refreshable))
            asyncRefreshables_.push_back(async);
        refreshable->Refresh();
    }
    // With nothing animated the routine finishes inside this call, so listeners can run before
    // RefreshVisuals returns.
    StartRoutine(WaitForAsyncRefreshables());
}

// Asks the collected parts again on each resume and ends once none is refreshing.
engine::Routine PlayerLevelView::WaitForAsyncRefreshables() {
    const auto refreshing = [this] {
        for (IAsyncRefreshable* async : asyncRefreshables_)
            if (async->isRefreshing())
                return true;
        return false;
    };
    while (refreshing()) co_yield nullptr;
    LevelUpComplete.Invoke();
}

void PlayerLevelView::OnLevelUp() {
    // No callbacks are passed, so a refused level-up goes unreported here.
    if (levelUpValidationCommand_)
        levelUpValidationCommand_->Run(nullptr, nullptr, false);
}
