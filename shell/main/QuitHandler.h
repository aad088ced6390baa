#pragma once

#include "engine/core/Object.h"

// Quits the application; the main-menu flow calls it when the player confirms.
class IQuitHandler : public virtual engine::Object {
  public:
    virtual void Quit() = 0;
};

// Asks the platform to quit.
class DefaultQuitHandler : public IQuitHandler {
  public:
    void Quit() override;
};
