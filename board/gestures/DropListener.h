#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "foundation/locator/IServiceConsumer.h"

// Takes a dragged item released over it. With `interactable` off a drop does nothing here;
// otherwise the drop is valid or not as the subclass decides, and handled as such.
class DropListener : public engine::Component, public Halvorn::IServiceConsumer, public engine::IDropHandler {
  public:
    DropListener() { receivesFrameCalls_ = false; }

    bool isAwake = false;
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    void OnDrop(engine::PointerEventData& data) override;

    // Active and enabled.
    virtual bool IsValidDrop() { return isActiveAndEnabled(); }
    virtual void OnValidDrop() = 0;
    virtual void OnInvalidDrop() = 0;

  private:
    bool interactable_ = true;
};
