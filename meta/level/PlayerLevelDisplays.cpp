/*
 * Shows the player's level and progress from an item that is handed in. The level display
 * subscribes to the item's stack count and redraws itself on each change, while the progress
 * display redraws only when it is given an item or Refresh is called. Both take the fill from
 * progressToNextLevel, so 30 XP of 120 gives 0.25.
 */
#include "meta/level/PlayerLevelDisplays.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/items/components/StackableComponent.h"
#include "ui/widgets/LevelProgressTexts.h"
#include "ui/widgets/ProgressBar.h"

void PlayerLevelLevelDisplay::SetObjectToConsume(std::shared_ptr<PlayerLevelItem> item) {
    // Must come before item_ is replaced, because the subscription is removed through the old
    // item's stack.
    Unsubscribe();
    item_ = std::move(item);
    if (item_)
        if (StackableComponent* stack = item_->stackableComponent())
            countSubscription_ = stack->CountUpdatedEvent.Add([this] { Refresh(); });
    Refresh();
}

void PlayerLevelLevelDisplay::Refresh() {
    if (!item_)
        return;
    if (engine::TextGraphic* label = levelLabel.Get())
        label->SetText(std::to_string(item_->level()));
    if (engine::Image* gauge = levelGauge.Get())
        gauge->SetFillAmount(item_->progressToNextLevel());
}

void PlayerLevelLevelDisplay::OnDestroy() {
    Unsubscribe();
}

void PlayerLevelLevelDisplay::Unsubscribe() {
    if (item_ && countSubscription_)
        if (StackableComponent* stack = item_->stackableComponent())
            stack->CountUpdatedEvent.Remove(countSubscription_);
    countSubscription_ = 0;
}

void PlayerLevelProgressDisplay::SetObjectToConsume(std::shared_ptr<PlayerLevelItem> item) {
    item_ = std::move(item);
    Refresh();
}

void PlayerLevelProgressDisplay::Refresh() {
    // Runs on the first refresh even without an item; later refreshes with a null item leave the
    // last values standing.
    if (!initialized_) {
        initialized_ = true;
        LevelProgressTexts::ShowEmpty(levelLabel.Get(), progressBar.Get(), progressBarLabel.Get());
    }
    if (!item_)
        return;
    LevelProgressTexts::Show(levelLabel.Get(), progressBar.Get(), progressBarLabel.Get(), item_->level(),
                             item_->progressToNextLevel(), item_->exp(),
                             item_->currentLevel ? item_->currentLevel->exp : 0, kBarSeconds);
}

bool PlayerLevelProgressDisplay::isRefreshing() const {
    const ProgressBar* bar = progressBar.Get();
    return bar && bar->isAnimating();
}
