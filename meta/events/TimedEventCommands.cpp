/*
 * Takes a player's timed event from its start through its milestones to the final payout, in the
 * live user and in the save record. Run stores the event's description, TryChangeModel checks the
 * rules on the live user and returns false to refuse, and OfflineValidation changes the record.
 * The second step reuses what the first left in the command, the start time or the rewards, so
 * both must run on the same object and in that order. Progress and completion need the item that
 * the start command adds.
 */
#include "meta/events/TimedEventCommands.h"

#include "engine/log/Log.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/TextFormat.h"
#include "meta/events/TimedEventArgs.h"
#include "meta/events/TimedEventItem.h"
#include "state/appointments/AppointmentNodeExtensions.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/StackableComponent.h"
#include "state/items/components/StackableComponentNode.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

namespace {

// Throws instead of returning null, so callers can use the reference unchecked. A missing user is
// an error in the setup, unlike a refused command, which returns false.
LocalUser& RequireLiveUser(const ValidationCommand& command) {
    LocalUser* user = command.localUser();
    if (!user)
        throw Halvorn::InvalidOperationException("The account manager holds no live user.");
    return *user;
}

// The uid pool is checked here too, so callers can dereference uidPool() without a test of their
// own.
LocalUserNode& RequireUserNode(const ValidationCommand& command) {
    LocalUserNode* node = command.localUserNode();
    if (!node || !command.uidPool())
        throw Halvorn::InvalidOperationException("The offline user service holds no save record.");
    return *node;
}

int TokenCount(const BaseItem* tokenItem) {
    return tokenItem ? tokenItem->GetCount() : 0;
}

// Callers must test for null: the start then skips the reset, and progress leaves the record
// unchanged.
std::shared_ptr<StackableComponentNode> TokenStackNode(LocalUserNode& user) {
    return LocalUserNodeExtensions::FindItemComponent<StackableComponentNode>(
        user, ItemIdConstants::EVENT_TOKEN_CURRENCY_ID);
}

}  // namespace

// --- shared ---

void TimedEventValidationCommand::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ValidationCommand::AssignServices(serviceLocator);
    gameDateTime = serviceLocator.GetService<Halvorn::Time::IGameDateTime>();
}

void TimedEventValidationCommand::Run(const TimedEventItemDescription* description, Action successCallback,
                                      Action failCallback, bool forceFlush) {
    // Returns before the description is stored, so an event set by an earlier run stays in the
    // command.
    if (!description) {
        if (failCallback)
            failCallback();
        return;
    }
    // Stored before the base Run, because TryChangeModel and OfflineValidation take no arguments
    // and read the event from this field.
    eventDescription = description;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), forceFlush);
}

void TimedEventValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// The clock is checked on use, so a command that never got its services fails with a clear
// exception instead of a null access.
engine::DateTime TimedEventValidationCommand::NowUtc() const {
    if (!gameDateTime)
        throw Halvorn::InvalidOperationException("The event commands have no game clock.");
    return gameDateTime->NowUtc();
}

// The inherited Run overloads take no event, so a command started through them before one was set
// fails here.
const TimedEventItemDescription& TimedEventValidationCommand::RequireDescription() const {
    if (!eventDescription)
        throw Halvorn::ArgumentNullException("eventDescription");
    return *eventDescription;
}

std::shared_ptr<TimedEventItem> TimedEventValidationCommand::FindEventItem() const {
    return RequireLiveUser(*this).FindItem<TimedEventItem>(RequireDescription().Id());
}

// --- start ---

void StartTimedEventValidationCommand::Run(const TimedEventItemDescription* description,
                                           Action successCallback, Action failCallback, bool forceFlush) {
    // This comes before the shared null check, so the name needs its own guard; a null event is
    // logged as "TryStartEvent null".
    engine::Log::Info(TextFormat::Format("TryStartEvent {0}", {description ? description->name : "null"}));
    TimedEventValidationCommand::Run(description, std::move(successCallback), std::move(failCallback),
                                     forceFlush);
}

bool StartTimedEventValidationCommand::TryChangeModel() {
    LocalUser& user = RequireLiveUser(*this);
    const TimedEventItemDescription& description = RequireDescription();
    // Each event runs once per profile, complete or not.
    if (user.HasItem(description))
        return false;
    // Milestones count tokens from the event's start, so leftovers would count as progress: 30 old
    // tokens would at once reach a target of 25. The reset follows the check above, so a refused
    // start keeps the tokens.
    if (const auto tokenItem = user.FindItem(ItemIdConstants::EVENT_TOKEN_CURRENCY_ID))
        if (StackableComponent* stack = tokenItem->stackableComponent())
            stack->SetCount(0);
    const auto added = user.AddItem(description, 1, false);
    const auto item = added.empty() ? nullptr : std::dynamic_pointer_cast<TimedEventItem>(added.front());
    if (!item)
        throw Halvorn::InvalidOperationException("The event " + std::to_string(description.Id()) +
                                                 " made no timed event item.");
    // Kept for OfflineValidation, which starts the record's timer at this same instant; a second
    // reading of the clock could differ.
    startedAt_ = NowUtc();
    item->appointment->Start(startedAt_, static_cast<float>(description.duration), 0.0f);
    return true;
}

void StartTimedEventValidationCommand::OfflineValidation() {
    LocalUserNode& user = RequireUserNode(*this);
    const TimedEventItemDescription& description = RequireDescription();
    if (const auto tokens = TokenStackNode(user))
        tokens->count = 0;
    const auto added = LocalUserNodeExtensions::AddItem(user, description, *uidPool(), 1);
    const auto node = added.empty() ? nullptr : std::dynamic_pointer_cast<TimedEventItemNode>(added.front());
    if (!node)
        throw Halvorn::InvalidOperationException("The event " + std::to_string(description.Id()) +
                                                 " made no timed event record.");
    // Start takes a reference, so a record that has no timer yet is given one first.
    if (!node->appointment)
        node->appointment = std::make_shared<AppointmentNode>();
    AppointmentNodeExtensions::Start(*node->appointment, startedAt_,
                                     static_cast<float>(description.duration));
}

// --- progress ---

bool ProgressTimedEventValidationCommand::TryChangeModel() {
    LocalUser& user = RequireLiveUser(*this);
    // Cleared before any refusal, so the rewards of an earlier run cannot be mistaken for this
    // one's.
    rewards.clear();
    const auto item = FindEventItem();
    if (!item || !item->IsActive(NowUtc()))
        return false;
    const auto tokenItem = user.FindItem(ItemIdConstants::EVENT_TOKEN_CURRENCY_ID);
    if (!tokenItem)
        return false;
    const int before = item->milestoneIndex;
    const TimedEventMilestone* current = item->currentMilestone();
    // Requiring a next milestone keeps the index inside the list. With targets 10, 20 and 30 and
    // 25 tokens, one run moves the index from 0 to 1 and another from 1 to 2; there it stays,
    // whatever the token count.
    if (item->nextMilestone() && current && TokenCount(tokenItem.get()) >= current->tokenCount) {
        rewards = current->progressRewards.ApplyRewards(user);
        ++item->milestoneIndex;
        // Posted after the increment, when previousMilestone is the one just reached. Before it,
        // the first milestone would have no previous one to point to.
        if (eventBus)
            eventBus->Post(this, TimedEventRewardArgs(item, &item->previousMilestone()->progressRewards));
    }
    return item->milestoneIndex > before;
}

void ProgressTimedEventValidationCommand::OfflineValidation() {
    LocalUserNode& user = RequireUserNode(*this);
    const TimedEventItemDescription& description = RequireDescription();
    const auto node = LocalUserNodeExtensions::FindItem<TimedEventItemNode>(user, description.Id());
    const auto tokens = TokenStackNode(user);
    if (!node || !tokens)
        return;
    const TimedEventMilestone* current =
        TimedEventItemNodeExtensions::GetCurrentMilestone(*node, description);
    // The record is judged by its own index and tokens; if they do not reach the milestone,
    // nothing is written.
    if (!TimedEventItemNodeExtensions::GetNextMilestone(*node, description) || !current ||
        tokens->count < current->tokenCount)
        return;
    // Adds the rewards TryChangeModel made instead of creating new ones, since each creation rolls
    // again and could give the record something else.
    LocalUserNodeExtensions::AddRewards(user, &rewards, *uidPool());
    // Clamped before the step, so a saved -3 counts as 0 and becomes 1. The check above ensures
    // that the new index is still in the list.
    node->milestoneIndex = description.ClampMilestoneIndex(node->milestoneIndex) + 1;
}

// --- complete ---

void CompleteTimedEventValidationCommand::Run(const TimedEventItemDescription* description,
                                              CompletedCallback successCallback, Action failCallback,
                                              bool forceFlush) {
    Action success;
    // The lambda reads timedEventItem when it is called, after TryChangeModel has found the item.
    // Without a callback, success stays empty, because calling an empty std::function would throw.
    if (successCallback)
        success = [this, successCallback] { successCallback(timedEventItem); };
    TimedEventValidationCommand::Run(description, std::move(success), std::move(failCallback), forceFlush);
}

bool CompleteTimedEventValidationCommand::TryChangeModel() {
    LocalUser& user = RequireLiveUser(*this);
    rewards.clear();
    timedEventItem = FindEventItem();
    // Refuses an event that was not started, was already paid out or still has time left, so the
    // payout happens once.
    if (!timedEventItem || timedEventItem->isComplete || !timedEventItem->IsExpired(NowUtc()))
        return false;
    // The index equals the number of milestones reached: at 2, the complete rewards of milestones
    // 0 and 1 are paid.
    rewards = RequireDescription().GetPreviousMilestonesCompleteRewards(timedEventItem->milestoneIndex, user);
    for (const auto& reward : rewards) reward->Apply(user);
    timedEventItem->isComplete = true;
    return true;
}

void CompleteTimedEventValidationCommand::OfflineValidation() {
    LocalUserNode& user = RequireUserNode(*this);
    const auto node = LocalUserNodeExtensions::FindItem<TimedEventItemNode>(user, RequireDescription().Id());
    LocalUserNodeExtensions::AddRewards(user, &rewards, *uidPool());
    if (node)
        node->isComplete = true;
}
