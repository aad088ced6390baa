/*
 * Answers questions about a kind of item by searching its component list for the first component
 * of the needed class. Icon calls go through MakeIcon, which turns a missing component into false,
 * and the two-container form tries the sprite icon before the general one. Cost calls look up the
 * cost component afresh and let it do the paying, so without one they answer false or null.
 */
#include "state/items/ItemDescription.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "state/items/BaseItem.h"
#include "state/items/components/ItemCostComponentDescription.h"
#include "state/items/components/ItemDataComponentDescriptions.h"

std::string ItemDescription::tooltipTitle() const {
    return name;
}

std::string ItemDescription::tooltipDescription() const {
    return name + "Tooltip";
}

std::shared_ptr<BaseItem> ItemDescription::CreateItem() const {
    return std::make_shared<BaseItem>(this);
}

namespace {
// The null check comes before anything is touched, so a caller that gets false can still hide or
// reuse the container.
bool MakeIcon(const IconComponentDescription* icon, engine::Transform& parent) {
    if (!icon)
        return false;
    engine::GameObject* object = parent.gameObject();
    if (object && !object->activeSelf())
        object->SetActive(true);
    icon->CreateIcon(parent);
    return true;
}

void Hide(engine::Transform& container) {
    if (engine::GameObject* object = container.gameObject())
        object->SetActive(false);
}
}  // namespace

// A sprite icon is also an icon component, so this search can pick one, whichever comes first in
// the list.
bool ItemDescription::CreateIcon(engine::Transform& parent) const {
    return MakeIcon(FindComponentDescription<IconComponentDescription>(), parent);
}

bool ItemDescription::CreateSpriteIcon(engine::Transform& spriteIconContainer) const {
    return MakeIcon(FindComponentDescription<SpriteIconComponentDescription>(), spriteIconContainer);
}

bool ItemDescription::CreateIcon(engine::Transform& iconContainer,
                                 engine::Transform& spriteIconContainer) const {
    // The sprite goes first because the general search would accept it too and put it in the wrong
    // container.
    if (CreateSpriteIcon(spriteIconContainer)) {
        Hide(iconContainer);
        return true;
    }
    // Hidden even when no other icon follows; the icon container then keeps the active state it
    // had.
    Hide(spriteIconContainer);
    return CreateIcon(iconContainer);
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
    // Points into the component itself, so it must not outlive that component.
    return cost ? &cost->costs : nullptr;
}

int ItemDescription::GetNextComponentId() const {
    // Starting from 0 gives 1 for an empty list; ids 2 and 7 with a null entry between them give
    // 8, and gaps are not refilled.
    int largest = 0;
    for (const auto& component : componentDescriptions)
        if (component)
            largest = std::max(largest, component->id);
    return largest + 1;
}
