#pragma once

// Marks the home screen view, so that rules in the player state can ask
// whether it is showing without knowing the meta-game's view classes.
class IHomeView {
  public:
    virtual ~IHomeView() = default;
};
