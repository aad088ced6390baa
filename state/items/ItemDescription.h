#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/descriptions/Description.h"
#include "state/items/ItemComponentDescription.h"

namespace engine {
class Transform;
}

class BaseItem;
class CostsDescription;
class LocalUser;
class ResourceCostDescription;

// Balance data of one kind of item: what it is (shared and read-only) and the component
// descriptions from which every item of this kind builds its components, in order.
class ItemDescription : public Halvorn::Descriptions::Description {
  public:
    // Order matters: items create their components in this order and lookups take the first match.
    std::vector<std::shared_ptr<ItemComponentDescription>> componentDescriptions;
    // Localization identifier of the item's name.
    std::string displayName;
    // Localization identifier of the item's description text.
    std::string description;
    // Reserved: nothing reads it.
    std::string uiAnalyticsName;

    // Localization key of the tooltip's title: the description's asset name.
    virtual std::string tooltipTitle() const;
    // Localization key of the tooltip's text: the asset name followed by "Tooltip".
    virtual std::string tooltipDescription() const;
    // A new live item of this description, not yet held by anyone. Item description classes with
    // their own item class override it.
    virtual std::shared_ptr<BaseItem> CreateItem() const;
    // Makes the item's icon under `parent` with its icon component (any kind), first activating
    // the parent's object; false, leaving the parent alone, without one.
    virtual bool CreateIcon(engine::Transform& parent) const;
    // The same with the first sprite icon component.
    virtual bool CreateSpriteIcon(engine::Transform& spriteIconContainer) const;
    // Shows the sprite icon and hides the icon container; without a sprite icon, hides the sprite
    // container and makes the icon in the other one.
    bool CreateIcon(engine::Transform& iconContainer, engine::Transform& spriteIconContainer) const;

    template <class T>
    const T* FindComponentDescription() const {
        for (const auto& component : componentDescriptions)
            if (auto* typed = dynamic_cast<const T*>(component.get()))
                return typed;
        return nullptr;
    }
    template <class T>
    std::vector<const T*> FindComponentDescriptions() const {
        std::vector<const T*> found;
        for (const auto& component : componentDescriptions)
            if (auto* typed = dynamic_cast<const T*>(component.get()))
                found.push_back(typed);
        return found;
    }
    template <class T>
    bool HasComponentDescription() const {
        return FindComponentDescription<T>() != nullptr;
    }
    template <class T>
    bool TryFindComponentDescription(const T*& found) const {
        found = FindComponentDescription<T>();
        return found != nullptr;
    }

    // True when the item can be bought (it has a cost component).
    bool IsPurchasable() const;
    // Pays the cost component's costs, all or nothing, and lists what was taken; false (nothing
    // taken) without a cost component or when the player cannot afford them.
    bool TryDeductCost(LocalUser& user, std::vector<ResourceCostDescription>& deductedCosts) const;
    // False without a cost component.
    bool CanAffordCost(LocalUser& user) const;
    // The cost component's costs, or none.
    const CostsDescription* GetCosts() const;
    // One more than the largest component description id, at least 1 (for authoring content).
    int GetNextComponentId() const;
};
