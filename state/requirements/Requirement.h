#pragma once

#include "engine/core/Object.h"

class IRequirementContext;

// A condition of balance data on the player's progress. Each kind answers one
// question by asking the requirement context; requirements are immutable and
// shared by every check.
class Requirement : public engine::Object {
  public:
    ~Requirement() override = default;
    virtual bool IsSatisfied(IRequirementContext& requirementContext) const = 0;
};
