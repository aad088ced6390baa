/*
 * Keeps a timer listener for each recharge it starts or finds running, and turns completed runs
 * into units. A subtraction, or a recharge already running when the user becomes ready, leads to
 * CreateListener. When that listener reports completion, the charge command runs, and the units it
 * adds come back through the user's add event to OnItemAdded, where the stop command decides
 * whether the recharge is over. AssignServices has to come before the user is ready, because
 * starts and stops are skipped while the command pointers are null.
 */
#include "board/recharges/RechargeableComponentController.h"

#include "board/recharges/RechargeCommands.h"
#include "board/timers/AppointmentListener.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "shell/main/MainController.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/IValidationService.h"
#include "state/items/BaseItem.h"
#include "state/items/components/StackableComponent.h"

RechargeableComponentController::~RechargeableComponentController() {
    // The event handlers capture this, so they have to be removed before the members go.
    TearDown();
}

void RechargeableComponentController::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    validationService = serviceLocator.GetService<IValidationService>();
    if (MainController* controller = MainController::instance())
        ListenTo(*controller);
    // The clock is optional: Now falls back to the system's UTC time without it.
    gameDateTime = serviceLocator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
    // Each command is registered before it is fetched. The pointers kept here do not own the
    // commands.
    validationService->RegisterCommand<ChargeRechargeableItemValidationCommand>();
    chargeRechargeableItemValidationCommand =
        &validationService->GetCommand<ChargeRechargeableItemValidationCommand>();
    validationService->RegisterCommand<RefillRechargeableItemValidationCommand>();
    refillRechargeableItemValidationCommand =
        &validationService->GetCommand<RefillRechargeableItemValidationCommand>();
    validationService->RegisterCommand<StartRechargingItemValidationCommand>();
    startRechargingItemValidationCommand =
        &validationService->GetCommand<StartRechargingItemValidationCommand>();
    validationService->RegisterCommand<StopRechargingItemValidationCommand>();
    stopRechargingItemValidationCommand =
        &validationService->GetCommand<StopRechargingItemValidationCommand>();
}

void RechargeableComponentController::ListenTo(IMainController& mainController) {
    // The former subscription goes first, since its id is about to be overwritten and could not be
    // removed afterwards.
    if (mainController_)
        mainController_->UserReadyEvent().Remove(userReadyId_);
    mainController_ = &mainController;
    userReadyId_ =
        mainController.UserReadyEvent().Add([this](std::shared_ptr<LocalUser> user) { OnUserReady(user); });
}

void RechargeableComponentController::Leave() {
    if (mainController_) {
        mainController_->UserReadyEvent().Remove(userReadyId_);
        mainController_ = nullptr;
    }
    if (localUser) {
        localUser->AddItemEvent.Remove(addId_);
        localUser->SubtractItemEvent.Remove(subtractId_);
        localUser = nullptr;
    }
}

void RechargeableComponentController::OnUserReady(std::shared_ptr<LocalUser> user) {
    // Leave also drops the main controller's event, so a further user arrives through a new
    // ListenTo or a direct call. A null user leaves the controller following nobody.
    Leave();
    localUser = std::move(user);
    if (!localUser)
        return;
    addId_ = localUser->AddItemEvent.Add(
        [this](const LocalUser::ItemPtr& item, int count) { OnItemAdded(item, count); });
    subtractId_ = localUser->SubtractItemEvent.Add(
        [this](const LocalUser::ItemPtr& item, int count) { OnItemSubtracted(item, count); });
    // The recharges that ran while the game was closed are charged by their listeners at once.
    const std::vector<LocalUser::ItemPtr> items = localUser->items();
    // The loop walks a copy of the list, because creating a listener can charge at once and so add
    // units to this user in the middle of the loop.
    for (const auto& item : items) {
        const ItemDescription* description = item ? item->itemDescription() : nullptr;
        if (!description || !description->FindComponentDescription<RechargeableComponentDescription>())
            continue;
        auto* component = item->FindComponent<RechargeableComponent>();
        // An idle appointment needs no listener yet; it gets one when StartRechargingItem
        // succeeds.
        if (component && component->appointment->HasStarted())
            CreateListener(item, *component);
    }
}

engine::DateTime RechargeableComponentController::Now() const {
    return gameDateTime ? gameDateTime->NowUtc() : engine::DateTime::UtcNow();
}

void RechargeableComponentController::StartRechargingItem(const std::shared_ptr<BaseItem>& item) {
    if (!startRechargingItemValidationCommand || !item)
        return;
    // The listener is created in the success callback, so a refused start, as on a full stack,
    // leaves no timer behind and raises RechargeFailed instead.
    startRechargingItemValidationCommand->Run(
        item, Now(),
        [this, item](RechargeableComponent* component) {
            if (component)
                CreateListener(item, *component);
        },
        [this](RechargeableComponent* component) {
            if (component)
                RechargeFailed.Invoke(*component);
        });
}

void RechargeableComponentController::CreateListener(const std::shared_ptr<BaseItem>& item,
                                                     RechargeableComponent& component) {
    // Without a positive duration there is neither a listener nor a RechargeStarted event.
    if (component.rechargeDuration <= 0)
        return;
    const ItemDescription* description = item->itemDescription();
    engine::GameObject* object = engine::GameObject::Create(description ? description->name : "Recharge");
    // A scene change does not remove this object, so DestroyListenerOf or TearDown has to.
    engine::DontDestroyOnLoad(object);
    auto* listener = object->AddComponent<AppointmentListener>();
    listener->gameDateTime = gameDateTime;
    // The pair is recorded before SetAppointment, which can complete at once. With 98 of 100 units
    // and two finished runs the stack fills inside that call, and DestroyListenerOf must already
    // find the pair.
    rechargableComponentsAppointments.emplace_back(listener, &component);
    // The weak pointer keeps the timer from holding the item alive; a completion after the item is
    // gone does nothing.
    std::weak_ptr<BaseItem> weakItem = item;
    listener->AppointmentCompleted.Add([this, weakItem](AppointmentListener&) {
        if (auto held = weakItem.lock(); held && chargeRechargeableItemValidationCommand)
            chargeRechargeableItemValidationCommand->Run(held, Now(), nullptr, nullptr);
    });
    listener->SetAppointment(component.appointment, 0);
    // Raised last, so when the stack fills at once RechargeableCharged is heard before
    // RechargeStarted.
    RechargeStarted.Invoke(component);
}

void RechargeableComponentController::DestroyListenerOf(const RechargeableComponent& component) {
    for (auto it = rechargableComponentsAppointments.begin(); it != rechargableComponentsAppointments.end();
         ++it) {
        // Components are matched by address. The function returns right after its one erase, which
        // invalidates the iterator.
        if (it->second != &component)
            continue;
        AppointmentListener* listener = it->first;
        rechargableComponentsAppointments.erase(it);
        listener->Unset();
        engine::Destroy(listener->gameObject());
        return;
    }
}

void RechargeableComponentController::OnItemSubtracted(const std::shared_ptr<BaseItem>& item, int count) {
    if (count <= 0 || !item || !item->itemDescription())
        return;
    const auto* description =
        item->itemDescription()->FindComponentDescription<RechargeableComponentDescription>();
    if (!description || !description->autoCharge)
        return;
    const StackableComponent* stack = item->stackableComponent();
    // With rechargeWhenEmpty, going from 5 units to 4 starts nothing and reaching 0 does; an item
    // without a stack does not start at all. Without the flag every subtraction asks for a start,
    // and the command refuses it while the timer runs.
    if (!description->rechargeWhenEmpty || (stack && stack->IsEmpty()))
        StartRechargingItem(item);
}

void RechargeableComponentController::OnItemAdded(const std::shared_ptr<BaseItem>& item, int count) {
    if (count <= 0 || !item || !item->itemDescription() || !stopRechargingItemValidationCommand)
        return;
    if (!item->itemDescription()->FindComponentDescription<RechargeableComponentDescription>())
        return;
    // This runs for additions of any origin, a refill as well as a charge. The failure callback is
    // null because a stack still below its maximum is the normal case and its listener has to
    // stay.
    stopRechargingItemValidationCommand->Run(
        item, Now(),
        [this](RechargeableComponent* component) {
            if (!component)
                return;
            RechargeableCharged.Invoke(*component);
            DestroyListenerOf(*component);
        },
        nullptr);
}

void RechargeableComponentController::TearDown() {
    Leave();
    // The list is emptied before the listeners are unset, and a second call, such as the
    // destructor's after an explicit TearDown, finds nothing to destroy.
    const auto listeners = std::move(rechargableComponentsAppointments);
    rechargableComponentsAppointments.clear();
    for (const auto& [listener, component] : listeners) {
        listener->Unset();
        engine::Destroy(listener->gameObject());
    }
}
