#pragma once

#include "foundation/descriptions/Description.h"
#include "state/context/DescriptionRef.h"
#include "state/requirements/IRequirementContext.h"
#include "state/requirements/Requirement.h"

// Holds when the player has completed the tutorial. The tutorial's description
// class belongs to the tutorial subsystem; here it is known as a description.
class TutorialCompletedRequirement : public Requirement {
  public:
    DescriptionRef<Halvorn::Descriptions::IDescription> tutorialDescription;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return requirementContext.IsTutorialComplete(tutorialDescription);
    }
};
