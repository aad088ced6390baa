#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class SlotDisplay;

// Follows the selection of slots while it is enabled.
class SelectionListener : public engine::Component {
  public:
    SelectionListener() { receivesFrameCalls_ = false; }

    void OnEnable() override;
    void OnDisable() override;
    virtual void ReactToDeselection() = 0;
    virtual void ReactToSelection(SlotDisplay* slotDisplay) = 0;

  private:
    engine::Event<SlotDisplay*>::Id selectedSubscription_ = 0;
    engine::Event<>::Id deselectedSubscription_ = 0;
};

// Forwards the selection to its two events (the board screen wires them to its panel).
class SelectionEventListener : public SelectionListener {
  public:
    engine::Event<SlotDisplay*> OnSelection;
    engine::Event<> OnDeselection;

    void ReactToDeselection() override { OnDeselection(); }
    void ReactToSelection(SlotDisplay* slotDisplay) override { OnSelection(slotDisplay); }
};
