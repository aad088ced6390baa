#include "meta/level/PlayerLevelDisplays.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/util/TextFormat.h"
#include "state/items/components/StackableComponent.h"
#include "ui/widgets/ProgressBar.h"

void PlayerLevelLevelDisplay::SetObjectToConsume(std::shared_ptr<PlayerLevelItem> item) {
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
    if (!initialized_) {
        initialized_ = true;
        if (engine::TextGraphic* label = levelLabel.Get())
            label->SetText("0");
        if (ProgressBar* bar = progressBar.Get())
            bar->SetProgress(0);
        if (engine::TextGraphic* label = progressBarLabel.Get())
            label->SetText("N/A");
    }
    if (!item_)
        return;
    if (engine::TextGraphic* label = levelLabel.Get())
        label->SetText(std::to_string(item_->level()));
    if (ProgressBar* bar = progressBar.Get(); bar && bar->gameObject()->activeInHierarchy())
        bar->SetProgressAsync(item_->progressToNextLevel(), kBarSeconds);
    else if (bar)
        bar->SetProgress(item_->progressToNextLevel());
    if (engine::TextGraphic* label = progressBarLabel.Get())
        label->SetText(TextFormat::Format(
            "{0}/{1}", {item_->exp(), item_->currentLevel ? item_->currentLevel->exp : 0}));
}

bool PlayerLevelProgressDisplay::isRefreshing() const {
    const ProgressBar* bar = progressBar.Get();
    return bar && bar->isAnimating();
}
