#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/EnumNames.h"
#include "foundation/events/IEventArgs.h"

class ItemDescription;
class ResourceRewardDescription;

// The kind of a claimed resource, as analytics reports it.
OSTREL_NAMED_ENUM(ResourceCategory, int, None, xP, gem, coin, energy, eventToken)

static_assert(engine::EnumMemberCount<ResourceCategory>() == 6, "ResourceCategory has 6 members");

// Posted when the player claims a consumable item's resources at a slot.
class ResourceClaimedEventArgs : public IEventArgs {
  public:
    // The rewards are those of the claimed item's consumable component, when it has one.
    ResourceClaimedEventArgs(const ItemDescription* claimedItemDescription, int row, int column);

    const ItemDescription* claimedItemDescription = nullptr;
    // The slot's y and x.
    int row = 0;
    int column = 0;
    // None when the claimed item has no consumable component.
    std::optional<std::vector<const ResourceRewardDescription*>> rewards;

    // The category of the first reward whose resource has one; None when none has.
    ResourceCategory GetClaimedResourceCategory() const;

    // Resource item description ids by category; every other id has none.
    static const std::map<int, ResourceCategory>& resourceCategoryByItemId();
};

// The claim of experience, with the player level's progress to the next level after it.
class ExperienceClaimedEventArgs : public ResourceClaimedEventArgs {
  public:
    ExperienceClaimedEventArgs(const ResourceClaimedEventArgs& claimed, float levelProgress)
        : ResourceClaimedEventArgs(claimed), levelProgress(levelProgress) {}

    float levelProgress = 0.0f;
};
