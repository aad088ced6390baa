#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/locator/IServiceConsumer.h"

class IValidationService;
class SlotDisplay;

// Resolves one drop: a merge, else a mix, else a move. Exactly one of Succeed and Failed is
// raised at the end (with the destination and the origin slot views).
class DropInteractionController : public engine::Object, public Halvorn::IServiceConsumer {
  public:
    DropInteractionController(SlotDisplay* destination, SlotDisplay* origin)
        : slotDisplay1(destination), slotDisplay2(origin) {}

    SlotDisplay* slotDisplay1 = nullptr;
    SlotDisplay* slotDisplay2 = nullptr;
    IValidationService* validationService = nullptr;
    engine::Event<SlotDisplay*, SlotDisplay*> Succeed;
    engine::Event<SlotDisplay*, SlotDisplay*> Failed;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Interact();

  private:
    void MergeRefused();
    void MixRefused();
    void Succeeded() { Succeed(slotDisplay1, slotDisplay2); }
};
