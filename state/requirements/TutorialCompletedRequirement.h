#pragma once

#include "state/requirements/IRequirementContext.h"
#include "state/requirements/Requirement.h"

class TutorialDescription;

// Holds when the player has completed the tutorial.
class TutorialCompletedRequirement : public Requirement {
  public:
    const TutorialDescription* tutorialDescription = nullptr;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return requirementContext.IsTutorialComplete(tutorialDescription);
    }
};
