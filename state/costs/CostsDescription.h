#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "state/costs/CostDescription.h"
#include "state/costs/ResourceCostDescription.h"

class CashCostDescription;

// A list of costs paid all or nothing: every cost is booked against what the
// player holds, with costs on one resource added up, before the first is
// taken. An empty list costs nothing.
class CostsDescription : public engine::Object {
  public:
    std::vector<std::shared_ptr<CostDescription>> costs;

    std::vector<const ResourceCostDescription*> resourceCosts() const;
    std::vector<const CashCostDescription*> cashCosts() const;
    int count() const { return static_cast<int>(costs.size()); }
    // The first entry, or none; screens that show one price show this.
    const CostDescription* first() const { return costs.empty() ? nullptr : costs.front().get(); }

    bool CanAfford(LocalUser& user) const;
    // Pays every cost when the whole list is affordable; deductedCosts lists
    // what was taken, in list order. False, and nothing taken, otherwise.
    bool TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const;
    // Takes every cost in list order (no test, no rollback) and lists what was taken.
    ResourceCostList Deduct(LocalUser& user) const;
    void Refund(LocalUser& user) const;
    // The first resource cost on that resource id, or none; cash costs are never returned.
    const ResourceCostDescription* FindResourceCost(int resourceId) const;
};
