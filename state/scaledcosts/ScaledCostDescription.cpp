/*
 * Forwards the cost operations to the referenced scaled cost, which finds the price that applies
 * now on the scaled-cost clock. It keeps no player state itself, so an unset description is
 * answered here, without touching the clock or creating an item.
 */
#include "state/scaledcosts/ScaledCostDescription.h"

#include "foundation/util/Exceptions.h"
#include "state/costs/ResourceCostDescription.h"
#include "state/scaledcosts/ScaledCostItemDescription.h"

bool ScaledCostDescription::TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const {
    // Cleared before the check, so a call without a description also leaves no earlier entries in
    // the caller's list.
    deductedCosts.clear();
    return description && description->TryDeduct(user, deductedCosts);
}

bool ScaledCostDescription::TryDeduct(LocalUserNode& userNode, IdPoolInt32& uidPool) const {
    return description && description->TryDeduct(userNode, uidPool);
}

void ScaledCostDescription::CreateIcon(LocalUser& user, engine::Transform& parent) const {
    if (description)
        description->CreateIcon(user, parent);
}

int ScaledCostDescription::GetCount(LocalUser* user) const {
    // The user may be null here; the description answers 0 for it before it reads the clock.
    return description ? description->GetCount(user) : 0;
}

bool ScaledCostDescription::CanAfford(LocalUser& user) const {
    return !description || description->CanAfford(user);
}

void ScaledCostDescription::Add(const CostDescription&) {
    throw Halvorn::NotImplementedException();
}

int ScaledCostDescription::GetOwnedCount(LocalUser& user) const {
    return description ? description->GetOwnedCount(user) : 0;
}

ResourceCostList ScaledCostDescription::Deduct(LocalUser& user) const {
    return description ? description->Deduct(user) : ResourceCostList();
}

void ScaledCostDescription::Refund(LocalUser& user) const {
    if (description)
        description->Refund(user);
}

std::string ScaledCostDescription::GetNotEnoughMessage(LocalUser& user) const {
    return description ? description->GetNotEnoughMessage(user) : std::string();
}

std::shared_ptr<const AnalyticsEventDescription> ScaledCostDescription::GetAnalyticsInfo(
    LocalUser& user, AnalyticsEventName eventName) const {
    return description ? description->GetAnalyticsInfo(user, eventName) : nullptr;
}

std::shared_ptr<CostDescription> ScaledCostDescription::Clone() const {
    // Copies only the reference. The uses live in the player's item, so a purchase through the
    // clone raises the price of the original as well.
    return std::make_shared<ScaledCostDescription>(description);
}

bool ScaledCostDescription::Book(LocalUser& user, CostLedger& ledger) const {
    return !description || description->Book(user, ledger);
}
