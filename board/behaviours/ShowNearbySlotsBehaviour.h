#pragma once

#include <cstdint>

#include "board/views/SlotConsumer.h"
#include "foundation/locator/IServiceConsumer.h"

class IValidationService;
class SlotDisplay;

// Lifts the curtain of the hidden neighbours when its slot becomes open (neither locked nor
// hidden); an empty neighbour that opens so does the same in turn.
class ShowNearbySlotsBehaviour : public SlotConsumer, public Halvorn::IServiceConsumer {
  public:
    SlotDisplay* slotDisplay = nullptr;
    IValidationService* validationService = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void SetObjectToConsume(Slot* slot) override;
    void OnDestroy() override { Unsubscribe(); }

  private:
    void OnLockChanged();
    void Unsubscribe();

    Slot* listened_ = nullptr;
    std::uint64_t subscription_ = 0;
};
