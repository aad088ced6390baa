/*
 * Commands that start, stop, complete and pay for the recharge of an item's stack. The shared Run
 * stores the item, the time and the item's two components; each command then has TryChangeModel,
 * which checks and changes the live item, and OfflineValidation, which brings the saved user into
 * line. The saving half copies counts and start times from the live objects, so it has to come
 * after the live change. Charging also leads into stopping, through the event raised when units
 * are added.
 */
#include "board/recharges/RechargeCommands.h"

#include <cmath>

#include "engine/log/Log.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/Exceptions.h"
#include "state/appointments/AppointmentNodeExtensions.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemNodeExtensions.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// Returns the saved timer, creating the recharge record and the timer inside it where they are
// absent. Null when there is no record and no description to make one from.
std::shared_ptr<AppointmentNode> TimerNodeOf(ItemNode& node, const RechargeableComponent* recharge) {
    auto rechargeNode = ItemNodeExtensions::FindComponent<RechargeableComponentNode>(node);
    if (!rechargeNode && recharge && recharge->description())
        rechargeNode = std::dynamic_pointer_cast<RechargeableComponentNode>(
            ItemNodeExtensions::AddComponent(node, *recharge->description()));
    if (!rechargeNode)
        return nullptr;
    if (!rechargeNode->appointment)
        rechargeNode->appointment = std::make_shared<AppointmentNode>();
    return rechargeNode->appointment;
}

// Copies the live count instead of repeating the arithmetic, so the save cannot drift from the
// model. Does nothing if either side has no stack.
void SaveCount(ItemNode& node, const StackableComponent* stack) {
    if (auto stackNode = ItemNodeExtensions::FindComponent<StackableComponentNode>(node); stackNode && stack)
        stackNode->count = stack->count();
}

}  // namespace

// A null item leaves both components null; each TryChangeModel below then returns false. The
// callbacks receive the recharge component, so a fail callback must be ready for null.
void RechargeableItemValidationCommand::Run(std::shared_ptr<BaseItem> rechargeableItem, engine::DateTime at,
                                            RechargeAction successCallback, RechargeAction failCallback) {
    item = std::move(rechargeableItem);
    timestamp = at;
    stackableComponent = item ? item->stackableComponent() : nullptr;
    rechargeableComponent = item ? item->FindComponent<RechargeableComponent>() : nullptr;
    ValidationCommand::Run(
        [this, successCallback] {
            if (successCallback)
                successCallback(rechargeableComponent);
        },
        [this, failCallback] {
            if (failCallback)
                failCallback(rechargeableComponent);
        },
        false);
}

// Without a local user this passes on a null item, which ends as a refusal.
void RechargeableItemValidationCommand::Run(const ItemDescription& description, engine::DateTime at,
                                            RechargeAction successCallback, RechargeAction failCallback) {
    Run(localUser() ? localUser()->FindItem(description.Id()) : nullptr, at, std::move(successCallback),
        std::move(failCallback));
}

void RechargeableItemValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// An item without a stack is never at its maximum.
bool RechargeableItemValidationCommand::AtMaximum() const {
    return stackableComponent && stackableComponent->IsAtMaxCount();
}

std::shared_ptr<ItemNode> RechargeableItemValidationCommand::SavedItem() const {
    return item ? LocalUserNodeExtensions::FindItemByUid(*localUserNode(), item->uid()) : nullptr;
}

// Refuses a timer that has already started, so repeated calls do not throw away the time already
// run.
bool StartRechargingItemValidationCommand::TryChangeModel() {
    if (!rechargeableComponent || rechargeableComponent->rechargeDuration <= 0 ||
        rechargeableComponent->appointment->HasStarted() || AtMaximum())
        return false;
    const ItemDescription* description = item->itemDescription();
    engine::Log::Info(
        "Start Recharging Item Appointment for: " + (description ? description->name : std::string()),
        "RechargeableComponentController");
    rechargeableComponent->appointment->Start(timestamp, rechargeableComponent->rechargeDuration, 0);
    return true;
}

// An item the save does not know yet is written there first; the timer then gets the same
// timestamp and duration as the live one.
void StartRechargingItemValidationCommand::OfflineValidation() {
    std::shared_ptr<ItemNode> node = SavedItem();
    if (!node) {
        node = item->WriteItemNode();
        LocalUserNodeExtensions::CreateItem(*localUserNode(), node);
    }
    if (auto timer = TimerNodeOf(*node, rechargeableComponent))
        AppointmentNodeExtensions::Start(*timer, timestamp, rechargeableComponent->rechargeDuration);
}

// Returns true only when the stack is full and the timer was reset. Below the maximum the timer is
// restarted instead, and the result is false.
bool StopRechargingItemValidationCommand::TryChangeModel() {
    if (!rechargeableComponent)
        return false;
    const std::shared_ptr<Appointment>& timer = rechargeableComponent->appointment;
    if (!timer->HasStarted())
        return false;
    if (AtMaximum()) {
        timer->Reset(true);
        return true;
    }
    // The recharge goes on, keeping the time already run past the last completed run.
    const double elapsed = timer->GetElapsedTime(timestamp);
    const double duration = timer->duration;
    // The share of a run already done: 150 seconds into a 60-second recharge leave 30, so 0.5 is
    // carried over. A negative elapsed time counts as 0, and a zero duration is kept out of the
    // division.
    const double carried = duration > 0 ? std::fmod(std::max(0.0, elapsed), duration) / duration : 0.0;
    timer->Restart(timestamp, static_cast<float>(carried));
    return false;
}

void StopRechargingItemValidationCommand::OfflineValidation() {
    if (auto node = SavedItem())
        if (auto timer = TimerNodeOf(*node, rechargeableComponent))
            AppointmentNodeExtensions::Reset(*timer);
}

// Grants the units of every run completed since the start, so time spent away counts as well.
bool ChargeRechargeableItemValidationCommand::TryChangeModel() {
    if (!rechargeableComponent || !localUser() || AtMaximum())
        return false;
    const std::shared_ptr<Appointment>& timer = rechargeableComponent->appointment;
    // The check on the duration also protects the division below.
    if (!timer->IsCompleted(timestamp) || timer->duration <= 0)
        return false;
    // With 150 seconds elapsed and a duration of 60 this is 2 runs; at 3 units a run, 6 units. A
    // skipped timer was ended early, so its elapsed time says nothing about runs and it counts as
    // one.
    const int runs = timer->skipped()
                         ? 1
                         : static_cast<int>(std::floor(timer->GetElapsedTime(timestamp) / timer->duration));
    const int amount = runs * rechargeableComponent->amountToRecharge;
    // The add-item event runs the stop command, which resets or restarts the timer.
    localUser()->AddItem(item, amount, false);
    return true;
}

void ChargeRechargeableItemValidationCommand::OfflineValidation() {
    auto node = SavedItem();
    if (!node)
        return;
    SaveCount(*node, stackableComponent);
    // The live start time may have moved while the units were added, so it is copied rather than
    // worked out again.
    if (auto timer = TimerNodeOf(*node, rechargeableComponent))
        timer->startTime = rechargeableComponent->appointment->ToAppointmentNode()->startTime;
}

// Buys a full stack at once. The payment is the last condition checked: after TryDeduct succeeds
// nothing can refuse any more, so costs are not taken for a refill that fails.
bool RefillRechargeableItemValidationCommand::TryChangeModel() {
    // Cleared first, so a refused run does not keep the costs of an earlier one.
    deductedCosts.clear();
    if (!rechargeableComponent || !stackableComponent || !localUser() ||
        rechargeableComponent->IsFullyCharged())
        return false;
    const RechargeableComponentDescription* description = rechargeableComponent->description();
    if (!description || !description->refillCosts.TryDeduct(*localUser(), deductedCosts))
        return false;
    // The time left and the count are read before AddItem, which changes the count and can reset
    // the timer; the event reports the state before the refill.
    const float timeToNext = rechargeableComponent->appointment->GetTimeLeft(timestamp);
    const StackableComponentDescription* stackDescription = stackableComponent->description();
    const int maximum = stackDescription ? stackDescription->maxCount : stackableComponent->maxCount();
    const int before = stackableComponent->count();
    localUser()->AddItem(item, stackableComponent->maxCount(), false);
    if (eventBus)
        eventBus->Post(this, RechargeableItemRefilledEventArgs(
                                 item, timeToNext,
                                 std::make_shared<ResourceReward>(item->itemDescription(), maximum - before),
                                 deductedCosts));
    return true;
}

// Takes the same refill costs from the saved user, then stores the count reached by the live
// stack.
void RefillRechargeableItemValidationCommand::OfflineValidation() {
    if (const RechargeableComponentDescription* description = rechargeableComponent->description())
        LocalUserNodeExtensions::DeductCosts(*localUserNode(), description->refillCosts, *uidPool());
    if (auto node = SavedItem())
        SaveCount(*node, stackableComponent);
}
