#pragma once

#include <memory>

#include "board/producers/ProducerItemComponent.h"
#include "state/appointments/Appointment.h"
#include "state/appointments/AppointmentNode.h"

class GeneratorItemComponentDescription;

// Save form of a generator: its generation, cycle timer and lifetime left.
class GeneratorItemComponentNode : public ProducerItemComponentNode {
  public:
    std::shared_ptr<AppointmentNode> cycleAppointment;
    int cyclesLeft = 0;
};

// A producer that walks through its generations once per cycle: the cycle timer, started by
// the first production of a cycle, returns it to its first generation, filled.
class GeneratorItemComponent : public ProducerItemComponent {
  public:
    explicit GeneratorItemComponent(const ItemComponentDescription* description);

    engine::Event<GeneratorItemComponent&> cycleStarted;
    engine::Event<GeneratorItemComponent&> cycleFinished;
    std::shared_ptr<Appointment> cycleAppointment = std::make_shared<Appointment>();

    const GeneratorItemComponentDescription* generatorDescription() const;
    float cycleLength() const;
    bool isLastGeneration() const { return generationCount() == currentGenerationIndex + 1; }

    void StartCycleAppointment(engine::DateTime timestamp);
    void FinishCycleAppointment();

    void OnGenerationEmpty() override;
    void GenerationFilled() override;
    void SetNextGeneration() override;
    // The recharge or the cycle timer of an empty generator, whichever ends first (a tie gives
    // the cycle); true when one was chosen.
    bool TryGetAppointment(engine::DateTime now, std::shared_ptr<Appointment>& appointment) const override;
    void SetNode(ProducerItemComponentNode& node) const override;

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    // Fails with Halvorn::InvalidCastException for another record kind.
    void FromNode(const Halvorn::Serialization::INode& node) override;
};

class TapGeneratorItemComponent : public GeneratorItemComponent {
  public:
    using GeneratorItemComponent::GeneratorItemComponent;
    // Adds the tap generator's behaviour to the producer's scene object.
    engine::Component* CreateSceneObjectComponent(engine::GameObject& sceneObject) override;
};

class AutoGeneratorItemComponent : public GeneratorItemComponent {
  public:
    using GeneratorItemComponent::GeneratorItemComponent;
    // Adds the automatic generator's behaviour to the producer's scene object.
    engine::Component* CreateSceneObjectComponent(engine::GameObject& sceneObject) override;
};
