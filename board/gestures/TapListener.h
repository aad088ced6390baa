#pragma once

#include "board/views/SlotConsumer.h"
#include "engine/core/Event.h"
#include "engine/ui/EventData.h"
#include "foundation/locator/IServiceConsumer.h"

namespace Halvorn {
class ServiceLocator;
}

// Taps on a slot view: a tap on the selected slot uses its item (the item's behaviours
// subscribe to TappedEvent). A tap on any other slot does nothing here; selecting it is the
// selection behaviour's part.
class TapListener : public SlotConsumer, public Halvorn::IServiceConsumer {
  public:
    engine::Event<> TappedEvent;
    Halvorn::ServiceLocator* serviceLocator = nullptr;
    bool isAwake = false;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void OnTap(engine::PointerEventData& eventData);

  private:
    bool interactable_ = true;
};
