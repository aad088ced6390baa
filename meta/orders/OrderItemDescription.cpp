/*
 * Answers questions about the balance data of one kind of order: whether it pays stars, whether it
 * may be offered now and whether its data is usable. It also creates the live order that points
 * back to this description.
 */
#include "meta/orders/OrderItemDescription.h"

#include "meta/orders/OrderItem.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/requirements/ContextRequirements.h"

bool OrderItemDescription::isStarOrder() const {
    for (const ResourceRewardDescription* reward : rewards.resourceRewards())
        if (reward->resourceItemDescription.id() == ItemIdConstants::STAR_CURRENCY_ID)
            return true;
    return false;
}

bool OrderItemDescription::AreRequirementsSatisfied(IRequirementContext& requirementContext) const {
    // The rule is built on the spot from the flag, so content need not list the order in its own
    // requirements.
    if (isNonRepeatable) {
        OrderCompletedRequirement notYetCompleted;
        notYetCompleted.isComplete = false;
        notYetCompleted.completedOrders.push_back(DescriptionRef<Halvorn::Descriptions::IDescription>(this));
        if (!notYetCompleted.IsSatisfied(requirementContext))
            return false;
    }
    return requirements.IsSatisfied(requirementContext);
}

int OrderItemDescription::DrawableMergeableCount() const {
    int count = 0;
    // Tests the item's id without resolving it, whereas InitializeOrder also drops items that do
    // not resolve.
    for (const auto& candidate : mergeables)
        if (candidate && candidate->weight() > 0 && candidate->mergeable.id() != 0)
            ++count;
    return count;
}

std::string OrderItemDescription::Problem() const {
    if (minMergeables < 1 || maxMergeables < 1)
        return "an order must ask for at least one item (minMergeables and maxMergeables of 1 or more)";
    if (minMergeables > maxMergeables)
        return "minMergeables is above maxMergeables";
    // Fewer candidates than maxMergeables is no problem, as InitializeOrder caps the count.
    if (DrawableMergeableCount() == 0)
        return "no candidate item with a weight above 0";
    return {};
}

std::shared_ptr<BaseItem> OrderItemDescription::CreateItem() const {
    return std::make_shared<OrderItem>(this);
}
