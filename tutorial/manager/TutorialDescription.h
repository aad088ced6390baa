#pragma once

#include <memory>
#include <vector>

#include "foundation/descriptions/Description.h"
#include "state/context/DescriptionRef.h"
#include "state/meta_api/RewardsDescription.h"
#include "state/requirements/RequirementGroup.h"

namespace Halvorn {
class IServiceLocator;
}
class IRequirementContext;
class LocalUser;
class TutorialManager;
class TutorialScriptManager;

// A tutorial as balance data: when it may be triggered, what it pays once completed, which
// tutorial is tried right after it, and how its script is made.
class TutorialDescription : public Halvorn::Descriptions::Description {
  public:
    // False: ordinary saves are held back from the tutorial's start until its completion.
    bool preventBatching = false;
    // True: left out of the automatic trigger list; the tutorial runs only when something starts
    // it by reference (a successor, a hint).
    bool manuallyTriggered = false;
    RequirementGroup requirements;
    // Granted once, when the tutorial is completed.
    RewardsDescription rewards;
    // Tried right after this tutorial completed; may be empty.
    DescriptionRef<TutorialDescription> nextTutorial;
    // Marks tutorials meant for the attribution service; nothing reads it.
    bool notifyAttribution = false;
    // May be triggered again after it was completed.
    bool repeatable = false;

    // The tutorial's script, made and started for the manager; null when the tutorial has no
    // script (a command tutorial, which completes itself here) or when it cannot be made.
    virtual TutorialScriptManager* CreateTutorialScriptManager(
        TutorialManager& tutorialManager, Halvorn::IServiceLocator& serviceLocator) const = 0;
    // Whether the tutorial runs a script at all.
    virtual bool hasScript() const { return true; }

    // The rewards rolled anew for the player (each entry rolls its chance).
    RewardsDescription::Rewards CreateRewards(LocalUser& user) const { return rewards.CreateRewards(user); }
    bool AreRequirementsSatisfied(IRequirementContext& context) const {
        return requirements.IsSatisfied(context);
    }
};
