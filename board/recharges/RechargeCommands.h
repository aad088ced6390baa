#pragma once

#include <functional>
#include <memory>

#include "engine/time/DateTime.h"
#include "foundation/events/IEventArgs.h"
#include "state/commands/ValidationCommand.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/meta_api/ResourceReward.h"

class BaseItem;
class ItemDescription;
class ItemNode;
class RechargeableComponent;
class StackableComponent;

// Base of the commands that change a recharge: each acts on one item at a given time.
class RechargeableItemValidationCommand : public ValidationCommand {
  public:
    using RechargeAction = std::function<void(RechargeableComponent*)>;

    std::shared_ptr<BaseItem> item;
    engine::DateTime timestamp;
    StackableComponent* stackableComponent = nullptr;
    RechargeableComponent* rechargeableComponent = nullptr;

    void Run(std::shared_ptr<BaseItem> rechargeableItem, engine::DateTime at, RechargeAction successCallback,
             RechargeAction failCallback);
    // On the player's item of that description.
    void Run(const ItemDescription& description, engine::DateTime at, RechargeAction successCallback,
             RechargeAction failCallback);
    using ValidationCommand::Run;
    void OnlineValidation() override;

  protected:
    bool AtMaximum() const;
    // The item's saved record, or none.
    std::shared_ptr<ItemNode> SavedItem() const;
};

// Starts a recharge run; refused without a duration, while the timer runs and on a full stack.
class StartRechargingItemValidationCommand : public RechargeableItemValidationCommand {
  public:
    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Run whenever units are added: at the maximum the recharge ends (its timer reset) and the
// command succeeds; otherwise the timer restarts with the time already run past the last
// completed run, and the command fails, so that only a completed recharge counts.
class StopRechargingItemValidationCommand : public RechargeableItemValidationCommand {
  public:
    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Adds the runs completed so far (one amount for a skipped timer), within the stack's limit.
class ChargeRechargeableItemValidationCommand : public RechargeableItemValidationCommand {
  public:
    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Fills the stack at once for the refill price; a full stack is refused before anything is paid.
class RefillRechargeableItemValidationCommand : public RechargeableItemValidationCommand {
  public:
    ResourceCostList deductedCosts;

    bool TryChangeModel() override;
    void OfflineValidation() override;
};

// Posted after a refill: the seconds that were left, what the refill added and what it cost.
class RechargeableItemRefilledEventArgs : public IEventArgs {
  public:
    RechargeableItemRefilledEventArgs(std::shared_ptr<BaseItem> item, float timeToNext,
                                      std::shared_ptr<ResourceReward> refillReward,
                                      ResourceCostList deductedCosts)
        : item(std::move(item)),
          timeToNext(timeToNext),
          refillReward(std::move(refillReward)),
          deductedCosts(std::move(deductedCosts)) {}

    std::shared_ptr<BaseItem> item;
    float timeToNext = 0;
    std::shared_ptr<ResourceReward> refillReward;
    ResourceCostList deductedCosts;
};
