/*
 * Supplies the default payment steps: a live payment runs CanAfford, which compares GetOwnedCount
 * with GetCount, and then the derived Deduct, while a merge runs IsSameType and then the derived
 * Add.
 */
#include "state/costs/CostDescription.h"

#include <typeinfo>

#include "state/costs/ResourceCostDescription.h"

bool CostDescription::TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const {
    // Cleared before the test, so a refused payment leaves no entries from an earlier call.
    deductedCosts.clear();
    if (!CanAfford(user))
        return false;
    deductedCosts = Deduct(user);
    return true;
}

void CostDescription::CreateIcon(LocalUser&, engine::Transform&) const {}

int CostDescription::GetCount(LocalUser*) const {
    return 1;
}

bool CostDescription::CanAfford(LocalUser& user) const {
    return GetOwnedCount(user) >= GetCount(&user);
}

bool CostDescription::IsSameType(const CostDescription& other) const {
    return typeid(*this) == typeid(other);
}

bool CostDescription::TryAdd(const CostDescription* other) {
    if (!other || !IsSameType(*other))
        return false;
    Add(*other);
    return true;
}

bool CostDescription::Book(LocalUser& user, CostLedger&) const {
    return CanAfford(user);
}
