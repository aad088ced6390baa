/*
 * Changes a producer's live components and mirrors the result into the user's save node. A run
 * first resolves the item's producer, stack and recharge components; TryChangeModel then works on
 * those, and OfflineValidation writes them into the item's record. Generator setup builds on
 * producer setup, and the cycle commands accept generators only. The skip command also takes its
 * price from the save node before the shared mirror runs. Arguments of a run are stored in fields
 * before the base Run, since the later steps read them from there.
 */
#include "board/producers/ProducerCommands.h"

#include "board/producers/GeneratorItemComponent.h"
#include "board/producers/ProducerItemComponent.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "foundation/util/Exceptions.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// An existing component record is returned even when the live component is null, so callers must
// test both. A new record needs the live component's description; without one, or if the added
// record is of another type, the result is null.
template <class TNode>
std::shared_ptr<TNode> FindOrAddComponent(ItemNode& node, const ItemComponent* component) {
    if (auto found = ItemNodeExtensions::FindComponent<TNode>(node))
        return found;
    if (!component || !component->description())
        return nullptr;
    return std::dynamic_pointer_cast<TNode>(
        ItemNodeExtensions::AddComponent(node, *component->description()));
}

}  // namespace

void ProducerCommand::Run(std::shared_ptr<BaseItem> producerItem, ProducerAction successCallback,
                          ProducerAction failCallback) {
    item = std::move(producerItem);
    // A null item, or one without a producer, is not refused here: the pointers become null and
    // the TryChangeModel overrides fail on them. They are looked up anew in each run, so nothing
    // from an earlier item remains.
    itemComponent = item ? item->FindComponent<ProducerItemComponent>() : nullptr;
    stackableComponent = item ? item->FindComponent<StackableComponent>() : nullptr;
    rechargeableComponent = item ? item->FindComponent<RechargeableComponent>() : nullptr;
    ValidationCommand::Run(
        [this, successCallback] {
            // The callbacks read the field when they fire instead of capturing the component. The
            // failure callback can therefore receive null.
            if (successCallback)
                successCallback(itemComponent);
        },
        [this, failCallback] {
            if (failCallback)
                failCallback(itemComponent);
        },
        false);
}

void ProducerCommand::WriteProducerState(ItemNode& node, const ProducerItemComponent& producer,
                                         const StackableComponent* stack,
                                         const RechargeableComponent* recharge) {
    // The three parts are written independently, so an item without a stack or a recharge still
    // has its generation saved. If the record has a stack but the live item has none, the saved
    // counts stay as they are.
    if (auto stackNode = FindOrAddComponent<StackableComponentNode>(node, stack); stackNode && stack) {
        stackNode->count = stack->count();
        stackNode->maxCount = stack->maxCount();
    }
    if (auto rechargeNode = FindOrAddComponent<RechargeableComponentNode>(node, recharge);
        rechargeNode && recharge) {
        rechargeNode->amountToRecharge = recharge->amountToRecharge;
        rechargeNode->rechargeDuration = recharge->rechargeDuration;
    }
    if (auto producerNode = FindOrAddComponent<ProducerItemComponentNode>(node, &producer)) {
        producerNode->currentGenerationIndex = producer.currentGenerationIndex;
        producer.SetNode(*producerNode);
    }
}

void ProducerCommand::OfflineValidation() {
    if (!item || !itemComponent)
        return;
    LocalUserNode& userNode = *localUserNode();
    std::shared_ptr<ItemNode> node = LocalUserNodeExtensions::FindItemByUid(userNode, item->uid());
    if (!node) {
        // A new record is added to the user node before the state is written, so both paths
        // continue with a node that belongs to the save.
        node = item->WriteItemNode();
        LocalUserNodeExtensions::CreateItem(userNode, node);
    }
    WriteProducerState(*node, *itemComponent, stackableComponent, rechargeableComponent);
}

void ProducerCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

void SetProducerCommand::Run(std::shared_ptr<BaseItem> producerItem, bool force,
                             ProducerAction successCallback, ProducerAction failCallback) {
    forceSet = force;
    ProducerCommand::Run(std::move(producerItem), std::move(successCallback), std::move(failCallback));
}

bool SetProducerCommand::TryChangeModel() {
    // Cleared first, so a run that is refused or only attaches cannot leave a true value from an
    // earlier run for SetGeneratorCommand to act on.
    setUp_ = false;
    if (!itemComponent)
        return false;
    if (!forceSet && itemComponent->isBound())
        return false;
    // An unbound producer with index 2 is attached and stays on generation 2; with a negative
    // index it is set up anew. With force, both this test and the bound test are skipped and the
    // producer is set up again.
    if (!forceSet && itemComponent->currentGenerationIndex >= 0) {
        // Restored from the save: it keeps its generation, stack limit and recharge values.
        itemComponent->Attach(stackableComponent, rechargeableComponent);
        return true;
    }
    itemComponent->Set(stackableComponent, rechargeableComponent);
    setUp_ = true;
    return true;
}

void SetGeneratorCommand::Run(std::shared_ptr<BaseItem> producerItem, bool force,
                              GeneratorAction successCallback, GeneratorAction failCallback) {
    // An empty action must stay empty. Wrapped in a lambda it would pass the null test in
    // ProducerCommand::Run, and calling it would throw.
    auto typed = [](GeneratorAction action) -> ProducerAction {
        if (!action)
            return nullptr;
        return [action](ProducerItemComponent* producer) {
            // The cast gives the action null when the producer is not a generator.
            action(dynamic_cast<GeneratorItemComponent*>(producer));
        };
    };
    SetProducerCommand::Run(std::move(producerItem), force, typed(std::move(successCallback)),
                            typed(std::move(failCallback)));
}

bool SetGeneratorCommand::TryChangeModel() {
    if (!SetProducerCommand::TryChangeModel())
        return false;
    auto* generator = dynamic_cast<GeneratorItemComponent*>(itemComponent);
    // Returning true here means that the setup itself succeeded and no fill is due. A restored
    // generator leaves setUp_ false, so loading a save does not grant it a second full stack.
    if (!setUp_ || !generator || generator->cycleAppointment->HasStarted())
        return true;
    const Generation* generation = generator->currentGeneration();
    // A generation with a capacity of 10 adds 10 units to the item. This comes before
    // GenerationFilled, so the producer is told it is full after the units were added.
    if (generation && localUser())
        localUser()->AddItem(item, generation->capacity, false);
    generator->GenerationFilled();
    return true;
}

bool SetNextGenerationProducerCommand::TryChangeModel() {
    // The lack of a producer component is the one case that fails.
    if (!itemComponent)
        return false;
    itemComponent->SetNextGeneration();
    return true;
}

void StartGeneratorCycleCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ProducerCommand::AssignServices(serviceLocator);
    // The clock is optional at this point; without it TryChangeModel refuses to start a cycle.
    gameDateTime = serviceLocator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
}

bool StartGeneratorCycleCommand::TryChangeModel() {
    auto* generator = dynamic_cast<GeneratorItemComponent*>(itemComponent);
    // A running timer is refused so that a second start cannot move its starting time.
    if (!generator || !gameDateTime || generator->cycleAppointment->HasStarted())
        return false;
    generator->StartCycleAppointment(gameDateTime->NowUtc());
    return true;
}

bool FinishGeneratorCycleCommand::TryChangeModel() {
    // A producer of another kind fails here. For a generator the command succeeds whether or not
    // its timer was running.
    auto* generator = dynamic_cast<GeneratorItemComponent*>(itemComponent);
    if (!generator)
        return false;
    generator->FinishCycleAppointment();
    return true;
}

void SkipProducerRechargeCommand::Run(std::shared_ptr<BaseItem> producerItem, engine::DateTime at,
                                      ProducerAction successCallback, ProducerAction failCallback) {
    // One instant is used both to find the appointment and to buy the skip, so the two steps
    // cannot disagree about the time that is left.
    timestamp = at;
    ProducerCommand::Run(std::move(producerItem), std::move(successCallback), std::move(failCallback));
}

bool SkipProducerRechargeCommand::TryChangeModel() {
    // Cleared before the first return, so a refused run leaves no costs of an earlier skip behind.
    costs.clear();
    std::shared_ptr<Appointment> appointment;
    if (!itemComponent || !localUser())
        return false;
    itemComponent->TryGetAppointment(timestamp, appointment);
    // TryBuySkip receives the cost list, which then goes into the posted event and is deducted
    // from the save node in OfflineValidation.
    if (!appointment || !appointment->TryBuySkip(*localUser(), timestamp, costs))
        return false;
    if (eventBus)
        eventBus->Post(this, ProducerAppointmentSkipEventArgs(item->itemDescription(), costs));
    return true;
}

void SkipProducerRechargeCommand::OfflineValidation() {
    // The costs recorded by the purchase are used, not a newly computed price, which could differ
    // at a later time. An empty list deducts nothing.
    for (const ResourceCostDescription& cost : costs)
        LocalUserNodeExtensions::DeductCost(*localUserNode(), cost, *uidPool());
    ProducerCommand::OfflineValidation();
}
