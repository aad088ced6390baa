#pragma once

#include "foundation/util/ComparisonType.h"
#include "state/requirements/Requirement.h"

class ItemDescription;

// Holds when the player's count of an item compares to `count` as asked, the
// owned count on the left (GreaterThan: owned > count). A comparison outside
// the enumeration never holds.
class ItemCountRequirement : public Requirement {
  public:
    const ItemDescription* itemDescription = nullptr;
    ComparisonType comparison = ComparisonType::EqualTo;
    int count = 0;

    bool IsSatisfied(IRequirementContext& requirementContext) const override;
};
