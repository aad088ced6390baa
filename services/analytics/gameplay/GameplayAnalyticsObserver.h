#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/json/JsonValue.h"
#include "foundation/locator/IServiceConsumer.h"
#include "services/analytics/gameplay/GameplayMovesTaken.h"
#include "services/analytics/samplers/GamePerformanceAnalytics.h"

class AccountManager;
class AnalyticsSuite;
class BaseItem;
class Board;
class BoardItem;
class EventBus;
class ItemDescription;
class OrderManager;
class Slot;
class TimedEventItem;
class TimedEventsController;
class BoardEnterEventArgs;
class BoardExitEventArgs;
class ItemsGeneratedEventArgs;
class ItemsMergedEventArgs;
class ItemsMixedEventArgs;
class CompleteOrderEventArgs;
class ItemAddedToInventoryEventArgs;
class ItemRemovedFromInventoryEventArgs;
class InventorySlotPurchasedEventArgs;
class ItemSoldEventArgs;
class MergeableRewardAddedToBoardEventArgs;
class MergeableRewardAppliedEventArgs;
class ProducerAppointmentSkipEventArgs;
class ResourceClaimedEventArgs;
class ExperienceClaimedEventArgs;
class HintPlayedEventArgs;
class TimedEventRewardArgs;
namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}
namespace Halvorn::Time {
class IGameDateTime;
}
namespace engine {
class Object;
}

// Watches the board through the event bus and reports each visit of a board as a session: an
// event when the player enters, a rich one when they leave, and the notable things in between.
// It reads the live board for the state it reports; the application observer reads it too.
class GameplayAnalyticsObserver : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    GameplayAnalyticsObserver();
    ~GameplayAnalyticsObserver() override;

    // A later start injects again: the previous start's subscriptions go first.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void Update() override;
    void OnDestroy() override;
    // Lets go of the services of a start that is ending.
    void ReleaseServices();

    // Session state.
    BoardItem* boardItem() const { return boardItem_.get(); }
    const std::string& boardSessionId() const { return boardSessionId_; }
    const GamePerformanceAnalytics* performanceAnalytics() const { return performanceAnalytics_.get(); }
    int itemsGenerated = 0;
    int mergeCounts = 0;
    int ordersCompleted = 0;
    int itemsStashed = 0;
    int itemsUnstashed = 0;
    // Counted for as long as the observer lives.
    int hintAppeared = 0;
    int hintFollowed = 0;

    // Board state; 0, empty or null without a session board.
    std::string boardType() const;
    int timeSinceJoin() const;
    int generatorCount() const;
    int emptyTiles() const;
    int lockCount() const;
    int curtainCount() const;
    int maxItemLevel() const;
    int filledTilesByItem() const;
    std::string coolDownTimeLeft() const;
    int unlockableTiles() const;
    int availableMerges() const;
    std::string availableActions() const;
    std::string inventorySlot() const;
    int curtainCleared() const;
    int lockCleared() const;
    Halvorn::MiniJSON::JsonObject maxLevelInFamily() const;
    float eventTimeLeft() const;
    int balanceEventToken() const;
    int eventRewardTier() const;
    std::shared_ptr<TimedEventItem> currentEvent() const;
    double fpsAverage() const;
    float fpsMedian() const;
    float fpsP95() const;
    float frozenFramesPercentage() const;
    std::optional<Halvorn::MiniJSON::JsonArray> movesTaken() const;
    std::string userId() const;
    // The energy scaled-cost item's use count and the seconds left on its reset.
    int energyPurchaseOrder() const;
    float energyCostRestTimer() const;

    int CountSlots(bool (*test)(const Slot&)) const;
    // How many slots of the session's board hold this description.
    int CountItems(int itemDescriptionId) const;
    AnalyticsSuite* analyticsSuite() const { return analyticsSuite_; }
    Halvorn::Time::IGameDateTime* gameDateTime() const { return gameDateTime_; }

    // The merge level within its family and the family id; -1 and 40000 without a family.
    static std::pair<int, int> LevelAndFamily(const ItemDescription* description);

  private:
    void Subscribe();
    void Unsubscribe();
    void ClearSession();
    void Send(std::unique_ptr<class AnalyticsEvent> analyticsEvent);
    bool InSession() const { return boardItem_ != nullptr; }
    const Board* board() const;

    void OnBoardEnter(engine::Object*, const BoardEnterEventArgs&);
    void OnBoardExit(engine::Object*, const BoardExitEventArgs&);
    void OnItemsGenerated(engine::Object*, const ItemsGeneratedEventArgs&);
    void OnItemsMerged(engine::Object*, const ItemsMergedEventArgs&);
    void OnItemsMixed(engine::Object*, const ItemsMixedEventArgs&);
    void OnOrderCompleted(engine::Object*, const CompleteOrderEventArgs&);
    void OnItemAddedToInventory(engine::Object*, const ItemAddedToInventoryEventArgs&);
    void OnItemRemovedFromInventory(engine::Object*, const ItemRemovedFromInventoryEventArgs&);
    void OnInventorySlotPurchased(engine::Object*, const InventorySlotPurchasedEventArgs&);
    void OnItemSold(engine::Object*, const ItemSoldEventArgs&);
    void OnMergeableRewardAddedToBoard(engine::Object*, const MergeableRewardAddedToBoardEventArgs&);
    void OnMergeableRewardApplied(engine::Object*, const MergeableRewardAppliedEventArgs&);
    void OnProducerAppointmentSkip(engine::Object*, const ProducerAppointmentSkipEventArgs&);
    void OnResourceClaimed(engine::Object*, const ResourceClaimedEventArgs&);
    void OnExperienceClaimed(engine::Object*, const ExperienceClaimedEventArgs&);
    void OnHintPlayed(engine::Object*, const HintPlayedEventArgs&);
    void OnTimedEventReward(engine::Object*, const TimedEventRewardArgs&);
    void OnTimedEventExpired(const std::shared_ptr<TimedEventItem>& item);
    void OnTimedEventCompleted(const std::shared_ptr<TimedEventItem>& item);

    AnalyticsSuite* analyticsSuite_ = nullptr;
    engine::Ref<EventBus> eventBus_;  // weak: at a tear-down the bus can go first
    AccountManager* accountManager_ = nullptr;
    Halvorn::Time::IGameDateTime* gameDateTime_ = nullptr;
    Halvorn::IServiceLocator* serviceLocator_ = nullptr;
    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase_ = nullptr;
    engine::Ref<TimedEventsController> timedEventsController_;

    std::unique_ptr<GamePerformanceAnalytics> performanceAnalytics_;
    OrderManager* orderManager_ = nullptr;
    std::shared_ptr<BoardItem> boardItem_;
    double boardEnterTime_ = 0;
    int curtainCountStart_ = 0;
    int lockCountStart_ = 0;
    std::unique_ptr<GameplayMovesTakenParam> movesTaken_;
    std::string boardSessionId_;
    std::vector<Slot*> lastHint_;
};
