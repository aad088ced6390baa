#include "state/items/ItemDescription.h"

#include <algorithm>

#include "state/items/BaseItem.h"
#include "state/items/components/ItemCostComponentDescription.h"

std::string ItemDescription::tooltipTitle() const {
    return name;
}

std::string ItemDescription::tooltipDescription() const {
    return name + "Tooltip";
}

std::shared_ptr<BaseItem> ItemDescription::CreateItem() const {
    return std::make_shared<BaseItem>(this);
}

bool ItemDescription::IsPurchasable() const {
    return HasComponentDescription<ItemCostComponentDescription>();
}

bool ItemDescription::TryDeductCost(LocalUser& user,
                                    std::vector<ResourceCostDescription>& deductedCosts) const {
    const auto* cost = FindComponentDescription<ItemCostComponentDescription>();
    return cost && cost->TryDeduct(user, deductedCosts);
}

bool ItemDescription::CanAffordCost(LocalUser& user) const {
    const auto* cost = FindComponentDescription<ItemCostComponentDescription>();
    return cost && cost->CanAfford(user);
}

const CostsDescription* ItemDescription::GetCosts() const {
    const auto* cost = FindComponentDescription<ItemCostComponentDescription>();
    return cost ? &cost->costs : nullptr;
}

int ItemDescription::GetNextComponentId() const {
    int largest = 0;
    for (const auto& component : componentDescriptions)
        if (component)
            largest = std::max(largest, component->id);
    return largest + 1;
}
