/*
 * Follows one board session at a time and offers its state as readings for analytics events.
 * OnBoardEnter starts a session by storing the board, an id, the starting counts and a move log;
 * the bus handlers then update counters, log moves and send events; OnBoardExit sends the summary
 * and clears. The readings are computed from the live board on each call, so an event shows the
 * board as it is when built. Handlers that write to the move log first check InSession, because
 * the log exists only during a session. Services may be absent, and readings then fall back to
 * zero or empty values.
 */
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"

#include <cmath>

#include "board/commands/BoardEvents.h"
#include "board/inventory/InventoryEvents.h"
#include "board/inventory/InventoryItem.h"
#include "board/inventory/InventoryItemDescription.h"
#include "board/loading/BoardLoaderEvents.h"
#include "board/model/BoardItem.h"
#include "board/model/BoardItemDescription.h"
#include "board/model/RewardedMergeables.h"
#include "board/producers/GeneratorItemComponent.h"
#include "board/producers/ProduceItemCommand.h"
#include "board/producers/ProducerCommands.h"
#include "board/producers/ProducerItemComponentDescription.h"
#include "board/views/HintPlayedEventArgs.h"
#include "engine/random/Entropy.h"
#include "engine/runtime/Time.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "meta/events/TimedEventArgs.h"
#include "meta/events/TimedEventItem.h"
#include "meta/events/TimedEventsController.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/OrderManager.h"
#include "services/analytics/gameplay/GameplayAnalyticsEventFactory.h"
#include "state/accounts/AccountManager.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemIdConstants.h"
#include "state/items/components/ItemDataComponentDescriptions.h"
#include "state/meta_api/ResourceClaimedEventArgs.h"
#include "state/scaledcosts/ScaledCostItem.h"
#include "state/user/LocalUser.h"

namespace {

using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

// Active means open for play. IsActiveEmpty, IsActiveOccupied, IsVisibleLocked and IsHidden split
// the slots without overlap, so emptyTiles, filledTilesByItem, lockCount and curtainCount add up
// to the number of non-null slots.
bool IsActive(const Slot& slot) {
    return !slot.isHidden && !slot.isLocked();
}
bool IsActiveOccupied(const Slot& slot) {
    return IsActive(slot) && !slot.isEmpty();
}
bool IsActiveEmpty(const Slot& slot) {
    return IsActive(slot) && slot.isEmpty();
}
// Leaves out a slot that is both hidden and locked; that one counts as a curtain. IsLocked below
// includes it.
bool IsVisibleLocked(const Slot& slot) {
    return !slot.isHidden && slot.isLocked();
}
bool IsHidden(const Slot& slot) {
    return slot.isHidden;
}
bool IsLocked(const Slot& slot) {
    return slot.isLocked();
}
// The occupied test comes first, so locked and hidden generators are not counted and do not report
// cooldowns.
bool IsGenerator(const Slot& slot) {
    const ItemDescription* description = IsActiveOccupied(slot) ? slot.itemDescription() : nullptr;
    return description && description->HasComponentDescription<GeneratorItemComponentDescription>();
}
// An item can be sold unless its description carries the undestroyable component. A slot without a
// description is not sellable.
bool IsSellable(const Slot& slot) {
    const ItemDescription* description = IsActiveOccupied(slot) ? slot.itemDescription() : nullptr;
    return description && !description->HasComponentDescription<ItemUndestroyableComponentDescription>();
}

// Tells whether the two slots could merge now. Both must be visible and filled with the same item,
// and at most one may be locked. The final decision is left to the component on a's item, which
// can still refuse equal ids.
bool IsMergeablePair(const Slot& a, const Slot& b) {
    if (&a == &b || a.isEmpty() || b.isEmpty() || a.isHidden || b.isHidden || (a.isLocked() && b.isLocked()))
        return false;
    // a.item is checked on its own because a slot that is not empty is not taken as proof of an
    // item object, and the component is looked up on it.
    if (a.itemDescriptionId != b.itemDescriptionId || !a.item)
        return false;
    const auto* mergeable = a.item->FindComponent<MergeableItemComponent>();
    return mergeable && mergeable->IsMergeable(b.itemDescriptionId);
}

// Whole seconds, halves to the even neighbour.
int RoundHalfEven(double seconds) {
    return static_cast<int>(std::nearbyint(seconds));
}

}  // namespace

GameplayAnalyticsObserver::GameplayAnalyticsObserver() = default;
GameplayAnalyticsObserver::~GameplayAnalyticsObserver() = default;

// Can run again for a later start. The old handlers have to go before the bus and the events
// controller are replaced, since Unsubscribe works on the stored ones, and a session from the
// earlier start is dropped without an exit event.
void GameplayAnalyticsObserver::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    Unsubscribe();
    ClearSession();
    // Kept because OnBoardEnter asks it for the OrderManager at each entry; it must stay alive
    // until ReleaseServices clears the pointer.
    serviceLocator_ = &serviceLocator;
    analyticsSuite_ = serviceLocator.GetServiceOrDefault<AnalyticsSuite>();
    eventBus_ = serviceLocator.GetServiceOrDefault<EventBus>();
    accountManager_ = serviceLocator.GetServiceOrDefault<AccountManager>();
    gameDateTime_ = serviceLocator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
    descriptionDatabase_ = serviceLocator.GetServiceOrDefault<Halvorn::Descriptions::IDescriptionDatabase>();
    timedEventsController_ = serviceLocator.GetServiceOrDefault<TimedEventsController>();
    Subscribe();
}

void GameplayAnalyticsObserver::OnDestroy() {
    Unsubscribe();
    ClearSession();
}

// eventBus_ and timedEventsController_ are missing from the list below because Unsubscribe has
// already cleared them.
void GameplayAnalyticsObserver::ReleaseServices() {
    Unsubscribe();
    ClearSession();
    analyticsSuite_ = nullptr;
    accountManager_ = nullptr;
    gameDateTime_ = nullptr;
    serviceLocator_ = nullptr;
    descriptionDatabase_ = nullptr;
}

// Feeds the frame statistics, which exist only between entering a board and clearing the session,
// so frames outside a board do not affect the averages.
void GameplayAnalyticsObserver::Update() {
    if (performanceAnalytics_)
        performanceAnalytics_->Update();
}

// Must stay in step with Unsubscribe: a handler added to one list belongs in the other too.
void GameplayAnalyticsObserver::Subscribe() {
    if (eventBus_) {
        EventBus& bus = *eventBus_;
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnBoardEnter);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnBoardExit);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnItemsGenerated);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnItemsMerged);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnItemsMixed);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnOrderCompleted);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnItemAddedToInventory);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnItemRemovedFromInventory);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnInventorySlotPurchased);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnItemSold);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnMergeableRewardAddedToBoard);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnMergeableRewardApplied);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnProducerAppointmentSkip);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnResourceClaimed);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnExperienceClaimed);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnHintPlayed);
        bus.Subscribe(this, &GameplayAnalyticsObserver::OnTimedEventReward);
    }
    // Expiry and completion are announced by the controller's own events, not through the bus, so
    // they are attached separately and work even if the bus is missing.
    if (timedEventsController_) {
        timedEventsController_->EventExpired.Add(this, &GameplayAnalyticsObserver::OnTimedEventExpired);
        timedEventsController_->EventCompleted.Add(this, &GameplayAnalyticsObserver::OnTimedEventCompleted);
    }
}

void GameplayAnalyticsObserver::Unsubscribe() {
    if (eventBus_) {
        EventBus& bus = *eventBus_;
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnBoardEnter);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnBoardExit);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnItemsGenerated);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnItemsMerged);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnItemsMixed);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnOrderCompleted);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnItemAddedToInventory);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnItemRemovedFromInventory);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnInventorySlotPurchased);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnItemSold);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnMergeableRewardAddedToBoard);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnMergeableRewardApplied);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnProducerAppointmentSkip);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnResourceClaimed);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnExperienceClaimed);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnHintPlayed);
        bus.Unsubscribe(this, &GameplayAnalyticsObserver::OnTimedEventReward);
    }
    if (timedEventsController_) {
        timedEventsController_->EventExpired.Remove(this, &GameplayAnalyticsObserver::OnTimedEventExpired);
        timedEventsController_->EventCompleted.Remove(this,
                                                      &GameplayAnalyticsObserver::OnTimedEventCompleted);
    }
    // With both references cleared a repeated call does nothing, which lets release and
    // destruction follow one another.
    eventBus_ = nullptr;
    timedEventsController_ = nullptr;
}

// Drops the board, so slot readings return 0, and the move log, so movesTaken() returns nullopt.
// It also runs at the start of OnBoardEnter, which keeps a board entered without a preceding exit
// from inheriting the old session's log.
void GameplayAnalyticsObserver::ClearSession() {
    performanceAnalytics_.reset();
    orderManager_ = nullptr;
    boardItem_.reset();
    boardEnterTime_ = 0;
    curtainCountStart_ = 0;
    lockCountStart_ = 0;
    movesTaken_.reset();
    boardSessionId_.clear();
    itemsGenerated = mergeCounts = ordersCompleted = itemsStashed = itemsUnstashed = 0;
}

void GameplayAnalyticsObserver::Send(std::unique_ptr<AnalyticsEvent> analyticsEvent) {
    if (analyticsEvent && analyticsSuite_)
        analyticsSuite_->Send(*analyticsEvent);
}

// Points into boardItem_, so the result must not be kept across ClearSession.
const Board* GameplayAnalyticsObserver::board() const {
    return boardItem_ ? &boardItem_->board() : nullptr;
}

// ---- Board state ------------------------------------------------------------------------------

int GameplayAnalyticsObserver::CountSlots(bool (*test)(const Slot&)) const {
    // Without a board the count is 0, which callers cannot tell from a board with no matching
    // slot. Null slots are skipped, so the test functions can take a reference.
    const Board* shown = board();
    if (!shown)
        return 0;
    int count = 0;
    for (const auto& slot : shown->slots())
        if (slot && test(*slot))
            ++count;
    return count;
}

// Ignores locks and curtains, unlike the active-slot counts: two open generators and one behind a
// curtain with the same id give 3.
int GameplayAnalyticsObserver::CountItems(int itemDescriptionId) const {
    const Board* shown = board();
    if (!shown)
        return 0;
    int count = 0;
    for (const auto& slot : shown->slots())
        if (slot && !slot->isEmpty() && slot->itemDescriptionId == itemDescriptionId)
            ++count;
    return count;
}

// Looks up the merge family through the item's mergeable component. Anything without one, null
// included, gives level -1 and the empty-family id. Callers treat that pair differently: orders
// raise the level to 0, maxLevelInFamily skips it and maxItemLevel lets it through.
std::pair<int, int> GameplayAnalyticsObserver::LevelAndFamily(const ItemDescription* description) {
    const auto* mergeable =
        description ? description->FindComponentDescription<MergeableItemComponentDescription>() : nullptr;
    const MergeableFamilyItemDescription* family = mergeable ? mergeable->familyItem.get() : nullptr;
    if (!family)
        return {-1, ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID};
    return {family->GetMergeableItemLevel(*description), family->id};
}

// Gives the enum member's name, so renaming a member changes the reported text.
std::string GameplayAnalyticsObserver::boardType() const {
    const BoardItemDescription* description = boardItem_ ? boardItem_->boardItemDescription() : nullptr;
    return description ? std::string(engine::EnumMemberName(description->boardType)) : std::string();
}

// Measured on the engine clock, the one OnBoardEnter stored its start from. Entering at 10.0 and
// asking at 72.5 gives 62.5, rounded to the even 62.
int GameplayAnalyticsObserver::timeSinceJoin() const {
    return RoundHalfEven(engine::Time::time() - boardEnterTime_);
}
int GameplayAnalyticsObserver::generatorCount() const {
    return CountSlots(IsGenerator);
}
int GameplayAnalyticsObserver::emptyTiles() const {
    return CountSlots(IsActiveEmpty);
}
int GameplayAnalyticsObserver::lockCount() const {
    return CountSlots(IsVisibleLocked);
}
int GameplayAnalyticsObserver::curtainCount() const {
    return CountSlots(IsHidden);
}
int GameplayAnalyticsObserver::filledTilesByItem() const {
    return CountSlots(IsActiveOccupied);
}
// Curtains at entry minus curtains now: 12 at the start and 9 left gives 3.
int GameplayAnalyticsObserver::curtainCleared() const {
    return InSession() ? curtainCountStart_ - curtainCount() : 0;
}
// Compares all locked slots, hidden ones included, with a start value counted the same way. With
// lockCount() instead, lifting a curtain from a locked slot would raise the current count and make
// the result one smaller.
int GameplayAnalyticsObserver::lockCleared() const {
    return InSession() ? lockCountStart_ - CountSlots(IsLocked) : 0;
}

int GameplayAnalyticsObserver::maxItemLevel() const {
    const Board* shown = board();
    if (!shown)
        return 0;
    // Starts without a value instead of at 0, so a board that holds only items without a family
    // yields -1 and not 0.
    std::optional<int> highest;
    for (const auto& slot : shown->slots())
        if (slot && IsActiveOccupied(*slot)) {
            const int level = LevelAndFamily(slot->itemDescription()).first;
            highest = std::max(highest.value_or(level), level);
        }
    // No item in an active slot: nothing to compare, so 0.
    return highest.value_or(0);
}

// Lists the active generators that are waiting, as in "generator-id-12:30, generator-id-15:8". The
// separator here is a comma and a space, unlike the other lists. The number is the item
// description id, so two generators of the same kind appear under the same label.
std::string GameplayAnalyticsObserver::coolDownTimeLeft() const {
    const Board* shown = board();
    if (!shown || !gameDateTime_)
        return "";
    // Read once, so the waiting times in the text all refer to the same moment.
    const engine::DateTime now = gameDateTime_->NowUtc();
    std::string text;
    for (const auto& slot : shown->slots()) {
        if (!slot || !IsGenerator(*slot) || !slot->item)
            continue;
        const auto* generator = slot->item->FindComponent<GeneratorItemComponent>();
        std::shared_ptr<Appointment> appointment;
        // Generators without a pending or active appointment are left out, so an empty text can
        // mean that none is waiting.
        if (!generator || !generator->TryGetAppointment(now, appointment) || !appointment ||
            !appointment->IsActive(now))
            continue;
        if (!text.empty())
            text += ", ";
        text += "generator-id-" + std::to_string(slot->itemDescriptionId) + ":" +
                std::to_string(RoundHalfEven(appointment->GetTimeLeft(now)));
    }
    return text;
}

// Counts visible locked slots that have at least one merge partner among the open slots.
// IsMergeablePair rejects hidden slots and pairs where both are locked.
int GameplayAnalyticsObserver::unlockableTiles() const {
    const Board* shown = board();
    if (!shown)
        return 0;
    int count = 0;
    for (const auto& slot : shown->slots()) {
        if (!slot || !slot->isLocked())
            continue;
        for (const auto& other : shown->slots())
            if (other && IsMergeablePair(*slot, *other)) {
                // One partner is enough, so a locked slot counts once however many match it.
                ++count;
                break;
            }
    }
    return count;
}

// Counts from the side of each open item, so an open pair counts twice and an open item facing a
// locked one counts once. If two open slots and one locked slot all match, the result is 4, while
// unlockableTiles gives 1. The loops compare slots pairwise, so the cost grows with the square of
// the board size.
int GameplayAnalyticsObserver::availableMerges() const {
    const Board* shown = board();
    if (!shown)
        return 0;
    int count = 0;
    for (const auto& a : shown->slots()) {
        if (!a || !IsActiveOccupied(*a))
            continue;
        for (const auto& b : shown->slots())
            if (b && !b->isEmpty() && !b->isHidden && IsMergeablePair(*a, *b))
                ++count;
    }
    return count;
}

// Lists the kinds of action possible now, not how many: Merge, CompleteOrder and SellItem, in that
// order, as in "Merge,SellItem". The words match member names of GameplayAction and have to be
// kept equal by hand.
std::string GameplayAnalyticsObserver::availableActions() const {
    if (!InSession())
        return "";
    std::vector<std::string> actions;
    if (availableMerges() > 0)
        actions.emplace_back("Merge");
    if (orderManager_)
        for (const auto& order : orderManager_->orders)
            if (order && order->IsSatisfied()) {
                actions.emplace_back("CompleteOrder");
                // One satisfied order is enough; more of them would only repeat the word.
                break;
            }
    if (CountSlots(IsSellable) > 0)
        actions.emplace_back("SellItem");
    std::string text;
    for (const auto& action : actions) text += (text.empty() ? "" : ",") + action;
    return text;
}

// The ids of the items stored in the inventory that belongs to the current board, as in "12,15".
// No user, board or matching inventory gives an empty text, the same as an inventory with nothing
// in it.
std::string GameplayAnalyticsObserver::inventorySlot() const {
    LocalUser* user = accountManager_ ? accountManager_->localUser.get() : nullptr;
    const BoardItemDescription* boardDescription = boardItem_ ? boardItem_->boardItemDescription() : nullptr;
    if (!user || !boardDescription)
        return "";
    // A user can own several inventories, so the one whose description lists this board is picked.
    // Boards are compared by address, which relies on both sides referring to the same description
    // object.
    const auto inventory = user->FindItem<InventoryItem>([boardDescription](const InventoryItem& item) {
        const InventoryItemDescription* description = item.inventoryItemDescription();
        if (!description)
            return false;
        for (const auto& listed : description->boards)
            if (listed.get() == boardDescription)
                return true;
        return false;
    });
    if (!inventory)
        return "";
    std::string text;
    for (const auto& stored : inventory->inventoryItems())
        if (stored && stored != inventory->emptyItem() && stored->itemDescription())
            text += (text.empty() ? "" : ",") + std::to_string(stored->itemDescription()->id);
    return text;
}

// Maps each family id to the highest level found on the board. Levels 2 and 5 of family 7 and
// level 1 of family 9 give {"7": 5, "9": 1}. Locked and hidden items count here, so a value can
// exceed maxItemLevel().
JsonObject GameplayAnalyticsObserver::maxLevelInFamily() const {
    JsonObject levels;
    const Board* shown = board();
    if (!shown)
        return levels;
    // A plain list keeps the families in the order they are met on the board, and the linear
    // search below is done once for each item with a family.
    std::vector<std::pair<int, int>> highest;
    for (const auto& slot : shown->slots()) {
        if (!slot || slot->isEmpty())
            continue;
        const auto [level, family] = LevelAndFamily(slot->itemDescription());
        if (family == ItemIdConstants::EMPTY_MERGEABLE_FAMILY_ITEM_DESCRIPTION_ID)
            continue;
        auto found = std::find_if(highest.begin(), highest.end(),
                                  [family = family](auto& e) { return e.first == family; });
        if (found == highest.end())
            highest.emplace_back(family, level);
        else
            found->second = std::max(found->second, level);
    }
    // The list holds each family once, so the keys added here do not collide.
    for (const auto& [family, level] : highest)
        levels.AddUnique(std::to_string(family), JsonValue(static_cast<std::int32_t>(level)));
    return levels;
}

// Asks the controller each time instead of keeping the event, so the readings below follow a
// change of event. Null when there is no controller or event.
std::shared_ptr<TimedEventItem> GameplayAnalyticsObserver::currentEvent() const {
    return timedEventsController_ ? timedEventsController_->currentEvent() : nullptr;
}

float GameplayAnalyticsObserver::eventTimeLeft() const {
    const auto event = currentEvent();
    if (!event || !event->appointment || !gameDateTime_)
        return 0.0f;
    // Timed events start on the clock's UTC reading, so the time left is measured on it too.
    return event->appointment->GetTimeLeft(gameDateTime_->NowUtc());
}

int GameplayAnalyticsObserver::eventRewardTier() const {
    const auto event = currentEvent();
    return event ? event->milestoneIndex : 0;
}

// The item count of the event token in the user's possession; a user who does not own the item has
// 0.
int GameplayAnalyticsObserver::balanceEventToken() const {
    LocalUser* user = accountManager_ ? accountManager_->localUser.get() : nullptr;
    const auto token = user ? user->FindItem(ItemIdConstants::EVENT_TOKEN_CURRENCY_ID) : nullptr;
    return token ? token->GetCount() : 0;
}

// The statistics return no value while they have nothing to compute from; that case and a missing
// session both read as 0.
double GameplayAnalyticsObserver::fpsAverage() const {
    return performanceAnalytics_ ? performanceAnalytics_->GetFpsAverage().value_or(0.0) : 0.0;
}
float GameplayAnalyticsObserver::fpsMedian() const {
    return performanceAnalytics_ ? performanceAnalytics_->GetFpsMedian().value_or(0.0f) : 0.0f;
}
float GameplayAnalyticsObserver::fpsP95() const {
    return performanceAnalytics_ ? performanceAnalytics_->GetFpsP95().value_or(0.0f) : 0.0f;
}
float GameplayAnalyticsObserver::frozenFramesPercentage() const {
    return performanceAnalytics_ ? performanceAnalytics_->GetFrozenFramesPercentage() : 0.0f;
}

// Returns nullopt without a log, so the event factory can send null and not an empty list.
std::optional<Halvorn::MiniJSON::JsonArray> GameplayAnalyticsObserver::movesTaken() const {
    if (!movesTaken_)
        return std::nullopt;
    return movesTaken_->ToList();
}

std::string GameplayAnalyticsObserver::userId() const {
    LocalUser* user = accountManager_ ? accountManager_->localUser.get() : nullptr;
    return user ? user->userId : "";
}

// How often the scaled energy price has been used, taken from the item that tracks it; 0 if the
// user does not have that item.
int GameplayAnalyticsObserver::energyPurchaseOrder() const {
    LocalUser* user = accountManager_ ? accountManager_->localUser.get() : nullptr;
    const auto scaled =
        user ? user->FindItem<ScaledCostItem>(ItemIdConstants::ENERGY_SCALED_COSTS_ID) : nullptr;
    return scaled ? scaled->currentUses : 0;
}

float GameplayAnalyticsObserver::energyCostRestTimer() const {
    LocalUser* user = accountManager_ ? accountManager_->localUser.get() : nullptr;
    const auto scaled =
        user ? user->FindItem<ScaledCostItem>(ItemIdConstants::ENERGY_SCALED_COSTS_ID) : nullptr;
    // Without an appointment no countdown is running, which reads as 0 seconds left.
    if (!scaled || !scaled->appointment || !gameDateTime_)
        return 0.0f;
    return scaled->appointment->GetTimeLeft(gameDateTime_->NowUtc());
}

// ---- Session ----------------------------------------------------------------------------------

void GameplayAnalyticsObserver::OnBoardEnter(engine::Object*, const BoardEnterEventArgs& args) {
    // Everything below fills the new session, so clearing has to come first.
    ClearSession();
    boardEnterTime_ = engine::Time::time();
    // Set before the starting counts are taken, because curtainCount() and CountSlots() read the
    // board through it and would return 0.
    boardItem_ = args.boardItem;
    // A new id for each entry, made of the user id, a dash and a random GUID. Without a user it
    // begins with the dash.
    boardSessionId_ = userId() + "-" + engine::Entropy::NewGuid();
    performanceAnalytics_ = std::make_unique<GamePerformanceAnalytics>();
    curtainCountStart_ = curtainCount();
    lockCountStart_ = CountSlots(IsLocked);
    // Looked up at entry and forgotten in ClearSession, so it is not held from one board to the
    // next.
    orderManager_ = serviceLocator_ ? serviceLocator_->GetServiceOrDefault<OrderManager>() : nullptr;
    movesTaken_ = std::make_unique<GameplayMovesTakenParam>(gameDateTime_);
    // Sent last, when the board, the id and the starting values these events read are in place.
    Send(GameplayAnalyticsEventFactory::CreateBoardJoinEvent(*this));
    Send(GameplayAnalyticsEventFactory::CreateInventorySlotEvent(*this));
}

void GameplayAnalyticsObserver::OnBoardExit(engine::Object*, const BoardExitEventArgs&) {
    // A second exit, or one without an entry, is ignored, so a session gets at most one exit
    // event.
    if (!InSession())
        return;
    // Both events read the session, so they are sent before it is cleared.
    Send(GameplayAnalyticsEventFactory::CreateBoardExitEvent(*this));
    Send(GameplayAnalyticsEventFactory::CreateInventorySlotEvent(*this));
    ClearSession();
}

void GameplayAnalyticsObserver::OnItemsGenerated(engine::Object*, const ItemsGeneratedEventArgs& args) {
    if (!InSession())
        return;
    // Counts the slots reported, so one tap that fills three slots adds 3, while the log below
    // receives a single entry.
    itemsGenerated += static_cast<int>(args.populatedSlots.size());
    std::vector<const ItemDescription*> items;
    std::vector<const Slot*> slots;
    for (const Slot* slot : args.populatedSlots) {
        if (!slot)
            continue;
        // Added as a pair with the slot, so the two lists keep the same length and order even if a
        // description is null.
        items.push_back(slot->itemDescription());
        slots.push_back(slot);
    }
    movesTaken_->AddEntry(GameplayAction::Generate, *this, items, slots);
}

void GameplayAnalyticsObserver::OnItemsMerged(engine::Object*, const ItemsMergedEventArgs& args) {
    if (!InSession())
        return;
    ++mergeCounts;
    movesTaken_->AddEntry(GameplayAction::Merge, *this, args.itemDescription, args.destination);
    // A merge counts as following the hint when both of its slots are in the last hinted pair,
    // whichever of them was dragged onto the other. If just one of them was hinted, nothing is
    // counted.
    const auto hinted = [this](const Slot* slot) {
        return slot && std::find(lastHint_.begin(), lastHint_.end(), slot) != lastHint_.end();
    };
    if (hinted(args.destination) && hinted(args.origin))
        ++hintFollowed;
}

// Mixing is logged as its own action and leaves mergeCounts unchanged.
void GameplayAnalyticsObserver::OnItemsMixed(engine::Object*, const ItemsMixedEventArgs& args) {
    if (InSession())
        movesTaken_->AddEntry(GameplayAction::Aggregate, *this, args.itemDescription, args.destination);
}

void GameplayAnalyticsObserver::OnItemAddedToInventory(engine::Object*,
                                                       const ItemAddedToInventoryEventArgs& args) {
    if (!InSession())
        return;
    ++itemsStashed;
    // The description comes from the stored item because the item is leaving the slot. Unstashing
    // works the other way and reads it from the slot that receives the item.
    movesTaken_->AddEntry(GameplayAction::Stash, *this, args.item ? args.item->itemDescription() : nullptr,
                          args.slot);
    // Sent after every stash and unstash in a session, since the inventory's content has changed.
    Send(GameplayAnalyticsEventFactory::CreateInventorySlotEvent(*this));
}

void GameplayAnalyticsObserver::OnItemRemovedFromInventory(engine::Object*,
                                                           const ItemRemovedFromInventoryEventArgs& args) {
    if (!InSession())
        return;
    ++itemsUnstashed;
    movesTaken_->AddEntry(GameplayAction::Unstash, *this, args.slot ? args.slot->itemDescription() : nullptr,
                          args.slot);
    Send(GameplayAnalyticsEventFactory::CreateInventorySlotEvent(*this));
}

void GameplayAnalyticsObserver::OnHintPlayed(engine::Object*, const HintPlayedEventArgs& args) {
    // Only the latest hint is remembered, so a merge matching an earlier one does not count as
    // followed.
    lastHint_ = args.mergeablePair;
    ++hintAppeared;
}

void GameplayAnalyticsObserver::OnOrderCompleted(engine::Object*, const CompleteOrderEventArgs& args) {
    if (!InSession() || !args.orderItem)
        return;
    // Raised before the event is sent, so anything read from the observer afterwards includes this
    // order.
    ++ordersCompleted;
    std::vector<const ItemDescription*> wanted;
    for (const auto& mergeable : args.orderItem->mergeables)
        if (mergeable)
            wanted.push_back(mergeable->itemDescription());
    // The items come from the order and the slots from the event. The slot list is copied because
    // the log takes pointers to const.
    movesTaken_->AddEntry(GameplayAction::CompleteOrder, *this, wanted,
                          std::vector<const Slot*>(args.slots.begin(), args.slots.end()));
    Send(GameplayAnalyticsEventFactory::CreateOrderCompletedEvent(*this, args));
}

void GameplayAnalyticsObserver::OnItemSold(engine::Object*, const ItemSoldEventArgs& args) {
    if (!InSession())
        return;
    // The log entry and the event are both built from the arguments, so the sale is described
    // correctly even if the slot has already been emptied.
    movesTaken_->AddEntry(GameplayAction::SellItem, *this, args.itemDescription(), args.slot);
    Send(GameplayAnalyticsEventFactory::CreateItemSoldEvent(*this, args));
}

void GameplayAnalyticsObserver::OnMergeableRewardAddedToBoard(
    engine::Object*, const MergeableRewardAddedToBoardEventArgs& args) {
    if (!InSession())
        return;
    // Placing the reward on the board is the player's move and is logged; the reward becoming
    // ready, handled below, is not.
    movesTaken_->AddEntry(GameplayAction::ClaimReward, *this, args.itemDescription(), args.slot);
    Send(GameplayAnalyticsEventFactory::CreateRewardCollectedEvent(*this, args));
}

void GameplayAnalyticsObserver::OnMergeableRewardApplied(engine::Object*,
                                                         const MergeableRewardAppliedEventArgs& args) {
    // There is no session check here or in the handlers below, since none of them touches the move
    // log. Outside a session the events still go out, with empty board values.
    Send(GameplayAnalyticsEventFactory::CreateRewardReadyEvent(*this, args));
}

void GameplayAnalyticsObserver::OnInventorySlotPurchased(engine::Object*,
                                                         const InventorySlotPurchasedEventArgs& args) {
    Send(GameplayAnalyticsEventFactory::CreateSlotPurchaseEvent(*this, args));
}

void GameplayAnalyticsObserver::OnProducerAppointmentSkip(engine::Object*,
                                                          const ProducerAppointmentSkipEventArgs& args) {
    Send(GameplayAnalyticsEventFactory::CreateGeneratorRechargedEvent(*this, args));
}

void GameplayAnalyticsObserver::OnResourceClaimed(engine::Object*, const ResourceClaimedEventArgs& args) {
    // Passes no progress, so a claim in the experience category arriving through this handler
    // would be sent with progress 0.
    Send(GameplayAnalyticsEventFactory::CreateResourceClaimedEvent(*this, args, std::nullopt));
}

void GameplayAnalyticsObserver::OnExperienceClaimed(engine::Object*, const ExperienceClaimedEventArgs& args) {
    // Uses the same builder as other resources but supplies the level progress that the experience
    // event carries.
    Send(GameplayAnalyticsEventFactory::CreateResourceClaimedEvent(*this, args, args.levelProgress));
}

void GameplayAnalyticsObserver::OnTimedEventReward(engine::Object*, const TimedEventRewardArgs& args) {
    Send(GameplayAnalyticsEventFactory::CreateOnTimedEventTierReachedEvent(*this, args));
}

void GameplayAnalyticsObserver::OnTimedEventExpired(const std::shared_ptr<TimedEventItem>& item) {
    // The pointer is lent for the duration of the call; the factory reads from it and does not
    // keep it.
    Send(GameplayAnalyticsEventFactory::CreateOnTimedEventExpiredEvent(*this, item.get()));
}

void GameplayAnalyticsObserver::OnTimedEventCompleted(const std::shared_ptr<TimedEventItem>& item) {
    // Completion is reported as collecting the end reward, with the rewards taken from the
    // finished event's item and not from currentEvent().
    Send(GameplayAnalyticsEventFactory::CreateOnTimedEventEndRewardCollectedEvent(*this, item.get()));
}
