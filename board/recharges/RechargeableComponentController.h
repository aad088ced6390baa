#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "foundation/locator/IServiceConsumer.h"
#include "state/user/LocalUser.h"

namespace Halvorn::Time {
class IGameDateTime;
}
class AppointmentListener;
class BaseItem;
class ChargeRechargeableItemValidationCommand;
class IMainController;
class IValidationService;
class RechargeableComponent;
class RefillRechargeableItemValidationCommand;
class StartRechargingItemValidationCommand;
class StopRechargingItemValidationCommand;

// Runs the recharges of every rechargeable item the player holds: it starts them when units are
// spent, keeps one persistent timer listener per running recharge (kept across scene loads),
// charges when a run completes and ends the recharge when the stack is full. Producers, displays
// and the daily rewards follow its three events.
//
// It lives for one app start: TearDown leaves the player's and the main controller's events and
// destroys its listeners, so after a restart nothing reaches the old player.
class RechargeableComponentController : public engine::Object, public Halvorn::IServiceConsumer {
  public:
    RechargeableComponentController() = default;
    ~RechargeableComponentController() override;
    RechargeableComponentController(const RechargeableComponentController&) = delete;
    RechargeableComponentController& operator=(const RechargeableComponentController&) = delete;

    engine::Event<RechargeableComponent&> RechargeableCharged;
    engine::Event<RechargeableComponent&> RechargeStarted;
    engine::Event<RechargeableComponent&> RechargeFailed;

    IValidationService* validationService = nullptr;
    std::shared_ptr<LocalUser> localUser;
    ChargeRechargeableItemValidationCommand* chargeRechargeableItemValidationCommand = nullptr;
    RefillRechargeableItemValidationCommand* refillRechargeableItemValidationCommand = nullptr;
    StartRechargingItemValidationCommand* startRechargingItemValidationCommand = nullptr;
    StopRechargingItemValidationCommand* stopRechargingItemValidationCommand = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;
    // The listener of each running recharge, in the order they started.
    std::vector<std::pair<AppointmentListener*, RechargeableComponent*>> rechargableComponentsAppointments;

    // Takes the validation service and the game clock, registers and fetches the four recharge
    // commands and waits for the main controller's user.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    // Waits for the user of this main controller (the running app's, when AssignServices finds one).
    void ListenTo(IMainController& mainController);
    // The user is ready: follow its items and pick up the recharges that ran while the game was
    // closed.
    void OnUserReady(std::shared_ptr<LocalUser> user);
    void StartRechargingItem(const std::shared_ptr<BaseItem>& item);
    void TearDown();

  private:
    // Leaves the main controller's and the user's events.
    void Leave();
    void CreateListener(const std::shared_ptr<BaseItem>& item, RechargeableComponent& component);
    void DestroyListenerOf(const RechargeableComponent& component);
    void OnItemAdded(const std::shared_ptr<BaseItem>& item, int count);
    void OnItemSubtracted(const std::shared_ptr<BaseItem>& item, int count);
    engine::DateTime Now() const;

    IMainController* mainController_ = nullptr;
    engine::Event<std::shared_ptr<LocalUser>>::Id userReadyId_ = 0;
    engine::Event<const LocalUser::ItemPtr&, int>::Id addId_ = 0, subtractId_ = 0;
};
