#pragma once

#include <vector>

#include "board/producers/ProducerBehaviour.h"
#include "engine/routines/Routine.h"

class AppointmentListener;
class BoardDisplay;
class GeneratorItemComponent;
class TapListener;

// The behaviour shared by both kinds of generator: the first production of a cycle starts the
// cycle timer; when the timer completes the generator returns to its first generation, filled,
// and recharges from there.
class GeneratorBehaviour : public ProducerBehaviour {
  public:
    AppointmentListener* appointmentListener = nullptr;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Unset() override;

  protected:
    GeneratorItemComponent* generator() const;
    void TrySetProducer() override;
    void OnGenerationSucceed(const std::vector<Slot*>& populatedSlots) override;

  private:
    void OnCycleCompleted();
    engine::Event<AppointmentListener&>::Id completedId_ = 0;
};

// Produces one outcome each time the selected slot is tapped.
class TapGeneratorBehaviour : public GeneratorBehaviour {
  public:
    TapListener* tapListener = nullptr;

    void Unset() override;
    void SetSlotDisplay(SlotDisplay* display) override;

  private:
    engine::Event<>::Id tappedId_ = 0;
};

// Produces on its own while it has units and room. With no room it watches the slots next to
// it and tries again at the next frame after one of them frees up, so it never produces inside
// the command that freed the slot.
class AutoGeneratorBehaviour : public GeneratorBehaviour {
  public:
    BoardDisplay* boardDisplay = nullptr;
    std::vector<Slot*> slotsInRange;

    void SetObjectToConsume(std::shared_ptr<BaseItem> item) override;
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Unset() override;

  protected:
    void OnGenerationFailed(ProduceItemCommand::Error error) override;
    void OnGenerationSucceed(const std::vector<Slot*>& populatedSlots) override;

  private:
    void Watch();
    void StopWatching();
    void WakeUp();
    engine::Routine GenerateNextFrame();

    struct Watched {
        Slot* slot;
        engine::Event<Slot&, int>::Id removed;
        engine::Event<Slot&>::Id locked;
    };
    std::vector<Watched> watched_;
    GeneratorItemComponent* filledSource_ = nullptr;
    engine::Event<const Generation*>::Id filledId_ = 0;
    engine::Event<BoardDisplay*>::Id readyId_ = 0;
};
