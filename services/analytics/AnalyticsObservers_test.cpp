// The application, meta and account analytics over the command world and the meta game's test
// town: what each payload sends, in which order, and what it leaves out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/recharges/RechargeCommands.h"
#include "board/rewards/BoardRewards.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/bundles/testing/DataFolderFixture.h"
#include "meta/areas/MetaEvents.h"
#include "meta/level/LevelUpEventArgs.h"
#include "meta/testing/MetaWorld.h"
#include "services/analytics/application/ApplicationAnalyticsObserver.h"
#include "services/analytics/gameplay/GameplayAnalyticsObserver.h"
#include "services/analytics/meta/MetaAnalyticsObserver.h"
#include "services/analytics/products/PurchasesAnalyticsEventExtensions.h"
#include "services/analytics/testing/EventRecorder.h"
#include "shell/analytics/AccountAnalyticsManager.h"
#include "shell/main/ApplicationBackgroundedEventArgs.h"
#include "state/accounts/LoginNodes.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ResourceReward.h"
#include "state/results/ServerResultNode.h"
#include "state/services/UserManager.h"
#include "state/user/LocalUser.h"

namespace {

using AnalyticsTesting::RecordingSuite;

// Runs the three observers as components of one engine object, with a recorder in place of the
// analytics suite. A test posts a payload on the world's event bus and then reads back the names
// and parameters that went out. SetUp already triggers the launch event, so a test either expects
// gameLaunchSuccess first or calls Clear before its own payload.
class AnalyticsObserversTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The suite has to be in the locator before Inject, because the locator is what Inject
        // hands to the observers.
        meta.world.locator.Register(&analytics.suite);
        object = engine::GameObject::Create("AnalyticsObservers");
        // The object stays inactive while the observers are added and injected, so they hold their
        // services by the time it is activated.
        object->SetActive(false);
        object->AddComponent<GameplayAnalyticsObserver>();
        object->AddComponent<ApplicationAnalyticsObserver>();
        object->AddComponent<MetaAnalyticsObserver>();
        Inject();
        object->SetActive(true);
    }
    // Finds the observers through the consumer interface instead of by type, so one added in SetUp
    // is covered too if it implements that interface. A second call plays the part of a later
    // start.
    void Inject() {
        for (auto* consumer : object->GetComponents<Halvorn::IServiceConsumer>())
            consumer->AssignServices(meta.world.locator);
    }
    // Event names in sending order, joined by single spaces, so one comparison checks which events
    // went out, how many and in which order. It is empty when nothing was sent.
    std::string Sent() const { return analytics.recorder->Names(); }
    void Clear() { analytics.recorder->sent.clear(); }
    // Uses the bounds-checked at(), so a missing event ends the test with an exception instead of
    // reading past the list.
    const AnalyticsTesting::EventRecorder::Sent& At(std::size_t index) const {
        return analytics.recorder->sent.at(index);
    }
    template <class T>
    void Post(const T& payload) {
        meta.world.eventBus.Post(nullptr, payload);
    }

    Halvorn::AssetManagement::testing::DataFolderFixture data;
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    MetaWorld meta;
    RecordingSuite analytics;
    engine::GameObject* object = nullptr;
};

TEST_F(AnalyticsObserversTest, TheLaunchGoesOutOnceAndALaterStartOnlyInjectsAgain) {
    EXPECT_EQ(Sent(), "gameLaunchSuccess");
    ASSERT_NE(At(0).Param("loadTime"), nullptr);
    // Only the kind of value is checked, since the measured time differs from run to run.
    EXPECT_TRUE(At(0).Param("loadTime")->IsNumber());
    Inject();
    Post(ApplicationBackgroundedEventArgs(false));
    // One foreground event: the second injection left no second subscription behind.
    EXPECT_EQ(Sent(), "gameLaunchSuccess foregroundGame");
}

TEST_F(AnalyticsObserversTest, BackgroundSendsBackgroundGameThenTheAttributesAndForegroundSendsItAlone) {
    // A ready user sends the attributes by itself. Clearing afterwards keeps that update apart
    // from the one that the background event sends.
    Post(UserReadyEventArgs(meta.world.accountManager.localUser));
    EXPECT_EQ(Sent(), "gameLaunchSuccess gameAttributeUpdate");
    Clear();
    Post(ApplicationBackgroundedEventArgs(true));
    EXPECT_EQ(Sent(), "backgroundGame gameAttributeUpdate");
    // Text gives a value in its JSON form: a string keeps its quotes, so the empty boardSessionId
    // reads as two quote marks, while movesTaken without a value reads as null. These are the
    // values sent when no view and no board are open.
    EXPECT_EQ(At(0).Text("UIType"), "\"NoCurrentView\"");
    EXPECT_EQ(At(0).Text("boardSessionId"), "\"\"");
    EXPECT_EQ(At(0).Text("movesTaken"), "null");
    EXPECT_EQ(At(0).Text("balanceEventToken"), "0");
    Clear();
    Post(ApplicationBackgroundedEventArgs(false));
    EXPECT_EQ(Sent(), "foregroundGame");
    EXPECT_EQ(At(0).Text("eventTimeLeft"), "0");
}

TEST_F(AnalyticsObserversTest, OnlyAnEnergyRefillIsReported) {
    Clear();
    const ItemDescription& coins = *meta.content.coins;
    auto& energy = meta.world.descriptions.AddItem(ItemIdConstants::ENERGY_ID, "Energy");
    const ResourceCostList paid{ResourceCostDescription(&coins, 20)};
    // Here the refilled item and the reward are both coins. The second post has the same cost and
    // the same 10.5 seconds but uses energy for both, and it is the one that is reported.
    Post(RechargeableItemRefilledEventArgs(coins.CreateItem(), 10.5f,
                                           std::make_shared<ResourceReward>(&coins, 5), paid));
    EXPECT_EQ(Sent(), "");
    Post(RechargeableItemRefilledEventArgs(energy.CreateItem(), 10.5f,
                                           std::make_shared<ResourceReward>(&energy, 100), paid));
    ASSERT_EQ(Sent(), "energyPurchased");
    EXPECT_EQ(At(0).Text("secondsTillNextEnergy"), "10");  // halves go to the even neighbour
    // Products are sorted by kind: the 20 coins paid go under virtualCurrencies, while the 100
    // energy received go under items. The comparison is on text, so the order of the keys counts
    // as well.
    EXPECT_EQ(
        At(0).Text("productsSpent"),
        R"({"virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":"Coins","virtualCurrencyType":"Coin","virtualCurrencyAmount":20}}]})");
    EXPECT_EQ(At(0).Text("productsReceived"),
              R"({"items":[{"item":{"itemName":"Energy","itemType":"Energy","itemAmount":100}}]})");
    EXPECT_EQ(At(0).Text("purchaseOrder"), "0");
    EXPECT_EQ(At(0).Text("energyCostRestTimer"), "0");
}

TEST_F(AnalyticsObserversTest, ALevelUpReportsItsProgressRewardsAndCost) {
    Clear();
    const ItemDescription& stars = *meta.content.stars;
    auto& xp = meta.world.descriptions.AddItem(ItemIdConstants::LEVEL_ID, "Experience");
    // The level's cost of 30 experience has to come out as productsSpent and the reward of 4 stars
    // as productsReceived. A progress of 0.25 is exact in binary, so its text has no rounding
    // digits.
    Post(LevelUpEventArgs(0.25f, ResourceCostDescription(&xp, 30),
                          {std::make_shared<ResourceReward>(&stars, 4)}));
    ASSERT_EQ(Sent(), "levelUp");
    EXPECT_EQ(At(0).Text("levelProgress"), "0.25");
    EXPECT_EQ(At(0).Text("productsReceived"),
              R"({"items":[{"item":{"itemName":"Stars","itemType":"Star","itemAmount":4}}]})");
    EXPECT_EQ(At(0).Text("productsSpent"),
              R"({"items":[{"item":{"itemName":"Experience","itemType":"XP","itemAmount":30}}]})");
    EXPECT_EQ(At(0).Text("boardType"), "\"\"");
}

TEST_F(AnalyticsObserversTest, AnAreaUnlockSendsTheAreaThenOneTaskUnlockedPerActiveTask) {
    // The stars pay for task 62111, whose completion opens the two tasks reported below. The
    // events of this preparation are cleared before the payload under test is posted.
    meta.world.Give(*meta.content.stars, 10);
    meta.UnlockGroup(60001);
    ASSERT_TRUE(meta.CompleteTask(62111));
    Clear();
    // Area 60111 now holds two open tasks, 62112 and 62113.
    Post(UnlockAreaEventArgs(meta.Area(60111)));
    ASSERT_EQ(Sent(), "areaUnlocked taskUnlocked taskUnlocked");
    EXPECT_EQ(At(0).Text("areaName"), "\"" + meta.content.Area(60111).name + "\"");
    // Counts the tasks of the whole area, not just the two open ones that get an event of their
    // own.
    EXPECT_EQ(At(0).Text("tasksInArea"), "4");
    EXPECT_EQ(At(1).Text("taskID"), "62112");
    EXPECT_EQ(At(2).Text("taskID"), "62113");
}

TEST_F(AnalyticsObserversTest, AGroupUnlockReportsItsFirstArea) {
    Clear();
    meta.UnlockGroup(60001);
    // Position 0 means that the list starts with this pair. What follows is left open, and the
    // full list is printed when the check fails.
    EXPECT_EQ(Sent().find("areaUnlocked taskUnlocked"), 0u) << Sent();
}

TEST_F(AnalyticsObserversTest, ATaskThatUnlocksTwoSendsTaskCompletedThenTwoTaskUnlocked) {
    meta.world.Give(*meta.content.stars, 10);
    meta.UnlockGroup(60001);
    Clear();
    // No payload is posted by hand here: completing the task through the meta world raises the
    // events itself, so this also covers the path from the command to the observer.
    ASSERT_TRUE(meta.CompleteTask(62111));
    ASSERT_EQ(Sent(), "taskCompleted taskUnlocked taskUnlocked");
    const AreaItemDescription& area = meta.content.Area(60111);
    // This event takes the area's areaName, whereas areaUnlocked above takes the name of the same
    // description. The two fields must not be swapped.
    EXPECT_EQ(At(0).Text("areaName"), "\"" + area.areaName + "\"");
    EXPECT_EQ(At(0).Text("taskID"), "62111");
    EXPECT_EQ(At(0).Text("taskName"), "\"" + meta.content.Task(62111).name + "\"");
    EXPECT_EQ(At(0).Text("productsSpent"), R"({"items":[{"item":{"itemName":")" + meta.content.stars->name +
                                               R"(","itemType":"Star","itemAmount":1}}]})");
    EXPECT_EQ(At(1).Text("taskID"), "62112");
    // The figure belongs to the unlocked task: 2 for 62112 and 3 for 62113, although both events
    // come from the same completion.
    EXPECT_EQ(At(1).Text("stars"), "2");
    EXPECT_EQ(At(2).Text("taskID"), "62113");
    EXPECT_EQ(At(2).Text("stars"), "3");
}

TEST_F(AnalyticsObserversTest, FailedUnlocksAndCompletionsSendNothing) {
    Clear();
    // The first payload is built without an area and the second from the group's description
    // alone. Neither may lead to an event, not even one with empty fields.
    Post(UnlockAreaEventArgs());
    Post(UnlockAreaGroupEventArgs(&meta.content.Group(60001)));
    Post(CompleteAreaEventArgs(&meta.content.Area(60111), CompleteAreaFailReason::None));
    EXPECT_EQ(Sent(), "");
}

TEST(PurchasesAnalytics, FiftyCoinsAndABoardItemAreACurrencyAndAnItem) {
    TestItemDescriptions descriptions;
    auto& coins = descriptions.AddItem(ItemIdConstants::COIN_CURRENCY_ID, "Coins");
    auto& lantern = descriptions.AddItem(70123, "BrassLantern");
    AnalyticsEvent event(AnalyticsEventName::transaction);
    // The order capacity reward sits between the two resources on purpose: it has no entry in the
    // expected JSON, and the lantern after it must still be listed.
    PurchasesAnalyticsEventExtensions::SetProductsReceived(
        event,
        std::vector<std::shared_ptr<Reward>>{std::make_shared<ResourceReward>(&coins, 50),
                                             std::make_shared<OrderCapacityReward>(3, 89999, true, false),
                                             std::make_shared<ResourceReward>(&lantern, 1)});
    // The adjacent raw literals join into one text. Coins are typed as a currency, while item
    // 70123 is expected under the general type Board Item.
    EXPECT_EQ(
        Halvorn::MiniJSON::Json::Serialize(Halvorn::MiniJSON::JsonValue(event.eventParams())),
        R"({"productsReceived":{"virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":"Coins",)"
        R"("virtualCurrencyType":"Coin","virtualCurrencyAmount":50}}],"items":[{"item":{"itemName":)"
        R"("BrassLantern","itemType":"Board Item","itemAmount":1}}]}})");
}

TEST(PurchasesAnalytics, NoProductsIsAnEmptyObject) {
    AnalyticsEvent event(AnalyticsEventName::transaction);
    // An empty list still writes the productsSpent key, with an object that holds neither
    // virtualCurrencies nor items.
    PurchasesAnalyticsEventExtensions::SetProductsSpent(event, {});
    EXPECT_EQ(Halvorn::MiniJSON::Json::Serialize(Halvorn::MiniJSON::JsonValue(event.eventParams())),
              R"({"productsSpent":{}})");
}

// ---- Account analytics ------------------------------------------------------------------------

class AccountAnalyticsTest : public ::testing::Test {
  protected:
    // The manager is a member and already exists when this runs, so the tests also show that it
    // reads the player when an event is sent, not when it is built. The user id and the analytics
    // id differ so that a mix-up between serverId and userIDSwitch would show.
    void SetUp() override {
        world.live().userId = "user-7";
        world.live().analyticsId = "analytics-A";
        world.Give(world.descriptions.AddStackable(ItemIdConstants::COIN_CURRENCY_ID, "Coins", 0, true), 120);
    }
    // The code is the same for each login; the id is the part that a pending restore is compared
    // with.
    std::shared_ptr<GooglePlayLoginNode> Google(const std::string& id) {
        return std::make_shared<GooglePlayLoginNode>("code", id);
    }
    std::shared_ptr<SwitchAccountResultNode> SwitchTo(const std::string& analyticsId) {
        auto result = std::make_shared<SwitchAccountResultNode>();
        result->analyticsId = analyticsId;
        return result;
    }
    std::string Sent() const { return analytics.recorder->Names(); }
    // The list must not be empty, so a test sends an event or checks Sent before it calls this.
    const AnalyticsTesting::EventRecorder::Sent& Last() const { return analytics.recorder->sent.back(); }

    Halvorn::AssetManagement::testing::DataFolderFixture data;
    CommandWorld world;
    RecordingSuite analytics;
    // Declared last because it is built from the account manager and the suite above: members are
    // destroyed in reverse order, so it goes before both.
    AccountAnalyticsManager manager{world.accountManager, analytics.suite, nullptr};
};

TEST_F(AccountAnalyticsTest, EverySentEventCarriesTheNineStandingParametersAndUnmodifiedOnesNone) {
    // The event starts without parameters of its own, so whatever the recorder shows was added on
    // the way out.
    AnalyticsEvent event(AnalyticsEventName::boardJoin);
    analytics.suite.Send(event);
    // Each key is followed by a space, hence the space at the end of the expected text. It lists
    // ten keys: clientVersion and the nine standing ones.
    std::string keys;
    for (const auto& [key, value] : Last().params) keys += key + " ";
    EXPECT_EQ(
        keys,
        "clientVersion serverId xpLevel balanceXP coinBalance gemBalancePaid gemBalancePromo balanceStars "
        "balanceEnergy dailyRewardTimer ");
    EXPECT_EQ(Last().Text("serverId"), "\"user-7\"");
    EXPECT_EQ(Last().Text("coinBalance"), "120");
    EXPECT_EQ(Last().Text("balanceEnergy"), "0");
    EXPECT_EQ(Last().Text("dailyRewardTimer"), "0");  // no chest
    // SendUnmodified leaves out even the client version, so the recorded event has no parameters
    // at all.
    AnalyticsEvent unmodified(AnalyticsEventName::newPlayer);
    analytics.suite.SendUnmodified(unmodified);
    EXPECT_TRUE(Last().params.empty());
}

TEST_F(AccountAnalyticsTest, WithoutAPlayerAnEventGetsNoStandingParameters) {
    // The event itself still goes out; Param returns null for a key that was not added.
    world.accountManager.localUser.reset();
    AnalyticsEvent event(AnalyticsEventName::boardJoin);
    analytics.suite.Send(event);
    EXPECT_EQ(Last().Param("serverId"), nullptr);
}

TEST_F(AccountAnalyticsTest, ASwitchThatWasNotBackedUpIsOrphanedAndWaitsForItsRestore) {
    // The last argument tells whether the old account was backed up: false gives an orphaned value
    // of True, and true gives False. Both are sent as text, not as JSON booleans.
    world.accountManager.SwitchAccountEvent.Invoke(Google("P"), SwitchTo("analytics-A"), false);
    ASSERT_EQ(Sent(), "gameAccountSwitch");
    EXPECT_EQ(Last().Text("accountSwitched"), "\"GooglePlay\"");
    EXPECT_EQ(Last().Text("orphaned"), "\"True\"");
    EXPECT_EQ(Last().Text("userIDSwitch"), "\"analytics-A\"");
    // The switch is remembered in the preferences with its platform, platform id and analytics id,
    // which are the values a later authentication is matched against.
    EXPECT_EQ(engine::PlayerPrefs::GetString("pendingRestore"),
              R"({"platform":"GooglePlay","platformId":"P","analyticsId":"analytics-A"})");
}

TEST_F(AccountAnalyticsTest, ARestoreMatchesPlatformAndIdAndTheUsersAnalyticsIdWhenThereIsAUser) {
    world.accountManager.SwitchAccountEvent.Invoke(Google("P"), SwitchTo("analytics-A"), true);
    EXPECT_EQ(Last().Text("orphaned"), "\"False\"");
    // Each row is one authentication after a switch to platform id P and analytics id analytics-A.
    // A restored row must send gameAccountRestore and remove the pending entry; the others send
    // nothing and keep it.
    struct {
        const char* name;
        bool withUser;
        std::string userAnalyticsId;
        std::string platformId;
        bool restored;
    } cases[] = {
        {"another platform id", true, "analytics-A", "Q", false},
        {"a user of another analytics id", true, "analytics-B", "P", false},
        {"no user: the platform and its id decide", false, "analytics-B", "P", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated in each round because a restore removes the pending entry, so the rows do not
        // depend on each other. The clear that follows drops the event of the switch itself.
        world.accountManager.SwitchAccountEvent.Invoke(Google("P"), SwitchTo("analytics-A"), true);
        analytics.recorder->sent.clear();
        // Set on the live user even in the row without a user. There the authentication gets a
        // null user, so analytics-B plays no part and the matching P is enough.
        world.live().analyticsId = c.userAnalyticsId;
        world.accountManager.AuthenticatedWithSocialPlatformEvent.Invoke(c.withUser ? &world.live() : nullptr,
                                                                         Google(c.platformId));
        EXPECT_EQ(Sent(), c.restored ? "gameAccountRestore" : "");
        EXPECT_EQ(engine::PlayerPrefs::HasKey("pendingRestore"), !c.restored);
    }
    // The last row left analytics-B on the user, so the id is put back before the full match: the
    // same platform, the platform id P and the analytics id analytics-A.
    world.live().analyticsId = "analytics-A";
    world.accountManager.SwitchAccountEvent.Invoke(Google("P"), SwitchTo("analytics-A"), true);
    analytics.recorder->sent.clear();
    world.accountManager.AuthenticatedWithSocialPlatformEvent.Invoke(&world.live(), Google("P"));
    ASSERT_EQ(Sent(), "gameAccountRestore");
    EXPECT_EQ(Last().Text("accountRestored"), "\"GooglePlay\"");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("pendingRestore"));
}

TEST_F(AccountAnalyticsTest, ALinkWithoutSocialPlatformsCarriesOnlyTheStandingParameters) {
    // The manager was built with a null third argument, so the link event has nothing of its own
    // to add.
    world.accountManager.LinkedWithSocialPlatformEvent.Invoke(Google("P"));
    ASSERT_EQ(Sent(), "gameAccountLinked");
    EXPECT_EQ(Last().params.size(), 10u);  // the client version and the nine standing parameters
}

TEST_F(AccountAnalyticsTest, DestroyRemovesEverySubscription) {
    // After this the suite still sends events, but the manager no longer adds to them or answers
    // the account manager.
    manager.Destroy();
    AnalyticsEvent event(AnalyticsEventName::boardJoin);
    analytics.suite.Send(event);
    world.accountManager.SwitchAccountEvent.Invoke(Google("P"), SwitchTo("analytics-A"), false);
    // A subscription left on the account manager would add gameAccountSwitch here, and one left on
    // the suite would give boardJoin a serverId.
    EXPECT_EQ(Sent(), "boardJoin");
    EXPECT_EQ(Last().Param("serverId"), nullptr);
}

}  // namespace
