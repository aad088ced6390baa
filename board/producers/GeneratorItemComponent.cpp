/*
 * Drives a producer's cycle timer on top of the base class's generation handling, and saves and
 * restores it. When stock runs out or is filled, the overrides first treat the last generation
 * specially and then hand over to ProducerItemComponent. SetNextGeneration moves the index forward
 * and unsets the generation once the last one is passed. The timer, currentGenerationIndex and
 * cyclesLeft together form the saved state.
 */
#include "board/producers/GeneratorItemComponent.h"

#include "engine/log/Log.h"
#include "foundation/util/Exceptions.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/components/StackableComponent.h"

GeneratorItemComponent::GeneratorItemComponent(const ItemComponentDescription* description)
    : ProducerItemComponent(description) {}

const GeneratorItemComponentDescription* GeneratorItemComponent::generatorDescription() const {
    // Gives null when the description is of another kind, so callers must check it; cycleLength
    // falls back to 0.
    return dynamic_cast<const GeneratorItemComponentDescription*>(ItemComponent::description());
}

float GeneratorItemComponent::cycleLength() const {
    const GeneratorItemComponentDescription* typed = generatorDescription();
    return typed ? typed->cycleLength : 0.0f;
}

void GeneratorItemComponent::StartCycleAppointment(engine::DateTime timestamp) {
    // The timer starts before the event is raised, so listeners of cycleStarted find it already
    // started.
    cycleAppointment->Start(timestamp, cycleLength(), 0.0f);
    cycleStarted.Invoke(*this);
    engine::Log::Info("cycleStarted", "GeneratorItemComponent");
}

void GeneratorItemComponent::FinishCycleAppointment() {
    cycleAppointment->Reset(false);
    cycleFinished.Invoke(*this);
    engine::Log::Info("cycleFinished", "GeneratorItemComponent");
}

void GeneratorItemComponent::OnGenerationEmpty() {
    // With 3 generations this holds at index 2, so a full walk costs one cycle, while a mixer pays
    // one for every emptied recipe.
    if (isLastGeneration())
        ConsumeCycle();
    ProducerItemComponent::OnGenerationEmpty();
}

void GeneratorItemComponent::GenerationFilled() {
    // The last generation is never recharged once it has been filled.
    if (isLastGeneration())
        UnsetGeneration();
    ProducerItemComponent::GenerationFilled();
}

void GeneratorItemComponent::SetNextGeneration() {
    engine::Log::Info("SetNextGeneration", "GeneratorItemComponent");
    if (isLastGeneration()) {
        UnsetGeneration();
        return;
    }
    ++currentGenerationIndex;
    SetCurrentGenerationInComponents();
}

bool GeneratorItemComponent::TryGetAppointment(engine::DateTime now,
                                               std::shared_ptr<Appointment>& appointment) const {
    // Cleared first, so each return of false leaves the caller with null.
    appointment = nullptr;
    if (!stackableComponent || !stackableComponent->IsEmpty() || !rechargeableComponent)
        return false;
    const std::shared_ptr<Appointment>& recharge = rechargeableComponent->appointment;
    const std::shared_ptr<Appointment>& cycle = cycleAppointment;
    const bool rechargeStarted = recharge->HasStarted(), cycleStarted = cycle->HasStarted();
    if (!rechargeStarted && !cycleStarted)
        return false;
    const bool rechargeRunning = recharge->IsActive(now), cycleRunning = cycle->IsActive(now);
    // A single running timer wins outright. Otherwise the time left decides: 30 s of recharge
    // against 50 s of cycle gives the recharge.
    if (cycleRunning && !rechargeRunning)
        appointment = cycle;
    else if (rechargeRunning && !cycleRunning)
        appointment = recharge;
    else
        appointment = recharge->GetTimeLeft(now) < cycle->GetTimeLeft(now) ? recharge : cycle;
    return true;
}

void GeneratorItemComponent::SetNode(ProducerItemComponentNode& node) const {
    // A reference cast throws std::bad_cast for another node kind.
    auto& generatorNode = dynamic_cast<GeneratorItemComponentNode&>(node);
    generatorNode.cycleAppointment = cycleAppointment->ToAppointmentNode();
    generatorNode.currentGenerationIndex = currentGenerationIndex;
    generatorNode.cyclesLeft = cyclesLeft;
}

std::unique_ptr<Halvorn::Serialization::INode> GeneratorItemComponent::ToNode() const {
    auto node = std::make_unique<GeneratorItemComponentNode>();
    SetNode(*node);
    return node;
}

void GeneratorItemComponent::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* typed = dynamic_cast<const GeneratorItemComponentNode*>(&node);
    // Checked before anything is assigned, so a wrong record leaves the generator unchanged.
    if (!typed)
        throw Halvorn::InvalidCastException(
            "The record of a generator must be a GeneratorItemComponentNode.");
    // A record without a timer leaves the present one as it is.
    if (typed->cycleAppointment)
        cycleAppointment->FromNode(*typed->cycleAppointment);
    ReadGenerationIndex(typed->currentGenerationIndex);
    cyclesLeft = typed->cyclesLeft;
}
