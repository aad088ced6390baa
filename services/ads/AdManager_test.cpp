// The ad service over test networks: which networks are made and used, the
// interstitial's gating, rewarded views, the hold while in the background,
// and the video-ad items with their save records.
#include "services/ads/AdManager.h"

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "foundation/prefs/Prefs.h"
#include "foundation/serialization/JsonNodeSerializer.h"
#include "foundation/time/IGameDateTime.h"
#include "services/ads/AdProviderDescriptions.h"
#include "services/ads/AdRegistration.h"
#include "services/ads/VideoAdItems.h"
#include "state/meta_api/ResourceReward.h"
#include "state/requirements/testing/FakeRequirementContext.h"
#include "state/testing/TestItemDescriptions.h"
#include "state/user/LocalUser.h"

namespace {

using engine::DateTime;

// Declared ahead because the description lists its providers while the provider's base class needs
// the complete description.
class TestAdProvider;

// A network the test controls: it may initialise at once or later, and
// answers a show when the test says.
class TestAdProviderDescription : public AdProviderDescription {
  public:
    // Read once, in the provider's constructor, so a test has to set it before the manager is
    // made.
    bool initialiseAtOnce = true;
    // Mutable because CreateAdProvider is const. The pointers own nothing and are valid only while
    // a manager keeps the providers alive.
    mutable std::vector<TestAdProvider*> made;
    std::shared_ptr<IAdProvider> CreateAdProvider() const override;
};

class TestAdProvider : public AdProvider<TestAdProviderDescription> {
  public:
    // Initialising here happens before the manager can subscribe to InitializedEvent, which
    // exercises the branch that checks initialized() straight after creation.
    explicit TestAdProvider(const TestAdProviderDescription* description) : AdProvider(description) {
        if (description->initialiseAtOnce)
            OnInitialized();
    }
    std::vector<std::string> shows;
    ShowCallback pending;
    int destroys = 0;

    void Initialise() { OnInitialized(); }
    void Click() { FireAdClickedEvent(); }
    // Empties pending before the call, so a callback that starts another show can store a new one
    // without it being wiped. It needs a show in progress, since calling an empty std::function
    // throws.
    void Answer(bool completed) { std::exchange(pending, nullptr)(completed, nullptr); }
    void TryShowRewardedAd(ShowCallback callback) override {
        shows.push_back("rewarded");
        pending = std::move(callback);
    }
    void TryShowInterstitialAd(ShowCallback callback) override {
        shows.push_back("interstitial");
        pending = std::move(callback);
    }
    // Only counts, so the test can still use the provider after the manager's Destroy.
    void Destroy() override { ++destroys; }
};

std::shared_ptr<IAdProvider> TestAdProviderDescription::CreateAdProvider() const {
    auto provider = std::make_shared<TestAdProvider>(this);
    made.push_back(provider.get());
    return provider;
}

// A requirement the test switches.
class SwitchRequirement : public Requirement {
  public:
    // The context is ignored, yet the fixture still supplies one, because the manager refuses an
    // unforced interstitial when the context is null.
    bool satisfied = true;
    bool IsSatisfied(IRequirementContext&) const override { return satisfied; }
};

class ManualClock : public Halvorn::Time::IGameDateTime {
  public:
    // A fixed time that moves only when a test assigns it, which makes the waits exact to the
    // second.
    DateTime now = DateTime(2026, 3, 1, 12, 0, 0);
    DateTime Now() override { return now; }
    DateTime NowUtc() override { return now; }
    void timeOffset(float) override {}
    void Invalidate() override {}
};

class AdManagerTest : public ::testing::Test {
  protected:
    // The interstitial's start time is kept in the preferences, so a wait begun in one test would
    // otherwise block the ad in the next.
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

    // The defaults match the platform that Make passes, so a plain Network(id) gets a provider.
    // The returned reference can still be changed until Make is called.
    TestAdProviderDescription& Network(int id, bool active = true,
                                       std::vector<engine::RuntimePlatform> platforms = {
                                           engine::RuntimePlatform::Linux}) {
        auto description = std::make_shared<TestAdProviderDescription>();
        description->id = id;
        description->_active = active;
        description->platforms = std::move(platforms);
        return descriptions.Add(description);
    }
    // The order of the ids is the order of preference the manager follows.
    AdProviderGroupDescription& Group(int id, std::vector<int> networks) {
        auto group = std::make_shared<AdProviderGroupDescription>();
        group->id = id;
        for (int network : networks)
            group->adProviders.push_back(DescriptionRef<AdProviderDescription>::ById(network));
        return descriptions.Add(group);
    }
    InterstitialVideoAdItemDescription& Interstitial(int groupId, int resetTime = 600) {
        auto item = std::make_shared<InterstitialVideoAdItemDescription>();
        item->id = 10098;
        item->adProviderGroup = DescriptionRef<AdProviderGroupDescription>::ById(groupId);
        item->resetTime = resetTime;
        // The requirement is shared with the fixture, so a test can switch it after the manager
        // exists.
        item->requirements._requirements.push_back(requirement);
        return descriptions.Add(item);
    }
    // Call this after adding networks and the interstitial, because the manager's constructor
    // reads the descriptions only once. The player is set separately, and without it interstitials
    // are answered true unshown.
    std::unique_ptr<AdManager> Make() {
        auto manager = std::make_unique<AdManager>(&descriptions, &clock, engine::RuntimePlatform::Linux);
        manager->localUser = player;
        return manager;
    }

    // Members are built in this order and destroyed in reverse; the holder and the player below
    // refer to the descriptions and the context, so those must come first.
    TestItemDescriptions descriptions;
    ScopedHeldDescriptions held{descriptions};
    ManualClock clock;
    FakeRequirementContext context;
    std::shared_ptr<LocalUser> player = std::make_shared<LocalUser>(&descriptions, nullptr, &context);
    std::shared_ptr<SwitchRequirement> requirement = std::make_shared<SwitchRequirement>();
};

TEST_F(AdManagerTest, OnlyActiveNetworksOfThisPlatformAreMadeAndOnlyInitialisedOnesAreUsed) {
    struct {
        const char* name;
        bool active;
        std::vector<engine::RuntimePlatform> platforms;
        bool initialiseAtOnce;
        // made counts the providers created, usable those in adProviders. They differ only for the
        // network that has not initialised: 1 made, 0 usable.
        std::size_t made, usable;
    } cases[] = {
        {"inactive", false, {engine::RuntimePlatform::Linux}, true, 0, 0},
        {"another platform",
         true,
         {engine::RuntimePlatform::Android, engine::RuntimePlatform::IPhone},
         true,
         0,
         0},
        {"no platform", true, {}, true, 0, 0},
        {"ready at creation", true, {engine::RuntimePlatform::Linux}, true, 1, 1},
        {"not yet initialised", true, {engine::RuntimePlatform::Linux}, false, 1, 0},
    };
    int id = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own database, so the counts cannot include a network from an earlier
        // row.
        TestItemDescriptions own;
        auto description = std::make_shared<TestAdProviderDescription>();
        description->id = ++id;
        description->_active = c.active;
        description->platforms = c.platforms;
        description->initialiseAtOnce = c.initialiseAtOnce;
        own.Add(description);
        AdManager manager(&own, &clock, engine::RuntimePlatform::Linux);
        EXPECT_EQ(description->made.size(), c.made);
        EXPECT_EQ(manager.adProviders.size(), c.usable);
    }
}

TEST_F(AdManagerTest, AReadyNetworkIsUsedAtOnceAndItsClicksAreTheManagers) {
    TestAdProviderDescription& network = Network(20001);
    auto& group = Group(20100, {20001});
    auto manager = Make();
    int clicks = 0;
    manager->AdClickedEvent.Add([&] { ++clicks; });
    auto placement = std::make_shared<GiftVideoAdItemDescription>();
    placement->adProviderGroup = &group;
    EXPECT_TRUE(manager->HasAdProviderAvailable(placement.get()));
    std::vector<std::string> events;
    // The event handlers and the callback write into one list, so the comparison below checks
    // their order as well as their values.
    manager->AdStartedEvent.Add([&](AdManager::AdType type) {
        events.push_back(type == AdManager::AdType::Rewarded ? "started rewarded" : "started interstitial");
    });
    manager->AdViewedEvent.Add(
        [&](bool completed) { events.push_back(completed ? "viewed" : "not viewed"); });
    manager->TryShowRewardedVideoAd(
        placement.get(), [&](bool completed, std::shared_ptr<IImpressionData> data) {
            events.push_back(std::string("callback ") + (completed ? "true" : "false") +
                             (data ? " data" : " none"));
        });
    network.made[0]->Click();
    network.made[0]->Answer(true);
    EXPECT_EQ(clicks, 1);
    // The callback runs before AdViewedEvent. It reports none because Answer passes a null
    // impression.
    EXPECT_EQ(events, (std::vector<std::string>{"started rewarded", "callback true none", "viewed"}));
    EXPECT_FALSE(manager->adState.viewing);
}

// With the group 20001, 20002, 20003 and the first not ready, the lookup passes over 20001 and
// stops at 20002, so 20003 is never asked. Once 20001 initialises, the next request goes to it.
TEST_F(AdManagerTest, TheGroupOrderDecidesAndANetworkNotYetInitialisedIsSkipped) {
    TestAdProviderDescription& late = Network(20001);
    late.initialiseAtOnce = false;
    TestAdProviderDescription& second = Network(20002);
    TestAdProviderDescription& third = Network(20003);
    auto& group = Group(20100, {20001, 20002, 20003});
    auto manager = Make();
    auto placement = std::make_shared<GiftVideoAdItemDescription>();
    placement->adProviderGroup = &group;
    manager->TryShowRewardedVideoAd(placement.get(), nullptr);
    EXPECT_EQ(second.made[0]->shows.size(), 1u) << "the first initialised one in group order";
    EXPECT_TRUE(third.made[0]->shows.empty());
    // The first view is answered before another is started, so each request begins with no view in
    // progress.
    second.made[0]->Answer(true);

    // Raises InitializedEvent after construction, so the manager's handler has to add the provider
    // to adProviders.
    late.made[0]->Initialise();
    manager->TryShowRewardedVideoAd(placement.get(), nullptr);
    EXPECT_EQ(late.made[0]->shows.size(), 1u) << "once initialised it comes first";
    late.made[0]->Answer(false);

    manager->Destroy();
    // All three count, the late one included, because Destroy goes through adProviders and it was
    // added there on initialising.
    EXPECT_EQ(late.made[0]->destroys + second.made[0]->destroys + third.made[0]->destroys, 3);
    // The provider is still alive because the manager owns it, but its click handler was removed
    // by Destroy.
    late.made[0]->Click();
}

// Follows one item through four requests at 0, 599, 601 and 601 seconds. Only the first and the
// forced last reach the network; the two between are answered true at once.
TEST_F(AdManagerTest, AnInterstitialWithinItsResetTimeOrFailingItsRequirementsAnswersTrueUnshown) {
    TestAdProviderDescription& network = Network(20001);
    Group(20100, {20001});
    Interstitial(20100, 600);
    auto manager = Make();
    std::vector<bool> answers;
    auto record = [&](bool completed) { answers.push_back(completed); };

    manager->TryShowInterstitial(record);
    ASSERT_EQ(network.made[0]->shows.size(), 1u);
    // The false result is passed on to the caller, yet the view is still recorded and the 600
    // second wait begins.
    network.made[0]->Answer(false);
    EXPECT_EQ(answers, (std::vector<bool>{false})) << "an interstitial left early";

    clock.now = clock.now.AddSeconds(599);
    manager->TryShowInterstitial(record);
    EXPECT_EQ(network.made[0]->shows.size(), 1u) << "within the reset time";
    // Now 601 seconds after the view, so the wait is over and only the requirement can refuse.
    clock.now = clock.now.AddSeconds(2);
    requirement->satisfied = false;
    manager->TryShowInterstitial(record);
    EXPECT_EQ(network.made[0]->shows.size(), 1u) << "the requirements fail";
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));

    // This also shows that a refused request records no view: had it done so, a new wait would
    // block the forced one too.
    manager->forceInterstitials = true;
    manager->TryShowInterstitial(record);
    EXPECT_EQ(network.made[0]->shows.size(), 2u) << "forced, the requirements are not asked";
}

TEST_F(AdManagerTest, WithoutAPlacementOrANetworkTheAnswersAreTrueAndFalse) {
    auto manager = Make();
    EXPECT_EQ(manager->interstitialVideoAdDescription, nullptr);
    // Both start at the opposite of the expected answer, so the checks fail if a callback is not
    // called at all.
    bool interstitial = false, rewarded = true;
    std::shared_ptr<IImpressionData> data;
    manager->TryShowInterstitial([&](bool completed) { interstitial = completed; });
    manager->TryShowRewardedVideoAd(nullptr, [&](bool completed, std::shared_ptr<IImpressionData> d) {
        rewarded = completed;
        data = d;
    });
    EXPECT_TRUE(interstitial);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(manager->adState.viewing);
}

TEST_F(AdManagerTest, AResultThatArrivesInTheBackgroundIsDeliveredOnReturn) {
    TestAdProviderDescription& network = Network(20001);
    auto& group = Group(20100, {20001});
    auto manager = Make();
    auto placement = std::make_shared<GiftVideoAdItemDescription>();
    placement->adProviderGroup = &group;
    int delivered = 0;
    manager->TryShowRewardedVideoAd(placement.get(), [&](bool completed, std::shared_ptr<IImpressionData>) {
        // Adds 1 for a completed view and 100 for any other, so a wrong flag and a repeated
        // delivery give different totals.
        delivered += completed ? 1 : 100;
    });
    // The flag is set only while a view is in progress, so the ad has to be started before this
    // call.
    manager->OnApplicationBackground();
    EXPECT_TRUE(manager->backgrounded);
    network.made[0]->Answer(true);
    EXPECT_EQ(delivered, 0) << "held while in the background";
    manager->OnApplicationForeground();
    EXPECT_EQ(delivered, 1);
    EXPECT_FALSE(manager->backgrounded);
    // Nothing is being viewed or waiting any more, so a second return must not run the callback
    // again.
    manager->OnApplicationForeground();
    EXPECT_EQ(delivered, 1) << "delivered once";
}

// The second item never receives a view of its own, so it can know of the wait only through the
// stored preference.
TEST_F(AdManagerTest, TheInterstitialWaitSurvivesARestart) {
    Network(20001);
    Group(20100, {20001});
    auto& description = Interstitial(20100, 600);
    InterstitialVideoAdItem first(&description);
    EXPECT_TRUE(first.CanView(clock.now));
    first.View(clock.now);
    EXPECT_FALSE(first.CanView(clock.now.AddSeconds(10)));

    InterstitialVideoAdItem afterRestart(&description);
    EXPECT_FALSE(afterRestart.CanView(clock.now.AddSeconds(599)));
    // The boundary is inclusive: refused at 599 seconds, allowed at exactly 600.
    EXPECT_TRUE(afterRestart.CanView(clock.now.AddSeconds(600)));
    // If this view at 300 seconds were accepted, the wait would run to 900 seconds instead of 600.
    afterRestart.View(clock.now.AddSeconds(300));
    EXPECT_EQ(Prefs::GetDateTime(PrefName::InterstitialStartTime), clock.now)
        << "a view within the wait changes nothing";
}

// Three views are allowed in each 3600 second period, and the period is counted from its first
// view.
TEST_F(AdManagerTest, GiftViewsEndThePeriodAndTheFirstViewAfterItStartsTheNext) {
    GiftVideoAdItemDescription description;
    description.resetDuration = 3600;
    description.viewsPerReset = 3;
    GiftVideoAdItem gift(&description);
    EXPECT_TRUE(gift.CanClaim(clock.now));
    // Views at 0, 60 and 120 seconds use up all three. Counted from the last one, the period would
    // end at 3720, so the checks at 3599 and 3600 tell the two apart.
    for (int i = 0; i < 3; ++i) gift.View(clock.now.AddSeconds(i * 60));
    EXPECT_EQ(gift.viewsRemaining(), 0);
    EXPECT_FALSE(gift.CanClaim(clock.now.AddSeconds(3599)));
    EXPECT_TRUE(gift.CanClaim(clock.now.AddSeconds(3600)));
    // The period ended at 3600, so this view resets the count before adding itself: 1 view used
    // and 3 - 1 = 2 remaining.
    gift.View(clock.now.AddSeconds(4000));
    EXPECT_EQ(gift.views, 1) << "a new period";
    EXPECT_EQ(gift.viewsRemaining(), 2);
}

// Both coin rewards land on a half, 5 × 1.5 = 7.5 and 3 × 1.5 = 4.5, and go to the even neighbours
// 8 and 4. Rounding halves up would give 5 for the second.
TEST_F(AdManagerTest, BoostRewardsRoundsHalvesToTheEvenCountAndKeepsOnlyEligibleResources) {
    ItemDescription& coins = descriptions.AddStackable(10031, "Coins", 0, true);
    ItemDescription& stars = descriptions.AddStackable(10032, "Stars", 0, true);
    BoostVideoAdItemDescription boost;
    boost.boostFactor = 1.5f;
    boost.eligibleItems = {&coins};
    const auto boosted = boost.BoostRewards({std::make_shared<ResourceReward>(&coins, 5),
                                             std::make_shared<ResourceReward>(&stars, 5),
                                             std::make_shared<ResourceReward>(&coins, 3)});
    // The stars are dropped and not passed through unboosted, and the two coin rewards stay
    // separate and in order.
    ASSERT_EQ(boosted.size(), 2u);
    EXPECT_EQ(boosted[0]->count, 8) << "7.5 rounds to 8";
    EXPECT_EQ(boosted[1]->count, 4) << "4.5 rounds to 4";
    EXPECT_EQ(boosted[0]->itemDescription, &coins);
}

// Writes each item to text and reads it back through the base type ItemNode, so the record types
// have to be registered first.
TEST_F(AdManagerTest, TheThreeVideoAdRecordsRoundTrip) {
    RegisterAdRecordTypes();
    auto serializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    InterstitialVideoAdItemDescription interstitial;
    interstitial.id = 10098;
    interstitial.resetTime = 600;
    GiftVideoAdItemDescription giftDescription;
    giftDescription.id = 10099;
    giftDescription.resetDuration = 60;
    giftDescription.viewsPerReset = 3;
    BoostVideoAdItemDescription boostDescription;
    boostDescription.id = 10100;

    InterstitialVideoAdItem watched(&interstitial);
    watched.View(clock.now);
    GiftVideoAdItem gift(&giftDescription);
    gift.View(clock.now);
    // Both views fall at the same instant, within one period, so the record should hold a count of
    // 2 and the first view's start time.
    gift.View(clock.now);
    BoostVideoAdItem boost(&boostDescription);

    const std::string interstitialText = serializer->Serialize(watched.ToNode().get());
    const std::string giftText = serializer->Serialize(gift.ToNode().get());
    const std::string boostText = serializer->Serialize(boost.ToNode().get());
    // The type's name is part of the text, which is how a read through the base type can tell the
    // records apart.
    EXPECT_NE(interstitialText.find("InterstitialVideoAdItemNode"), std::string::npos) << interstitialText;
    EXPECT_EQ(boostText.find("matchId"), std::string::npos) << "the null fields are left out: " << boostText;

    // Viewing also stored the start time in the preferences. Clearing them proves that the time
    // checked below comes from the record.
    engine::PlayerPrefs::DeleteAll();
    InterstitialVideoAdItem readInterstitial(&interstitial);
    readInterstitial.FromNode(*serializer->Deserialize<ItemNode>(interstitialText));
    EXPECT_EQ(readInterstitial.resetAppointment.startTime, clock.now);
    EXPECT_FALSE(readInterstitial.CanView(clock.now.AddSeconds(599)));
    GiftVideoAdItem readGift(&giftDescription);
    readGift.FromNode(*serializer->Deserialize<ItemNode>(giftText));
    EXPECT_EQ(readGift.views, 2);
    EXPECT_EQ(readGift.resetViewsAppointment.startTime, clock.now);
    const auto boostNode = serializer->Deserialize<ItemNode>(boostText);
    // The cast succeeds only if the read produced the derived record and not a bare ItemNode.
    const auto* typed = dynamic_cast<const BoostVideoAdItemNode*>(boostNode.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->id, 10100);
    EXPECT_FALSE(typed->matchId);
    EXPECT_FALSE(typed->rewards);
    // Writing the restored item again must give the same text, which catches a lost or altered
    // field that the checks above do not name.
    EXPECT_EQ(serializer->Serialize(readGift.ToNode().get()), giftText);
}

}  // namespace
