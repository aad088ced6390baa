#pragma once

#include "engine/core/Event.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "ui/items/ItemConsumers.h"

class EventBus;
class IConsumableRewardletsManager;
class IValidationService;
class SlotDisplay;
class TapListener;

// The tap behaviour of a consumable on the board: a tap on its selected slot uses it up. Once
// the consume command succeeded, its icons fly, the consumption is posted and it leaves the
// board.
class ConsumableBehaviour : public ItemComponentConsumer<ConsumableItemComponent>,
                            public Halvorn::IServiceConsumer {
  public:
    SlotDisplay* slotDisplay = nullptr;
    TapListener* tapListener = nullptr;
    engine::Event<> OnConsumed;
    IValidationService* validationService = nullptr;
    IConsumableRewardletsManager* consumableRewardletsManager = nullptr;
    EventBus* eventBus = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // The tap handler: nothing on a locked or hidden slot or while disabled.
    void CreateOutcomeAndDestroy();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnConsumeSucceeded();
    void ListenToTaps(bool listen);

    bool listening_ = false;
};
