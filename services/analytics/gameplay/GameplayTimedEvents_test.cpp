// A festival reported by the gameplay analytics: a tier reached, the festival's end and its
// end reward, over the real timed events controller on a clock the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "meta/events/TimedEventItemDescription.h"
#include "meta/events/TimedEventRegistration.h"
#include "meta/events/TimedEventsController.h"
#include "meta/testing/MetaCommandWorld.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "services/analytics/testing/EventRecorder.h"
#include "state/items/ItemIdConstants.h"

namespace {

// One day in seconds, 86400, so the three-day festival below lasts 259200.
constexpr int kOneDay = 24 * 60 * 60;

class GameplayTimedEventsTest : public ::testing::Test {
  protected:
    // Builds a world with one festival of two tiers, then connects the controller and the observer
    // through the world's locator. The order matters at the end: the services are registered
    // before anything is asked to look them up.
    GameplayTimedEventsTest() {
        RegisterTimedEventTypes();
        coins = &world.descriptions.AddStackable(ItemIdConstants::COIN_CURRENCY_ID, "Coins", 0, true);
        tokens =
            &world.descriptions.AddStackable(ItemIdConstants::EVENT_TOKEN_CURRENCY_ID, "Fireflies", 0, true);
        oil = &world.descriptions.AddStackable(10050, "Oil", 0, true);
        auto description = std::make_shared<TimedEventItemDescription>();
        description->id = 80001;
        description->name = "FireflyFestival";
        description->duration = 3 * kOneDay;
        // The first tier needs 10 tokens and the second 25, so a balance of 12 reaches exactly one
        // of them. The rewards differ in each tier and between progress and completion, so an
        // amount in a report shows which list it came from.
        TimedEventMilestone first;
        first.tokenCount = 10;
        first.progressRewards = Resources({{coins, 4}});
        first.completeRewards = Resources({{oil, 20}, {coins, 5}});
        TimedEventMilestone second;
        second.tokenCount = 25;
        second.progressRewards = Resources({{coins, 9}});
        second.completeRewards = Resources({{coins, 1000}});
        description->milestones = {first, second};
        festival = &world.descriptions.Add(description);
        // The recording suite and the controller go into the locator before the observer is handed
        // it further down.
        world.locator.Register(&analytics.suite);
        world.locator.Register(&controller);
        controller.AssignServices(world.locator);
        object = engine::GameObject::Create("Observers");
        object->AddComponent<GameplayAnalyticsObserver>()->AssignServices(world.locator);
    }
    // Gives the latest recorded event of that name. The tests compare the result with null before
    // reading it where the event may not have been sent.
    const AnalyticsTesting::EventRecorder::Sent* Last(const char* name) const {
        return analytics.recorder->Last(name);
    }

    // Declared before the controller and the analytics, so it is destroyed after them, as members
    // go in reverse order.
    MetaCommandWorld world;
    TimedEventsController controller;
    AnalyticsTesting::RecordingSuite analytics;
    engine::GameObject* object = nullptr;
    const ItemDescription* coins = nullptr;
    const ItemDescription* tokens = nullptr;
    const ItemDescription* oil = nullptr;
    const TimedEventItemDescription* festival = nullptr;
};

TEST_F(GameplayTimedEventsTest, ATierItsEndAndItsRewardAreReported) {
    controller.TryStartEvent(festival);
    world.Give(*tokens, 12);
    controller.TryProgressEvent();
    // The whole list of names is compared, so starting the festival and giving tokens must not add
    // events of their own. It also guarantees that the lookup on the next line finds an event.
    ASSERT_EQ(analytics.recorder->Names(), "timedEventTierReached");
    const auto* tier = Last("timedEventTierReached");
    EXPECT_EQ(tier->Text("rewardTier"), "1");
    // The balance is still the full 12: reaching the tier at 10 tokens takes none away.
    EXPECT_EQ(tier->Text("balanceEventToken"), "12");
    // These are the 4 coins of the tier's progressRewards; its completeRewards must not show up
    // yet.
    EXPECT_EQ(
        tier->Text("productsReceived"),
        R"({"virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":"Coins","virtualCurrencyType":"Coin","virtualCurrencyAmount":4}}]})");
    // The clock has not moved since the start, so all 259200 seconds are left.
    EXPECT_EQ(tier->Text("eventTimeLeft"), std::to_string(3 * kOneDay));

    // Stops one second short of the end, at 259199 of 259200 seconds, and leaves the crossing to
    // the Pass call.
    world.clock.Advance(3 * kOneDay - 1);
    world.Pass(2);
    ASSERT_NE(Last("timedEventEnd"), nullptr) << analytics.recorder->Names();
    EXPECT_EQ(Last("timedEventEnd")->Text("rewardTier"), "1");
    EXPECT_EQ(Last("timedEventEnd")->Text("eventTimeLeft"), "0");

    // The end reward is a separate step: the end is reported first, and the collected reward is
    // looked for only after this call.
    controller.TryCompleteEvent();
    const auto* reward = Last("timedEventEndRewardCollected");
    ASSERT_NE(reward, nullptr) << analytics.recorder->Names();
    EXPECT_EQ(reward->Text("rewardTier"), "1");
    EXPECT_EQ(reward->Text("boardType"), R"("")");
    // Searched for as a fragment, so the check does not depend on what else the product text holds
    // or in which order. Oil is neither coins nor gems, so it is listed as an item.
    EXPECT_NE(reward->Text("productsReceived")
                  .find(R"({"item":{"itemName":"Oil","itemType":"Board Item","itemAmount":20}})"),
              std::string::npos)
        << reward->Text("productsReceived");
    // The 5 coins are the first tier's completion reward; the unreached second tier would have
    // paid 1000.
    EXPECT_NE(
        reward->Text("productsReceived")
            .find(R"("virtualCurrencyName":"Coins","virtualCurrencyType":"Coin","virtualCurrencyAmount":5)"),
        std::string::npos)
        << reward->Text("productsReceived");
}

}  // namespace
