#include "state/costs/ResourceCostDescription.h"

#include "state/analytics/AnalyticsComponentDescription.h"
#include "state/costs/CostLedger.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

bool ResourceCostDescription::TryDeduct(LocalUser& user, ResourceCostList& deductedCosts) const {
    deductedCosts.clear();
    if (!resourceItemDescription)
        return false;
    // The removal itself refuses a shortage, with the stack's limit respected; on a stack above
    // its limit that takes more than the price, and the list says what was really taken.
    const int before = user.GetItemCount(*resourceItemDescription);
    if (!user.TryRemoveItem(*resourceItemDescription, count, false))
        return false;
    deductedCosts.emplace_back(resourceItemDescription, before - user.GetItemCount(*resourceItemDescription));
    return true;
}

bool ResourceCostDescription::TryDeduct(LocalUserNode& userNode, IdPoolInt32&) const {
    // The limit is respected as on the live model, so a stack above its maximum ends equal on both.
    return resourceItemDescription &&
           LocalUserNodeExtensions::TryRemoveItem(userNode, *resourceItemDescription, count, false);
}

bool ResourceCostDescription::DeductOnSave(LocalUserNode& userNode, IdPoolInt32&) const {
    return resourceItemDescription &&
           LocalUserNodeExtensions::TryRemoveItem(userNode, *resourceItemDescription, count, true);
}

void ResourceCostDescription::CreateIcon(LocalUser&, engine::Transform& parent) const {
    if (resourceItemDescription)
        resourceItemDescription->CreateIcon(parent);
}

int ResourceCostDescription::GetCount(LocalUser*) const {
    return count;
}

bool ResourceCostDescription::IsSameType(const CostDescription& other) const {
    if (!CostDescription::IsSameType(other))
        return false;
    return static_cast<const ResourceCostDescription&>(other).resourceItemDescription.SameAs(
        resourceItemDescription);
}

void ResourceCostDescription::Add(const CostDescription& other) {
    count += other.GetCount(nullptr);
}

int ResourceCostDescription::GetOwnedCount(LocalUser& user) const {
    return resourceItemDescription ? user.GetItemCount(*resourceItemDescription) : 0;
}

ResourceCostList ResourceCostDescription::Deduct(LocalUser& user) const {
    // Lists the cost only when the units were really taken, so that a command
    // never mirrors a payment the live model did not make.
    ResourceCostList taken;
    if (resourceItemDescription && user.TryRemoveItem(*resourceItemDescription, count, true))
        taken.push_back(*this);
    return taken;
}

void ResourceCostDescription::Refund(LocalUser& user) const {
    if (resourceItemDescription)
        user.AddItem(*resourceItemDescription, count, false);
}

std::string ResourceCostDescription::GetNotEnoughMessage(LocalUser&) const {
    if (!resourceItemDescription)
        return {};
    const auto* currency = resourceItemDescription->FindComponentDescription<CurrencyComponentDescription>();
    return currency ? currency->notEnoughMessage : std::string();
}

std::shared_ptr<const AnalyticsEventDescription> ResourceCostDescription::GetAnalyticsInfo(
    LocalUser&, AnalyticsEventName eventName) const {
    if (!resourceItemDescription)
        return nullptr;
    const auto* analytics =
        resourceItemDescription->FindComponentDescription<AnalyticsComponentDescription>();
    return analytics ? analytics->GetAnalyticsEvent(eventName) : nullptr;
}

std::shared_ptr<CostDescription> ResourceCostDescription::Clone() const {
    return std::make_shared<ResourceCostDescription>(resourceItemDescription, count);
}

bool ResourceCostDescription::Book(LocalUser&, CostLedger& ledger) const {
    if (count <= 0)
        return true;
    return ledger.Book(resourceItemDescription, count);
}

std::vector<const ItemDescription*> ResourceCostDescription::GetDeductibleItems() const {
    return {resourceItemDescription.get()};
}
