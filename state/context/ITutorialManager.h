#pragma once

class TutorialDescription;

// What the player state asks of the tutorial manager: whether the player has
// completed a tutorial. The tutorial manager implements it and is found in the
// service locator under this interface.
class ITutorialManager {
  public:
    virtual ~ITutorialManager() = default;

    // False for no description; else whether the player's tutorial state lists
    // the tutorial's id as completed.
    virtual bool HasCompleted(const TutorialDescription* tutorialDescription) const = 0;
};
