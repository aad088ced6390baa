#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

// Raises its event whenever its object is enabled.
class EnableEventRelay : public engine::Component {
  public:
    EnableEventRelay() { receivesFrameCalls_ = false; }
    engine::Event<> OnEnableEvent;
    void OnEnable() override { OnEnableEvent.Invoke(); }
};

// Raises its event whenever its object is disabled.
class DisableEventRelay : public engine::Component {
  public:
    DisableEventRelay() { receivesFrameCalls_ = false; }
    engine::Event<> OnDisableEvent;
    void OnDisable() override { OnDisableEvent.Invoke(); }
};
