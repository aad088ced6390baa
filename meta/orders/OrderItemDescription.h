#pragma once

#include <memory>
#include <string>
#include <vector>

#include "state/context/DescriptionRef.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/RewardsDescription.h"
#include "state/requirements/RequirementGroup.h"

class IRequirementContext;

// A customer who places orders; name and picture are those of the item description.
class CustomerDescription : public ItemDescription {};

// One candidate item of an order and its draw weight.
class OrderMergeableDescription : public engine::Object {
  public:
    DescriptionRef<ItemDescription> mergeable;
    // Content writes it as "weight".
    float weight_ = 0;

    float weight() const { return weight_; }
};

// One kind of order, as balance data: the items it may ask for, when it is offered, what it
// pays (the board's order rewards when it pays nothing of its own) and who places it.
class OrderItemDescription : public ItemDescription {
  public:
    std::vector<std::shared_ptr<OrderMergeableDescription>> mergeables;
    RequirementGroup requirements;
    RewardsDescription rewards;
    DescriptionRef<CustomerDescription> customer;
    // At most one open order of this kind on a board.
    bool isUnique = false;
    // Never offered again once completed (on any board).
    bool isNonRepeatable = false;
    int priority = 0;
    int minMergeables = 0;
    int maxMergeables = 0;

    // True when the rewards hold a resource reward (mergeable ones included) of stars.
    bool isStarOrder() const;
    // A non-repeatable order first must not be completed yet; then the requirements must hold.
    bool AreRequirementsSatisfied(IRequirementContext& requirementContext) const;
    // The candidates that can be drawn (weight above 0): how many different items an order of
    // this kind can ask for at most.
    int DrawableMergeableCount() const;
    // What makes the balance data unusable ("" when nothing): fewer than one item to ask for,
    // or no candidate that can be drawn.
    std::string Problem() const;

    std::shared_ptr<BaseItem> CreateItem() const override;
};
