#pragma once

#include "foundation/events/IEventArgs.h"

// Posted when the app goes to the background (pause true) or comes back.
class ApplicationBackgroundedEventArgs : public IEventArgs {
  public:
    explicit ApplicationBackgroundedEventArgs(bool pause) : pause_(pause) {}
    bool pause() const { return pause_; }

  private:
    bool pause_;
};
