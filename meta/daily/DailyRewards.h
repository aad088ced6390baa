#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/events/IEventArgs.h"
#include "state/commands/ValidationCommand.h"
#include "state/meta_api/RewardsDescription.h"

namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}
class BaseItem;
class ChestItemDescription;
class EventBus;
class IAccountManager;
class IValidationService;
class RechargeableComponent;
class RechargeableComponentController;

// Posted on every successful redeem of a daily chest: the chest and what it paid.
class DailyRewardsRedeemedEventArgs : public IEventArgs {
  public:
    DailyRewardsRedeemedEventArgs(const ChestItemDescription* chestDescription,
                                  RewardsDescription::Rewards rewards)
        : chestDescription_(chestDescription), rewards_(std::move(rewards)) {}

    const ChestItemDescription* chestDescription() const { return chestDescription_; }
    const RewardsDescription::Rewards& rewards() const { return rewards_; }

  private:
    const ChestItemDescription* chestDescription_;
    RewardsDescription::Rewards rewards_;
};

// Opens one waiting chest: one chest fewer, its rewards applied.
class RedeemDailyRewardsValidationCommand : public ValidationCommand {
  public:
    const ChestItemDescription* chestDescription = nullptr;
    // What the last successful run applied.
    RewardsDescription::Rewards rewards;

    void Run(const ChestItemDescription* description, Action successCallback, Action failCallback);
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

// The daily chest of the main menu: whether one waits, and opening it. The chest is an item whose
// count is the number of chests waiting; its recharge adds one.
class DailyRewardsController : public engine::Object {
  public:
    // Finds or creates the player's chest (item 10003) and takes the registered redeem command.
    // Fails with Halvorn::InvalidCastException when the chest's description is no chest.
    DailyRewardsController(EventBus* eventBus, RechargeableComponentController* rechargeableController,
                           IAccountManager* accountManager, IValidationService* validationService,
                           Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase);
    ~DailyRewardsController() override;
    DailyRewardsController(const DailyRewardsController&) = delete;
    DailyRewardsController& operator=(const DailyRewardsController&) = delete;

    bool hasReward = false;

    const std::shared_ptr<BaseItem>& dailyChestItem() const { return dailyChestItem_; }
    const ChestItemDescription& dailyRewardsDescription() const { return *dailyRewardsDescription_; }

    void StartListening();
    // A running recharge goes on.
    void StopListening();
    void RedeemRewards();

  private:
    void OnDailyRewardsRedeemed(engine::Object* sender, const DailyRewardsRedeemedEventArgs& eventArgs);
    void OnRechargeableCharged(RechargeableComponent& component);
    int ChestCount() const;

    EventBus* eventBus_;
    RechargeableComponentController* rechargeableController_;
    std::shared_ptr<BaseItem> dailyChestItem_;
    const ChestItemDescription* dailyRewardsDescription_ = nullptr;
    RedeemDailyRewardsValidationCommand* redeemDailyRewardsValidationCommand_ = nullptr;
    std::optional<std::uint64_t> chargedSubscription_;
    bool listening_ = false;
};
