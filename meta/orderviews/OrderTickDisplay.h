#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "ui/displays/IConsumer.h"
#include "ui/displays/IUnsetable.h"

namespace engine {
class Graphic;
}
class OrderMergeable;
class Slot;

// The tick on a slot view while an open order would take the slot's item. An order marks the
// slots it targets after it has told its items' listeners of the recount, so each recount first
// hides the ticks it set before and then shows them where they are now.
class OrderTickDisplay : public engine::Component, public IConsumer<Slot*>, public IUnsetable {
  public:
    OrderTickDisplay() { receivesFrameCalls_ = false; }
    ~OrderTickDisplay() override;

    engine::Graphic* graphic = nullptr;
    // The order items that targeted the slot and have not changed since.
    std::vector<engine::Ref<OrderMergeable>> orderMergeables;

    Slot* const& objectToConsume() const override { return slot_; }
    void SetObjectToConsume(Slot* slot) override;
    void Unset() override;
    // Shows or hides the tick (nothing in the game calls it).
    void Refresh(bool visible);
    bool isShown() const;

    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnOrderTargetSet(Slot& slot, OrderMergeable* mergeable);
    void OnMergeableChanged(OrderMergeable& mergeable);
    void StopListeningToSlot();

    Slot* slot_ = nullptr;
    engine::Ref<Slot> liveSlot_;
};
