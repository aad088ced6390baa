#pragma once

#include "state/commands/ValidationCommand.h"

class ItemDescription;
class RechargeableComponentDescription;
class StackableComponentDescription;

// Commands on a resource item: an item whose description has a stack, whose
// count is its amount. Nothing registers them; a caller registers one before
// fetching and running it. Each expects a stackable description (the refill
// also a rechargeable one): without them the run fails with an error.

// Adds one unit, within the stack's limit on both the live model and the save.
class AddResourceItemValidationCommand : public ValidationCommand {
  public:
    const ItemDescription* itemDescription = nullptr;
    int count = 1;

    // The only command that passes its caller's forceFlush on.
    void Run(const ItemDescription& description, Action successCallback, Action failCallback,
             bool forceFlush);
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

// Uses one unit of a held, non-empty stack; the item stays held at 0.
class UseResourceItemValidationCommand : public ValidationCommand {
  public:
    const ItemDescription* itemDescription = nullptr;

    void Run(const ItemDescription& description, Action successCallback, Action failCallback);
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;
};

// Refills an empty stack to its maximum, paying the rechargeable component's
// refill costs (all or nothing).
class RefillResourceItemValidationCommand : public ValidationCommand {
  public:
    const ItemDescription* itemDescription = nullptr;
    const StackableComponentDescription* stackableDescription = nullptr;
    const RechargeableComponentDescription* rechargeableDescription() const {
        return rechargeableDescription_;
    }

    void Run(const ItemDescription& description, Action successCallback, Action failCallback);
    using ValidationCommand::Run;

    bool TryChangeModel() override;
    void OfflineValidation() override;
    void OnlineValidation() override;

  private:
    const RechargeableComponentDescription* rechargeableDescription_ = nullptr;
};
