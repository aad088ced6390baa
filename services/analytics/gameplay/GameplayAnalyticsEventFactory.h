/*
 * Declares the stateless builders that turn an observer's readings, and mostly one bus argument,
 * into an owned AnalyticsEvent. The observer is passed as const, so building an event changes no
 * counter; callers update their counters first and send the result themselves. The Add and Set
 * helpers append to an event that already exists and return nothing.
 */
#pragma once

#include <memory>
#include <optional>

#include "state/analytics/AnalyticsEvent.h"

// Forward declarations are enough because these types appear here only as references and pointers;
// the definitions are needed where the builders read their members.
class GameplayAnalyticsObserver;
class CompleteOrderEventArgs;
class ItemSoldEventArgs;
class InventorySlotPurchasedEventArgs;
class ProducerAppointmentSkipEventArgs;
class ResourceClaimedEventArgs;
class MergeableRewardAppliedEventArgs;
class MergeableRewardAddedToBoardEventArgs;
class TimedEventRewardArgs;
class TimedEventItem;

// Builds the board session's events from what the gameplay observer reads off the board.
class GameplayAnalyticsEventFactory {
  public:
    using Event = std::unique_ptr<AnalyticsEvent>;
    using Observer = GameplayAnalyticsObserver;

    static Event CreateBoardJoinEvent(const Observer& observer);
    // Call it before the session is cleared, or the counters, board readings and move log are
    // gone.
    static Event CreateBoardExitEvent(const Observer& observer);
    static Event CreateInventorySlotEvent(const Observer& observer);
    // Several wanted items are packed into one event as comma-separated texts.
    static Event CreateOrderCompletedEvent(const Observer& observer, const CompleteOrderEventArgs& args);
    static Event CreateItemSoldEvent(const Observer& observer, const ItemSoldEventArgs& args);
    static Event CreateSlotPurchaseEvent(const Observer& observer,
                                         const InventorySlotPurchasedEventArgs& args);
    static Event CreateGeneratorRechargedEvent(const Observer& observer,
                                               const ProducerAppointmentSkipEventArgs& args);
    // xpClaimed with the level progress, resourceClaimed for any other category.
    static Event CreateResourceClaimedEvent(const Observer& observer, const ResourceClaimedEventArgs& args,
                                            std::optional<float> levelProgress);
    static Event CreateRewardReadyEvent(const Observer& observer,
                                        const MergeableRewardAppliedEventArgs& args);
    static Event CreateRewardCollectedEvent(const Observer& observer,
                                            const MergeableRewardAddedToBoardEventArgs& args);
    static Event CreateOnTimedEventTierReachedEvent(const Observer& observer,
                                                    const TimedEventRewardArgs& args);
    // A null item is accepted and reported as tier 0, here and in the end reward builder below.
    static Event CreateOnTimedEventExpiredEvent(const Observer& observer, const TimedEventItem* item);
    static Event CreateOnTimedEventEndRewardCollectedEvent(const Observer& observer,
                                                           const TimedEventItem* item);

    // boardSessionId and boardType.
    static void AddBoardParams(AnalyticsEvent& analyticsEvent, const Observer& observer);
    // The board, then the counts every board event shares.
    static void SetSharedBoardEventParameters(AnalyticsEvent& analyticsEvent, const Observer& observer);
    // generatorCount, emptyTiles, curtainCount, lockCount, filledTilesByItem.
    static void AddSlotCounts(AnalyticsEvent& analyticsEvent, const Observer& observer);
    // The move log, null outside a session.
    static void AddMovesTaken(AnalyticsEvent& analyticsEvent, const Observer& observer);
    // The reward's item, type and order plus the shared board parameters. Builders of reward
    // events add their own parameters around this call.
    static void AddRewardParams(AnalyticsEvent& analyticsEvent, const Observer& observer,
                                const MergeableRewardAppliedEventArgs& args);
};
