#pragma once

#include "engine/scene/Component.h"

// A component that carries the state for which its object is meant to be
// shown; subclasses decide what to do with it.
template <class TState>
class StateDisplay : public engine::Component {
  public:
    StateDisplay() { receivesFrameCalls_ = false; }
    TState state{};
};
