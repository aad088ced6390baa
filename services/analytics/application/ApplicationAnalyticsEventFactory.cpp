/*
 * Turns the current state of the game into analytics events that are ready to send, and leaves the
 * sending to the caller, who owns each returned event. The values come from the gameplay observer,
 * the local user and the parameter objects of the triggering event. Board, slot and move
 * parameters are filled in by GameplayAnalyticsEventFactory, and lists of things received or spent
 * by PurchasesAnalyticsEventExtensions. Nothing is kept between calls, so an event shows the
 * values as they were when it was created.
 */
#include "services/analytics/application/ApplicationAnalyticsEventFactory.h"

#include "engine/runtime/Time.h"
#include "services/analytics/application/ApplicationEventParams.h"
#include "services/analytics/gameplay/GameplayAnalyticsEventFactory.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "services/analytics/products/PurchasesAnalyticsEventExtensions.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ResourceReward.h"
#include "state/user/LocalUser.h"

namespace {

using P = AnalyticsEventParameter;
using Factory = ApplicationAnalyticsEventFactory;

// No user and no token item both count as 0, so callers can add the balance without a check: an
// item with a count of 12 gives 12, a null user gives 0.
int EventTokens(const LocalUser* user) {
    const auto token = user ? user->FindItem(ItemIdConstants::EVENT_TOKEN_CURRENCY_ID) : nullptr;
    return token ? token->GetCount() : 0;
}

}  // namespace

Factory::Event ApplicationAnalyticsEventFactory::CreateGameLaunchSuccess() {
    // The clock is read at this call, so the moment of calling decides the reported load time. The
    // other overload takes a time that was measured elsewhere.
    return CreateGameLaunchSuccess(static_cast<float>(engine::Time::realtimeSinceStartup()));
}

Factory::Event ApplicationAnalyticsEventFactory::CreateGameLaunchSuccess(float loadTime) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::gameLaunchSuccess);
    e->AddParam(P::loadTime, loadTime);
    return e;
}

Factory::Event ApplicationAnalyticsEventFactory::CreateGameAttributeUpdate(const LocalUser*,
                                                                           const GameplayAnalyticsObserver&) {
    // The player's standing parameters are added by the account analytics as it is sent.
    return std::make_unique<AnalyticsEvent>(AnalyticsEventName::gameAttributeUpdate);
}

// Adds to an event the caller has already created, so the background and foreground events
// describe screen and board in the same way.
void ApplicationAnalyticsEventFactory::SetCommonBackgroundedGameParams(AnalyticsEvent& e,
                                                                       const std::string& topViewName,
                                                                       const GameplayAnalyticsObserver& o) {
    e.AddParam(P::UIType, topViewName);
    GameplayAnalyticsEventFactory::AddBoardParams(e, o);
}

// localUser is used only for the token balance and may be null. The observer's counters are copied
// as they stand and are not reset here, so a second call without play in between reports the same
// counts again.
Factory::Event ApplicationAnalyticsEventFactory::CreateBackgroundGame(const std::string& topViewName,
                                                                      const LocalUser* localUser,
                                                                      const GameplayAnalyticsObserver& o) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::backgroundGame);
    SetCommonBackgroundedGameParams(*e, topViewName, o);
    e->AddParam(P::timeSinceJoin, o.timeSinceJoin());
    e->AddParam(P::itemsGenerated, o.itemsGenerated);
    e->AddParam(P::mergeCounts, o.mergeCounts);
    GameplayAnalyticsEventFactory::AddSlotCounts(*e, o);
    GameplayAnalyticsEventFactory::AddMovesTaken(*e, o);
    e->AddParam(P::maxItemLevel, o.maxItemLevel());
    e->AddParam(P::ordersCompleted, o.ordersCompleted);
    e->AddParam(P::itemsStashed, o.itemsStashed);
    e->AddParam(P::itemsUnstashed, o.itemsUnstashed);
    e->AddParam(P::curtainCleared, o.curtainCleared());
    e->AddParam(P::lockCleared, o.lockCleared());
    e->AddParam(P::hintAppeared, o.hintAppeared);
    e->AddParam(P::hintFollowed, o.hintFollowed);
    e->AddParam(P::maxLevelInFamily, o.maxLevelInFamily());
    e->AddParam(P::balanceEventToken, EventTokens(localUser));
    e->AddParam(P::eventTimeLeft, o.eventTimeLeft());
    return e;
}

// Takes no user, and so reports no token balance. Of the figures in the background event it
// repeats only the screen, the board and the time left.
Factory::Event ApplicationAnalyticsEventFactory::CreateForegroundGame(const std::string& topViewName,
                                                                      const GameplayAnalyticsObserver& o) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::foregroundGame);
    SetCommonBackgroundedGameParams(*e, topViewName, o);
    e->AddParam(P::eventTimeLeft, o.eventTimeLeft());
    return e;
}

Factory::Event ApplicationAnalyticsEventFactory::CreateLevelUpEvent(const GameplayAnalyticsObserver& o,
                                                                    const LevelUpEventParams& params) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::levelUp);
    e->AddParam(P::levelProgress, params.levelProgress);
    PurchasesAnalyticsEventExtensions::SetProductsReceived(*e, params.rewards);
    // A level-up has a single cost, wrapped in a list because the spending helper works on lists.
    PurchasesAnalyticsEventExtensions::SetProductsSpent(*e, ResourceCostList{params.cost});
    // Only the type of the board is added here, not the full set that AddBoardParams gives the
    // energy event.
    e->AddParam(P::boardType, o.boardType());
    return e;
}

std::unique_ptr<AnalyticsEvent> PurchasesAnalyticsEventFactory::CreateEnergyPurchasedEvent(
    const GameplayAnalyticsObserver& o, const RechargeableItemRefilledEventParams& params) {
    auto e = std::make_unique<AnalyticsEvent>(AnalyticsEventName::energyPurchased);
    GameplayAnalyticsEventFactory::AddBoardParams(*e, o);
    e->AddParam(P::secondsTillNextEnergy, params.secondsTillNextEnergy);
    PurchasesAnalyticsEventExtensions::SetProductsSpent(*e, params.costs);
    std::vector<std::shared_ptr<Reward>> received;
    // A refill may come without a reward. The null pointer is then kept out of the list, and the
    // helper below is given an empty list instead of one with a null entry.
    if (params.reward)
        received.push_back(params.reward);
    PurchasesAnalyticsEventExtensions::SetProductsReceived(*e, received);
    // The purchase order and the rest timer come from the observer and not from params, so they
    // show its state at the moment of this call. Creating the event before or after the observer
    // is updated can therefore change both numbers.
    e->AddParam(P::purchaseOrder, o.energyPurchaseOrder());
    e->AddParam(P::energyCostRestTimer, o.energyCostRestTimer());
    return e;
}
