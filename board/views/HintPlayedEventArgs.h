#pragma once

#include <vector>

#include "foundation/events/IEventArgs.h"

class Slot;

// Posted when the idle merge hint plays: the slots whose items were hinted.
class HintPlayedEventArgs : public IEventArgs {
  public:
    explicit HintPlayedEventArgs(std::vector<Slot*> pair) : mergeablePair(std::move(pair)) {}
    std::vector<Slot*> mergeablePair;
};
