#include "state/costs/CostsDescription.h"

#include "state/costs/CashCostDescription.h"
#include "state/costs/CostLedger.h"
#include "state/items/ItemDescription.h"

namespace {

// The costs of the list that are of kind T (or derive from it), in list order.
template <class T>
std::vector<const T*> CostsOfKind(const std::vector<std::shared_ptr<CostDescription>>& costs) {
    std::vector<const T*> found;
    for (const auto& cost : costs)
        if (auto* ofKind = dynamic_cast<const T*>(cost.get()))
            found.push_back(ofKind);
    return found;
}

}  // namespace

std::vector<const ResourceCostDescription*> CostsDescription::resourceCosts() const {
    return CostsOfKind<ResourceCostDescription>(costs);
}

std::vector<const CashCostDescription*> CostsDescription::cashCosts() const {
    return CostsOfKind<CashCostDescription>(costs);
}

bool CostsDescription::CanAfford(LocalUser& user) const {
    // Every cost is booked on top of the ones before it, so two costs on one
    // resource are tested against their sum, not each on its own.
    CostLedger ledger(user);
    for (const auto& cost : costs) {
        if (!cost || !cost->Book(user, ledger))
            return false;
    }
    return true;
}

bool CostsDescription::TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const {
    deductedCosts.clear();
    if (!CanAfford(user))
        return false;
    deductedCosts = Deduct(user);
    return true;
}

ResourceCostList CostsDescription::Deduct(LocalUser& user) const {
    ResourceCostList taken;
    for (const auto& cost : costs) {
        if (!cost)
            continue;
        ResourceCostList one = cost->Deduct(user);
        taken.insert(taken.end(), one.begin(), one.end());
    }
    return taken;
}

void CostsDescription::Refund(LocalUser& user) const {
    for (const auto& cost : costs)
        if (cost)
            cost->Refund(user);
}

const ResourceCostDescription* CostsDescription::FindResourceCost(int resourceId) const {
    for (const ResourceCostDescription* cost : resourceCosts()) {
        if (cost->resourceItemDescription && cost->resourceItemDescription->Id() == resourceId)
            return cost;
    }
    return nullptr;
}
