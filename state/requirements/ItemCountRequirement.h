#pragma once

#include "foundation/util/ComparisonType.h"
#include "state/context/DescriptionRef.h"
#include "state/items/ItemDescription.h"
#include "state/requirements/Requirement.h"

// Holds when the player's count of an item compares to `count` as asked, the
// owned count on the left (GreaterThan: owned > count). A comparison outside
// the enumeration never holds.
class ItemCountRequirement : public Requirement {
  public:
    DescriptionRef<ItemDescription> itemDescription;
    ComparisonType comparison = ComparisonType::EqualTo;
    int count = 0;

    bool IsSatisfied(IRequirementContext& requirementContext) const override;
};
