#pragma once

namespace Halvorn::Descriptions {
class IDescription;
}
class LocalUser;

// What the player state asks of the tutorial manager: whether the player has
// completed a tutorial. The tutorial manager implements it and is found in the
// service locator under this interface.
class ITutorialManager {
  public:
    virtual ~ITutorialManager() = default;

    // False for no description; else whether the player's tutorial state lists
    // the tutorial's id as completed. The tutorial is given as its description.
    virtual bool HasCompleted(const Halvorn::Descriptions::IDescription* tutorialDescription) const = 0;
    // Queues the first tutorial whose requirements now hold for the player (after an order was
    // completed, say); whether one was found. Nothing until the tutorial subsystem's manager is
    // registered.
    virtual bool TryTriggerTutorial(LocalUser& localUser) {
        (void)localUser;
        return false;
    }
};
