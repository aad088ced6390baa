#include "state/costs/CostsDescription.h"

#include "state/costs/CashCostDescription.h"
#include "state/costs/CostLedger.h"
#include "state/items/ItemDescription.h"

std::vector<const ResourceCostDescription*> CostsDescription::resourceCosts() const {
    std::vector<const ResourceCostDescription*> found;
    for (const auto& cost : costs)
        if (auto* resource = dynamic_cast<const ResourceCostDescription*>(cost.get()))
            found.push_back(resource);
    return found;
}

std::vector<const CashCostDescription*> CostsDescription::cashCosts() const {
    std::vector<const CashCostDescription*> found;
    for (const auto& cost : costs)
        if (auto* cash = dynamic_cast<const CashCostDescription*>(cost.get()))
            found.push_back(cash);
    return found;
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
