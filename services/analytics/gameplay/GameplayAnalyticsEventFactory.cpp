/*
 * Assembles the analytics events of a board session as named parameters on a fresh AnalyticsEvent.
 * Most board figures are read from the observer at the moment of the call, so an event has to be
 * built before the observer clears its session. Details of what happened come from the bus
 * arguments, which are checked for null and replaced by empty or zero values. Small helpers add
 * the parameter groups that several events share, and PurchasesAnalyticsEventExtensions adds the
 * products received or spent. The finished event is owned by the caller, and nothing is sent from
 * here.
 */
#include "services/analytics/gameplay/GameplayAnalyticsEventFactory.h"

#include "board/commands/BoardEvents.h"
#include "board/inventory/InventoryEvents.h"
#include "board/model/RewardedMergeables.h"
#include "board/producers/ProducerCommands.h"
#include "meta/events/TimedEventArgs.h"
#include "meta/events/TimedEventItem.h"
#include "meta/orders/CompleteOrderEventArgs.h"
#include "meta/orders/OrderItem.h"
#include "meta/orders/OrderItemDescription.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "services/analytics/gameplay/GameplayEventParams.h"
#include "services/analytics/products/PurchasesAnalyticsEventExtensions.h"
#include "state/meta_api/ResourceClaimedEventArgs.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/meta_api/RewardsDescription.h"

namespace {

using P = AnalyticsEventParameter;
using Factory = GameplayAnalyticsEventFactory;

std::unique_ptr<AnalyticsEvent> New(AnalyticsEventName name) {
    return std::make_unique<AnalyticsEvent>(name);
}

// The board snapshot shared by the join and exit events. It holds what AddSlotCounts adds, plus
// the board identity, the highest item level and the running generator cooldowns.
void AddBoardState(AnalyticsEvent& e, const GameplayAnalyticsObserver& o) {
    Factory::AddBoardParams(e, o);
    e.AddParam(P::generatorCount, o.generatorCount());
    e.AddParam(P::emptyTiles, o.emptyTiles());
    e.AddParam(P::lockCount, o.lockCount());
    e.AddParam(P::curtainCount, o.curtainCount());
    e.AddParam(P::maxItemLevel, o.maxItemLevel());
    e.AddParam(P::filledTilesByItem, o.filledTilesByItem());
    e.AddParam(P::coolDownTimeLeft, o.coolDownTimeLeft());
}

// The moves' board summary every move-like event carries.
void AddMoveState(AnalyticsEvent& e, const GameplayAnalyticsObserver& o) {
    e.AddParam(P::emptyTiles, o.emptyTiles());
    e.AddParam(P::unlockableTiles, o.unlockableTiles());
}

// Puts the comma before a part only once text has content, so {"12", "15"} becomes "12,15" and an
// empty list stays an empty string.
std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}

// Turns a list of pointers into the list of values handed to SetProductsReceived. Null entries are
// dropped, so the result can be shorter than the input.
std::vector<ResourceRewardDescription> Copies(const std::vector<const ResourceRewardDescription*>& rewards) {
    std::vector<ResourceRewardDescription> copies;
    for (const auto* reward : rewards)
        if (reward)
            copies.push_back(*reward);
    return copies;
}

}  // namespace

void GameplayAnalyticsEventFactory::AddBoardParams(AnalyticsEvent& e, const Observer& o) {
    e.AddParam(P::boardSessionId, o.boardSessionId());
    e.AddParam(P::boardType, o.boardType());
}

// Unlike AddBoardState this leaves out the board identity, so callers add AddBoardParams
// themselves.
void GameplayAnalyticsEventFactory::AddSlotCounts(AnalyticsEvent& e, const Observer& o) {
    e.AddParam(P::generatorCount, o.generatorCount());
    e.AddParam(P::emptyTiles, o.emptyTiles());
    e.AddParam(P::curtainCount, o.curtainCount());
    e.AddParam(P::lockCount, o.lockCount());
    e.AddParam(P::filledTilesByItem, o.filledTilesByItem());
}

void GameplayAnalyticsEventFactory::AddMovesTaken(AnalyticsEvent& e, const Observer& o) {
    // Outside a session movesTaken() returns nullopt and the parameter is sent as null. A session
    // without moves has a log, so the two cases stay apart. The list is a local result and can be
    // moved out instead of copied.
    if (auto moves = o.movesTaken())
        e.AddParam(P::movesTaken, std::move(*moves));
    else
        e.AddParam(P::movesTaken, nullptr);
}

void GameplayAnalyticsEventFactory::SetSharedBoardEventParameters(AnalyticsEvent& e, const Observer& o) {
    AddBoardParams(e, o);
    // availableActions calls availableMerges internally, so the slot-by-slot comparison behind it
    // runs twice for an event that carries both parameters.
    e.AddParam(P::availableActions, o.availableActions());
    e.AddParam(P::availableMerges, o.availableMerges());
    e.AddParam(P::unlockableTiles, o.unlockableTiles());
    e.AddParam(P::emptyTiles, o.emptyTiles());
}

// Sent once the observer has stored the board and its starting counts; called earlier, the slot
// readings would be 0.
Factory::Event GameplayAnalyticsEventFactory::CreateBoardJoinEvent(const Observer& o) {
    auto e = New(AnalyticsEventName::boardJoin);
    AddBoardState(*e, o);
    e->AddParam(P::maxLevelInFamily, o.maxLevelInFamily());
    e->AddParam(P::eventTimeLeft, o.eventTimeLeft());
    e->AddParam(P::balanceEventToken, o.balanceEventToken());
    return e;
}

// The summary of a whole visit. It reads the frame statistics, the session counters and the move
// log, which ClearSession throws away, so the observer calls this before clearing.
Factory::Event GameplayAnalyticsEventFactory::CreateBoardExitEvent(const Observer& o) {
    auto e = New(AnalyticsEventName::boardExit);
    AddBoardState(*e, o);
    e->AddParam(P::timeSinceJoin, o.timeSinceJoin());
    e->AddParam(P::fpsAverage, o.fpsAverage());
    e->AddParam(P::fpsMedian, o.fpsMedian());
    e->AddParam(P::fpsP95, o.fpsP95());
    e->AddParam(P::frozenFramesPercentage, o.frozenFramesPercentage());
    // The cleared counts are differences from the values taken at board entry, whereas
    // curtainCount and lockCount in the board state describe the board as it is now.
    e->AddParam(P::curtainCleared, o.curtainCleared());
    e->AddParam(P::lockCleared, o.lockCleared());
    e->AddParam(P::itemsGenerated, o.itemsGenerated);
    e->AddParam(P::mergeCounts, o.mergeCounts);
    e->AddParam(P::ordersCompleted, o.ordersCompleted);
    e->AddParam(P::itemsStashed, o.itemsStashed);
    e->AddParam(P::itemsUnstashed, o.itemsUnstashed);
    GameplayAnalyticsEventFactory::AddMovesTaken(*e, o);
    e->AddParam(P::hintAppeared, o.hintAppeared);
    e->AddParam(P::hintFollowed, o.hintFollowed);
    e->AddParam(P::maxLevelInFamily, o.maxLevelInFamily());
    e->AddParam(P::eventTimeLeft, o.eventTimeLeft());
    e->AddParam(P::balanceEventToken, o.balanceEventToken());
    return e;
}

// inventorySlot is a comma-separated list of stored item ids, not an index, so the event shows the
// inventory's content after a change.
Factory::Event GameplayAnalyticsEventFactory::CreateInventorySlotEvent(const Observer& o) {
    auto e = New(AnalyticsEventName::inventorySlot);
    AddBoardParams(*e, o);
    e->AddParam(P::inventorySlot, o.inventorySlot());
    return e;
}

Factory::Event GameplayAnalyticsEventFactory::CreateOrderCompletedEvent(const Observer& o,
                                                                        const CompleteOrderEventArgs& args) {
    GameplayOrderCompleteEventParams params;
    const OrderItemDescription* order = args.orderItem ? args.orderItem->orderItemDescription() : nullptr;
    // The family belongs to the order's own description, not to the items it asks for. Without an
    // order the fields keep their defaults.
    if (order) {
        params.orderName = order->name;
        params.orderId = order->id;
        params.familyId = Observer::LevelAndFamily(order).second;
    }
    // The three lists are filled together, so position n in one text belongs to position n in the
    // others. Items 12 and 15 at levels 3 and 1 give the ids "12,15" and the levels "3,1".
    std::vector<std::string> ids, names, levels;
    for (const auto& mergeable :
         args.orderItem ? args.orderItem->mergeables : decltype(args.orderItem->mergeables){}) {
        const ItemDescription* wanted = mergeable ? mergeable->itemDescription() : nullptr;
        // Skips the item before anything is pushed; skipping after one of the pushes would shift
        // the lists against each other.
        if (!wanted)
            continue;
        ids.push_back(std::to_string(wanted->id));
        names.push_back(wanted->name);
        // Orders count an item without a family as level 0.
        levels.push_back(std::to_string(std::max(0, Observer::LevelAndFamily(wanted).first)));
    }
    // An order for several items is reported as one event with joined texts, not as one event per
    // item.
    params.itemId = Joined(ids);
    params.itemName = Joined(names);
    params.itemLevel = Joined(levels);
    if (args.orderItem)
        params.rewards = args.orderItem->rewards;

    auto e = New(AnalyticsEventName::orderCompleted);
    AddBoardParams(*e, o);
    AddMoveState(*e, o);
    e->AddParam(P::orderId, params.orderId);
    e->AddParam(P::orderName, params.orderName);
    e->AddParam(P::itemId, params.itemId);
    e->AddParam(P::itemName, params.itemName);
    e->AddParam(P::familyID, params.familyId);
    e->AddParam(P::itemLevel, params.itemLevel);
    e->AddParam(P::availableMerges, o.availableMerges());
    e->AddParam(P::availableActions, o.availableActions());
    PurchasesAnalyticsEventExtensions::SetProductsReceived(*e, params.rewards);
    return e;
}

// Describes the sold item from the event arguments, since the slot may no longer hold it, and the
// board from the observer.
Factory::Event GameplayAnalyticsEventFactory::CreateItemSoldEvent(const Observer& o,
                                                                  const ItemSoldEventArgs& args) {
    GameplayBoardItemEventParams params;
    const ItemDescription* sold = args.itemDescription();
    // An item without a family, or a missing description, gives level -1 here. It is sent as "-1",
    // while the completed order event raises it to 0.
    const auto [level, family] = Observer::LevelAndFamily(sold);
    params.itemId = sold ? std::to_string(sold->id) : "";
    params.itemName = sold ? sold->name : "";
    params.itemLevel = std::to_string(level);
    params.familyId = std::to_string(family);
    // Row is the vertical coordinate and column the horizontal one, so a slot at x 2, y 5 is sent
    // as row 5, column 2. Without a slot both are 0, the same values as the slot at the origin.
    params.row = args.slot ? args.slot->position.y : 0;
    params.column = args.slot ? args.slot->position.x : 0;
    params.reward = args.reward;

    auto e = New(AnalyticsEventName::itemSold);
    AddBoardParams(*e, o);
    AddMoveState(*e, o);
    e->AddParam(P::availableMerges, o.availableMerges());
    e->AddParam(P::availableActions, o.availableActions());
    e->AddParam(P::itemId, params.itemId);
    e->AddParam(P::itemName, params.itemName);
    e->AddParam(P::itemLevel, params.itemLevel);
    e->AddParam(P::familyID, params.familyId);
    e->AddParam(P::column, params.column);
    e->AddParam(P::row, params.row);
    // SetProductsReceived takes a list, so the single reward is wrapped; a sale without a reward
    // passes an empty list.
    std::vector<ResourceRewardDescription> received;
    if (params.reward)
        received.push_back(*params.reward);
    PurchasesAnalyticsEventExtensions::SetProductsReceived(*e, received);
    return e;
}

// The price is taken from the costs actually deducted, and the inventory content is sent along to
// show what the player was storing.
Factory::Event GameplayAnalyticsEventFactory::CreateSlotPurchaseEvent(
    const Observer& o, const InventorySlotPurchasedEventArgs& args) {
    auto e = New(AnalyticsEventName::slotPurchase);
    AddBoardParams(*e, o);
    e->AddParam(P::inventorySlot, o.inventorySlot());
    PurchasesAnalyticsEventExtensions::SetProductsSpent(*e, args.deductedCosts);
    return e;
}

// Identifies the producer whose wait was skipped from the arguments alone. A missing description
// gives empty id and name texts, a count of 0 and level "-1".
Factory::Event GameplayAnalyticsEventFactory::CreateGeneratorRechargedEvent(
    const Observer& o, const ProducerAppointmentSkipEventArgs& args) {
    GameplayGeneratorItemEventParams params;
    const ItemDescription* producer = args.itemDescription;
    const auto [level, family] = Observer::LevelAndFamily(producer);
    params.itemId = producer ? std::to_string(producer->id) : "";
    params.familyId = std::to_string(family);
    params.generatorName = producer ? producer->name : "";
    params.generatorLevel = std::to_string(level);
    // CountItems matches by description id and also counts locked and hidden slots, so this can
    // exceed the share of generatorCount that such producers make up.
    params.generatorCountSameType = producer ? o.CountItems(producer->id) : 0;
    params.costs = args.costs;

    auto e = New(AnalyticsEventName::generatorRecharged);
    AddBoardParams(*e, o);
    e->AddParam(P::itemId, params.itemId);
    e->AddParam(P::familyID, params.familyId);
    e->AddParam(P::generatorName, params.generatorName);
    e->AddParam(P::generatorLevel, params.generatorLevel);
    e->AddParam(P::generatorCountSameType, params.generatorCountSameType);
    // Covers the running cooldowns of the whole board, not just the producer that was recharged.
    e->AddParam(P::coolDownTimeLeft, o.coolDownTimeLeft());
    PurchasesAnalyticsEventExtensions::SetProductsSpent(*e, params.costs);
    return e;
}

// One builder serves two events. The claimed category picks the event name, not the presence of
// levelProgress: progress given with another category is ignored, and experience without progress
// is sent as 0.
Factory::Event GameplayAnalyticsEventFactory::CreateResourceClaimedEvent(const Observer& o,
                                                                         const ResourceClaimedEventArgs& args,
                                                                         std::optional<float> levelProgress) {
    const ResourceCategory category = args.GetClaimedResourceCategory();
    const bool experience = category == ResourceCategory::xP;
    auto e = New(experience ? AnalyticsEventName::xpClaimed : AnalyticsEventName::resourceClaimed);
    if (experience)
        e->AddParam(P::levelProgress, levelProgress.value_or(0.0f));
    // rewards is optional; when absent an empty list goes through Copies, so the products
    // parameter is set in either case.
    PurchasesAnalyticsEventExtensions::SetProductsReceived(
        *e, Copies(args.rewards.value_or(std::vector<const ResourceRewardDescription*>{})));
    e->AddParam(P::row, args.row);
    e->AddParam(P::column, args.column);
    e->AddParam(P::emptyTiles, o.emptyTiles());
    AddBoardParams(*e, o);
    e->AddParam(P::availableActions, o.availableActions());
    e->AddParam(P::availableMerges, o.availableMerges());
    e->AddParam(P::unlockableTiles, o.unlockableTiles());
    // The enum member's name is sent, so renaming a ResourceCategory member changes the reported
    // value.
    e->AddParam(P::resourceCategory, std::string(engine::EnumMemberName(category)));
    return e;
}

// Shared by the ready and collected events, whose arguments can both be passed as
// MergeableRewardAppliedEventArgs. Without an item the id is 0 and the family is the empty-family
// constant.
void GameplayAnalyticsEventFactory::AddRewardParams(AnalyticsEvent& e, const Observer& o,
                                                    const MergeableRewardAppliedEventArgs& args) {
    const RewardedMergeable* rewarded = args.rewardedMergeable.get();
    const ItemDescription* item = rewarded ? rewarded->itemDescription : nullptr;
    e.AddParam(P::itemId, item ? item->id : 0);
    e.AddParam(P::familyID, Observer::LevelAndFamily(item).second);
    SetSharedBoardEventParameters(e, o);
    e.AddParam(P::rewardOrder, args.order);
    // Sent as the enum member's name, or as empty text when no rewarded mergeable is attached.
    e.AddParam(P::rewardType, rewarded ? std::string(engine::EnumMemberName(rewarded->type)) : std::string());
    e.AddParam(P::balanceEventToken, o.balanceEventToken());
}

Factory::Event GameplayAnalyticsEventFactory::CreateRewardReadyEvent(
    const Observer& o, const MergeableRewardAppliedEventArgs& args) {
    auto e = New(AnalyticsEventName::rewardReady);
    AddRewardParams(*e, o, args);
    return e;
}

Factory::Event GameplayAnalyticsEventFactory::CreateRewardCollectedEvent(
    const Observer& o, const MergeableRewardAddedToBoardEventArgs& args) {
    auto e = New(AnalyticsEventName::rewardCollected);
    // The reward is an item placed on the board, not a resource, so it is passed as a list of
    // general descriptions holding one entry, or none if the description is missing.
    std::vector<const Halvorn::Descriptions::Description*> placed;
    if (const ItemDescription* item = args.itemDescription())
        placed.push_back(item);
    PurchasesAnalyticsEventExtensions::SetProductsReceived(*e, placed);
    e->AddParam(P::row, args.slot ? args.slot->position.y : 0);
    e->AddParam(P::column, args.slot ? args.slot->position.x : 0);
    AddRewardParams(*e, o, args);
    return e;
}

// Resembles the exit summary, but is taken in the middle of a visit and without frame statistics
// or the move log. The counters are running totals up to this tier.
Factory::Event GameplayAnalyticsEventFactory::CreateOnTimedEventTierReachedEvent(
    const Observer& o, const TimedEventRewardArgs& args) {
    auto e = New(AnalyticsEventName::timedEventTierReached);
    AddBoardParams(*e, o);
    e->AddParam(P::eventTimeLeft, o.eventTimeLeft());
    e->AddParam(P::timeSinceJoin, o.timeSinceJoin());
    e->AddParam(P::itemsGenerated, o.itemsGenerated);
    e->AddParam(P::mergeCounts, o.mergeCounts);
    GameplayAnalyticsEventFactory::AddSlotCounts(*e, o);
    e->AddParam(P::maxLevelInFamily, o.maxLevelInFamily());
    e->AddParam(P::ordersCompleted, o.ordersCompleted);
    e->AddParam(P::itemsStashed, o.itemsStashed);
    e->AddParam(P::itemsUnstashed, o.itemsUnstashed);
    e->AddParam(P::curtainCleared, o.curtainCleared());
    e->AddParam(P::lockCleared, o.lockCleared());
    e->AddParam(P::hintAppeared, o.hintAppeared);
    e->AddParam(P::hintFollowed, o.hintFollowed);
    e->AddParam(P::balanceEventToken, o.balanceEventToken());
    PurchasesAnalyticsEventExtensions::SetProductsReceived(
        *e, Copies(args.rewards ? args.rewards->resourceRewards()
                                : std::vector<const ResourceRewardDescription*>{}));
    // Read from the observer's current event because the arguments are used here only for the
    // rewards; with no current event the tier is 0.
    e->AddParam(P::rewardTier, o.eventRewardTier());
    return e;
}

Factory::Event GameplayAnalyticsEventFactory::CreateOnTimedEventExpiredEvent(const Observer& o,
                                                                             const TimedEventItem* item) {
    auto e = New(AnalyticsEventName::timedEventEnd);
    AddBoardParams(*e, o);
    GameplayAnalyticsEventFactory::AddSlotCounts(*e, o);
    e->AddParam(P::maxLevelInFamily, o.maxLevelInFamily());
    e->AddParam(P::eventTimeLeft, o.eventTimeLeft());
    // Taken from the item handed over, which is the event that expired, while eventTimeLeft is
    // read from whatever event the observer finds current.
    e->AddParam(P::rewardTier, item ? item->milestoneIndex : 0);
    e->AddParam(P::coolDownTimeLeft, o.coolDownTimeLeft());
    e->AddParam(P::balanceEventToken, o.balanceEventToken());
    return e;
}

// Carries the board type but no session id. Outside a session boardType() is empty, so that
// parameter is then an empty text.
Factory::Event GameplayAnalyticsEventFactory::CreateOnTimedEventEndRewardCollectedEvent(
    const Observer& o, const TimedEventItem* item) {
    auto e = New(AnalyticsEventName::timedEventEndRewardCollected);
    e->AddParam(P::boardType, o.boardType());
    e->AddParam(P::rewardTier, item ? item->milestoneIndex : 0);
    // The rewards come from the event item itself; a null item gives an empty list and tier 0.
    PurchasesAnalyticsEventExtensions::SetProductsReceived(
        *e, item ? item->GetPreviousMilestonesCompleteRewards() : RewardsDescription::Rewards{});
    return e;
}
