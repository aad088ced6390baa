#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "meta/level/PlayerLevelItem.h"
#include "ui/displays/GenericItemDisplay.h"
#include "ui/displays/IAsyncRefreshable.h"
#include "ui/displays/IConsumer.h"
#include "ui/displays/IRefreshable.h"
#include "ui/items/ItemDisplayAutoInitializer.h"

namespace engine {
class Image;
class TextGraphic;
}  // namespace engine
class ProgressBar;

// The small displays of the player's level on other screens; each is given the player-level
// item by the item display above it.

// Hands the player-level item to the level displays below it.
class PlayerLevelItemDisplay : public GenericItemDisplay<PlayerLevelItem> {};

// Binds its display to the player's own level item as soon as it is given its services.
class PlayerLevelItemDisplayAutoInitializer : public ItemDisplayAutoInitializerOf<PlayerLevelItem> {};

// The level number and a gauge filled to the progress, kept current as the XP changes.
class PlayerLevelLevelDisplay : public engine::Component, public IConsumer<std::shared_ptr<PlayerLevelItem>> {
  public:
    PlayerLevelLevelDisplay() { receivesFrameCalls_ = false; }

    engine::Ref<engine::TextGraphic> levelLabel;
    engine::Ref<engine::Image> levelGauge;

    const std::shared_ptr<PlayerLevelItem>& objectToConsume() const override { return item_; }
    void SetObjectToConsume(std::shared_ptr<PlayerLevelItem> item) override;
    void Refresh();
    void OnDestroy() override;

  private:
    void Unsubscribe();

    std::shared_ptr<PlayerLevelItem> item_;
    std::uint64_t countSubscription_ = 0;
};

// The level, a bar that moves to the progress over a second, and "exp/needed". Until it was
// first given an item it reads "0", an empty bar and "N/A".
class PlayerLevelProgressDisplay : public engine::Component,
                                   public IConsumer<std::shared_ptr<PlayerLevelItem>>,
                                   public IRefreshable,
                                   public IAsyncRefreshable {
  public:
    PlayerLevelProgressDisplay() { receivesFrameCalls_ = false; }

    static constexpr float kBarSeconds = 1.0f;

    engine::Ref<ProgressBar> progressBar;
    engine::Ref<engine::TextGraphic> levelLabel;
    engine::Ref<engine::TextGraphic> progressBarLabel;

    const std::shared_ptr<PlayerLevelItem>& objectToConsume() const override { return item_; }
    void SetObjectToConsume(std::shared_ptr<PlayerLevelItem> item) override;
    void Refresh() override;
    bool isRefreshing() const override;

  private:
    std::shared_ptr<PlayerLevelItem> item_;
    bool initialized_ = false;
};
