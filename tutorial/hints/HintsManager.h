#pragma once

#include <memory>
#include <vector>

#include "board/loading/IHintsManager.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"
#include "tutorial/hints/HintTrigger.h"

class HintDescription;

// Holds every hint of the game, makes their triggers when a board is entered and runs one
// triggered hint at a time: while its handler runs every trigger is stopped, and a hint
// triggered meanwhile (two triggers firing on one change) is ignored. When the handler
// completes, the triggers that may still start are started again. Lives on the main
// controller's object for the app's run.
class HintsManager : public engine::Component, public Halvorn::IServiceConsumer, public IHintsManager {
  public:
    HintsManager() { receivesFrameCalls_ = false; }
    ~HintsManager() override;

    // In the order added; a description is held once.
    std::vector<const HintDescription*> hints;
    std::vector<std::unique_ptr<HintTrigger>> hintTriggers;
    std::unique_ptr<IHintHandler> currentHandler;
    Halvorn::IServiceLocator* serviceLocator = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override { serviceLocator = &locator; }

    void AddHints(const std::vector<const HintDescription*>& descriptions);
    void AddHint(const HintDescription* description);

    // Appends one trigger per hint (called again without ClearTriggers, each is held twice).
    void InitializeTriggers() override;
    // Starts every trigger that may start now, listening to it first.
    void StartTriggers() override;
    // Stops every trigger, started or not.
    void StopTriggers();
    // Stops and cleans up every trigger, forgets them and stops a running handler.
    void ClearTriggers() override;

    void OnDestroy() override;

  private:
    void Listen(HintTrigger& trigger);
    void StopListening(HintTrigger& trigger);
    void OnHintTriggered(std::shared_ptr<IHint> hint, const HintDescription& description);
    void OnCurrentHandlerCompleted();
    // Stops a running handler; `drop` also lets it go.
    void StopCurrentHandler(bool drop);

    struct Listening {
        HintTrigger* trigger;
        engine::Event<std::shared_ptr<IHint>, const HintDescription&>::Id id;
    };
    std::vector<Listening> listening_;
    engine::Event<>::Id handlerSubscription_ = 0;
    // A handler replaced or dropped while it raises Completed stays alive until it returns.
    std::vector<std::unique_ptr<IHintHandler>> retired_;
};
