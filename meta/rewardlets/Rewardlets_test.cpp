// Flying reward icons on a fixed-step headless loop: their timing and targets, the three
// managers' template choices, the main menu's spaced playback and the rewards queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomSource.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRuntime.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "meta/rewardlets/ConsumableRewardletsManager.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/rewardlets/OrdersRewardletsManager.h"
#include "meta/rewardlets/Rewardlet.h"
#include "meta/rewardlets/RewardletTargets.h"
#include "meta/rewardlets/RewardsQueue.h"
#include "meta/rewardlets/UITagRewardletInitializer.h"
#include "state/items/ItemDescription.h"
#include "state/meta_api/MetaComponentDescriptions.h"
#include "state/meta_api/ResourceReward.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"

namespace {

// Seconds per frame. A landing is noticed only at the end of a step, so the time checks below
// allow errors counted in steps.
constexpr double kStep = 0.05;

// Notes when icons set off towards it and when they land, in seconds of the test's clock.
class CountingTarget : public engine::Component,
                       public IRewardletStartTarget,
                       public IRewardletCompleteTarget {
  public:
    // World positions, one per landing, read while the icon still exists. The size doubles as the
    // number of landings.
    std::vector<engine::Vector3> landedAt;
    int started = 0;
    void OnRewardletStarted(Rewardlet&) override { ++started; }
    void OnRewardletCompleted(Rewardlet& rewardlet) override {
        landedAt.push_back(rewardlet.transform()->position());
    }
};

// An icon that flies to the tag named `endTag` (none for an empty one).
std::unique_ptr<engine::GameObject> IconTemplate(const std::string& endTag) {
    // Keeps the rewardlet's default timings and bounce range, on which the expected times and
    // distances below rely.
    auto root = engine::GameObject::CreateDetached("Icon");
    auto* rewardlet = root->AddComponent<Rewardlet>();
    auto* initializer = root->AddComponent<UITagRewardletInitializer>();
    initializer->rewardlet = rewardlet;
    initializer->endTag = endTag;
    return root;
}

// Builds an item whose only component is its rewardlet data: a default template address and the
// entries for particular tags.
std::shared_ptr<ItemDescription> ItemWithRewardlets(
    std::string defaultTemplate, std::vector<RewardletComponentDescription::Entry> entries) {
    auto item = std::make_shared<ItemDescription>();
    auto rewardlets = std::make_shared<RewardletComponentDescription>();
    rewardlets->defaultRewardletRefence = std::move(defaultTemplate);
    rewardlets->entries = std::move(entries);
    item->componentDescriptions.push_back(rewardlets);
    return item;
}

RewardletComponentDescription::Entry Tagged(std::string tag, std::string address) {
    RewardletComponentDescription::Entry entry;
    entry.tag = std::move(tag);
    entry.rewardletReference = std::move(address);
    return entry;
}

class RewardletsTest : public ::testing::Test {
  protected:
    // The order matters: builders are registered, the bundle maps addresses to them, and the
    // catalog is written before the content package reads it.
    void SetUp() override {
        engine::PrefabRegistry::Register("Test/CoinIcon", [] { return IconTemplate("Hud.Coins"); });
        // No object in this fixture carries this tag, so the icon finds no target.
        engine::PrefabRegistry::Register("Test/LostIcon", [] { return IconTemplate("Hud.Nowhere"); });
        bundle.AddTemplate("Rewardlets/Coin", "Test/CoinIcon");
        bundle.AddTemplate("Rewardlets/Lost", "Test/LostIcon");
        bundle.WriteCatalog();
        ASSERT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(bundle.root()));
        locator.Register(&tagManager);
        // Registered before any manager is made, because a manager looks up the queue at the
        // moment it receives its services.
        locator.Register(&queue);

        engine::GameObject* counter = engine::GameObject::Create("Coins");
        counter->transform()->SetPosition({300, 600, 0});
        counter->AddComponent<Halvorn::UI::UITag>(std::vector<std::string>{"Hud.Coins"});
        target = counter->AddComponent<CountingTarget>();
        locator.ProvideServices(*counter);
        // A step of no time runs a frame before the first icon looks for the counter's tag,
        // without using up any seconds.
        runtime->Step(0.0);
    }
    void TearDown() override {
        // The UI runtime was built on the runtime, so it goes first. The tweens and the template
        // registry outlive the fixture and are cleaned by hand for the next test.
        ui.reset();
        runtime.reset();
        engine::Tweens::Clear();
        engine::PrefabRegistry::Unregister("Test/CoinIcon");
        engine::PrefabRegistry::Unregister("Test/LostIcon");
    }
    template <class T>
    T* Manager() {
        auto* manager = engine::GameObject::Create("Manager")->AddComponent<T>();
        // Called by hand here; without it the manager has no factory and creates no icons.
        manager->AssignServices(locator);
        return manager;
    }
    // Steps until the condition holds; the seconds it took, or -1 past the limit.
    double SecondsUntil(const std::function<bool()>& done, double limit = 20) {
        double elapsed = 0;
        // The condition is checked before the first step, so one that already holds gives 0.
        // Results are otherwise multiples of the 0.05 s step.
        while (!done()) {
            if (elapsed > limit)
                return -1;
            runtime->Step(kStep);
            elapsed += kStep;
        }
        return elapsed;
    }

    // Declared before the UI runtime, which is constructed from it.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    // Steps the tweens once per frame.
    std::unique_ptr<engine::UiRuntime> ui = std::make_unique<engine::UiRuntime>(*runtime);
    Halvorn::AssetManagement::testing::TempBundle bundle;
    Halvorn::ServiceLocator locator;
    Halvorn::UI::UITagManager tagManager;
    RewardsQueue queue;
    CountingTarget* target = nullptr;
    // Has a default template and no tagged entries, so a lookup that accepts only tagged templates
    // finds nothing.
    std::shared_ptr<ItemDescription> coin = ItemWithRewardlets("Rewardlets/Coin", {});
};

// The bounce times cover both ends of the default range and a value between. With the 0.3 s delay,
// 1 s pause and 0.6 s flight, they give landings after 2.7, 3.1 and 3.4 s.
TEST_F(RewardletsTest, ADelayedIconBouncesPausesAndLandsOnItsTargetAfterTheSumOfItsTimings) {
    struct {
        float bounceSeconds;
    } cases[] = {{0.8f}, {1.2f}, {1.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bounceSeconds);
        // The target is shared by the three cases, so its notes are reset for each.
        target->landedAt.clear();
        target->started = 0;
        auto* manager = Manager<OrdersRewardletsManager>();
        manager->delay = 0.3f;
        RewardletBase* icon =
            manager->CreateAndEnqueue(OrdersRewardletsManager::Tag, coin.get(), {10, 20, 0});
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->gameObject()->activeSelf()) << "made inactive, activated when it plays";
        // The raw pointer must not be used once the icon has landed; the handle can still be
        // asked.
        const engine::Ref<RewardletBase> alive(icon);
        // Distance, angle and bounce time, in the order the flight draws them.
        engine::ScopedRandomSource scripted(
            std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{0.5, 0, c.bounceSeconds}));
        manager->Play();
        EXPECT_TRUE(manager->rewardlets().empty())
            << "the orders manager forgets its icons once they set off";
        EXPECT_EQ(target->started, 1) << "told right after the flight was built";
        EXPECT_TRUE(icon->IsPlaying());
        const double expected = 0.3 + c.bounceSeconds + 1.0 + 0.6;
        const double took = SecondsUntil([&] { return !target->landedAt.empty(); });
        EXPECT_NEAR(took, expected, kStep + 1e-6);
        ASSERT_EQ(target->landedAt.size(), 1u);
        EXPECT_NEAR(target->landedAt[0].x, 300, 1e-3);
        EXPECT_NEAR(target->landedAt[0].y, 600, 1e-3);
        // One more frame lets the destruction requested on landing take effect.
        runtime->Step(kStep);
        EXPECT_FALSE(alive) << "a landed icon destroys itself";
    }
}

TEST_F(RewardletsTest, TheBounceStartsWhereTheIconWasPlacedAndGoesOffByTheDrawnDistance) {
    auto* manager = Manager<OrdersRewardletsManager>();
    RewardletBase* icon = manager->CreateAndEnqueue(OrdersRewardletsManager::Tag, coin.get(), {10, 20, 0});
    ASSERT_NE(icon, nullptr);
    // The base class does not expose the start position, so the concrete type is needed.
    auto* rewardlet = dynamic_cast<Rewardlet*>(icon);
    // The draws are used as they are: 0.5 units of distance, angle 0 and a bounce of 1 s.
    engine::ScopedRandomSource scripted(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{0.5, 0, 1.0}));
    manager->Play();
    EXPECT_EQ(rewardlet->fromPosition, (engine::Vector3{10, 20, 0}));
    // The condition never holds, so this just runs to slightly past 1.05 s. The 1 s bounce is over
    // by then and the 1 s pause has begun, so the icon rests at its bounce point.
    SecondsUntil([&] { return false; }, 1.05);
    // Angle 0: straight up by the distance.
    EXPECT_NEAR(rewardlet->transform()->position().x, 10, 1e-3);
    EXPECT_NEAR(rewardlet->transform()->position().y, 20.5, 1e-3);
}

// With no target the icon builds no sequence and never counts as playing, so the wait for landing
// ends without any landing.
TEST_F(RewardletsTest, AnIconWithoutALiveTargetMakesNoFlightAndTheMainMenuStillCompletesOnce) {
    auto lost = ItemWithRewardlets("Rewardlets/Lost", {});
    auto* manager = Manager<MainMenuRewardletsManager>();
    int completed = 0;
    manager->RewardletsCompleted.Add([&] { ++completed; });
    RewardletBase* icon = manager->CreateAndEnqueue("Home", lost.get(), {});
    ASSERT_NE(icon, nullptr);
    const engine::Ref<RewardletBase> alive(icon);
    manager->Play();
    // Play has already asked for the icon's destruction, but its object can still be read before
    // the next step.
    EXPECT_FALSE(icon->IsPlaying());
    EXPECT_GE(SecondsUntil([&] { return completed > 0; }), 0);
    // Half a second more, to show that the event is not raised again.
    runtime->StepFrames(10, kStep);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(alive);
    EXPECT_EQ(target->started, 0);
    EXPECT_TRUE(target->landedAt.empty());
}

TEST_F(RewardletsTest, TheMainMenuCompletesOnceAfterTheLastOfItsSpacedIconsHasLanded) {
    struct {
        float spacing;
        double lastLandsAfter;
    } cases[] = {
        // Each icon bounces 1 s, waits 1 s and flies 0.6 s; the third sets off 2 x spacing later.
        {0.5f, 1.0 + 2.6},
        {0.0f, 2.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        target->landedAt.clear();
        auto* manager = Manager<MainMenuRewardletsManager>();
        manager->timeBetweenRewardlets = c.spacing;
        int completed = 0;
        // Noted inside the handler, since a count read after the loop could not show that all
        // three landings came before the event.
        std::size_t landedWhenCompleted = 0;
        manager->RewardletsCompleted.Add([&] {
            ++completed;
            landedWhenCompleted = target->landedAt.size();
        });
        for (int i = 0; i < 3; ++i) ASSERT_NE(manager->CreateAndEnqueue("Home", coin.get(), {}), nullptr);
        // Nine draws, three for each icon. Spaced icons draw only when they set off, so the values
        // are used up over several steps.
        auto scripted = std::make_shared<engine::ScriptedRandom>();
        for (int i = 0; i < 3; ++i)
            for (double draw : {0.5, 0.0, 1.0}) scripted->Push(draw);
        // Has to stay in scope while the steps run: with 0.5 s spacing the second and third icons
        // draw at about 0.5 and 1 s, long after Play has returned.
        engine::ScopedRandomSource scope(scripted);
        manager->Play();
        const double took = SecondsUntil([&] { return completed > 0; });
        // Two steps of tolerance: one for the landing and one for the routine that notices it.
        EXPECT_NEAR(took, c.lastLandsAfter, 2 * kStep + 1e-6);
        // Another second of frames, in which a repeated event would show up.
        runtime->StepFrames(20, kStep);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(landedWhenCompleted, 3u);
        EXPECT_TRUE(manager->rewardlets().empty());
    }
}

TEST_F(RewardletsTest, AMainMenuPlaybackWithNothingQueuedCompletesAtOnce) {
    auto* manager = Manager<MainMenuRewardletsManager>();
    int completed = 0;
    manager->RewardletsCompleted.Add([&] { ++completed; });
    // No step follows, so the event has to be raised inside this call.
    manager->Play();
    EXPECT_EQ(completed, 1);
}

// Gives the same two items to both kinds of manager, then tries the inputs for which no icon can
// be made.
TEST_F(RewardletsTest, OrdersUseTheDefaultTemplateAndConsumablesOnlyATaggedOne) {
    auto defaultOnly = coin;
    auto tagged = ItemWithRewardlets("", {Tagged("Consumable", "Rewardlets/Coin")});
    auto* orders = Manager<OrdersRewardletsManager>();
    auto* consumables = Manager<ConsumableRewardletsManager>();
    EXPECT_NE(orders->CreateAndEnqueue(OrdersRewardletsManager::Tag, defaultOnly.get(), {}), nullptr);
    EXPECT_EQ(consumables->CreateAndEnqueue(defaultOnly.get(), {}), nullptr);
    EXPECT_NE(consumables->CreateAndEnqueue(tagged.get(), {}), nullptr);
    EXPECT_EQ(orders->CreateAndEnqueue(OrdersRewardletsManager::Tag, tagged.get(), {}), nullptr)
        << "an empty default address is not a template";
    // An item without any rewardlet data.
    ItemDescription plain;
    EXPECT_EQ(orders->CreateAndEnqueue(OrdersRewardletsManager::Tag, &plain, {}), nullptr);
    EXPECT_EQ(orders->CreateAndEnqueue(OrdersRewardletsManager::Tag, nullptr, {}), nullptr);
    // The next request names a template that the catalog lacks; its error is expected and kept off
    // the console.
    engine::Log::SetConsoleEnabled(false);
    auto missing = ItemWithRewardlets("Rewardlets/NotInTheCatalog", {});
    EXPECT_EQ(orders->CreateAndEnqueue(OrdersRewardletsManager::Tag, missing.get(), {}), nullptr);
    engine::Log::SetConsoleEnabled(true);
    // Of the five requests to the orders manager only the first gave an icon, and the failed ones
    // left nothing in its queue.
    EXPECT_EQ(orders->rewardlets().size(), 1u);
}

TEST_F(RewardletsTest, TheHomeScreenTakesTheQueuedRewardsWithAnItemAndStartsEachWhereItWasQueued) {
    auto* manager = Manager<MainMenuRewardletsManager>();
    ASSERT_EQ(manager->rewardsQueue, &queue);
    // Moved off the origin so that local and world positions differ: a start of (7, 8, 0) under
    // this manager lies at (107, 8, 0) in the world.
    manager->transform()->SetPosition({100, 0, 0});
    queue.QueueRewardlet("Home", std::make_shared<ResourceReward>(coin.get(), 5), {7, 8, 0});
    // Has no item, so it is taken from the queue but adds no icon: three rewards give two icons.
    queue.QueueRewardlet("Home", std::make_shared<ResourceReward>(nullptr, 1));
    // Queued without a start position, which puts its icon at the manager's own origin.
    queue.QueueRewardlet("Home", std::make_shared<ResourceReward>(coin.get(), 1));
    manager->SetupRewardlets("Home");
    ASSERT_EQ(manager->rewardlets().size(), 2u);
    EXPECT_EQ(manager->rewardlets()[0]->transform()->parent(), manager->transform());
    EXPECT_EQ(manager->rewardlets()[0]->transform()->localPosition(), (engine::Vector3{7, 8, 0}));
    EXPECT_EQ(manager->rewardlets()[1]->transform()->localPosition(), (engine::Vector3{}));
    // All three rewards are gone, including the one that gave no icon.
    EXPECT_TRUE(queue.PopQueue("Home").empty());
}

TEST(RewardletComponentDescription, FindsATemplateByItsExactTag) {
    auto item = ItemWithRewardlets("Rewardlets/Default", {Tagged("Home", "Rewardlets/Home")});
    const auto* rewardlets = item->FindComponentDescription<RewardletComponentDescription>();
    EXPECT_EQ(*rewardlets->GetRewardletReferenceOrNull("Home"), "Rewardlets/Home");
    // Tags are compared with case, so "home" does not find "Home".
    EXPECT_EQ(rewardlets->GetRewardletReferenceOrNull("home"), nullptr);
    // The three lookups differ only for a missing tag: one returns null, this one the default
    // address, and the last one throws.
    EXPECT_EQ(rewardlets->GetRewardletReferenceOrDefault("Board"), "Rewardlets/Default");
    EXPECT_EQ(rewardlets->GetRewardletReference("Home"), "Rewardlets/Home");
    try {
        rewardlets->GetRewardletReference("Board");
        // Reached only if the call above did not throw.
        ADD_FAILURE() << "no entry for Board";
    } catch (const Halvorn::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Cannot find rewardlet with tag: Board");
    }
}

TEST(RewardsQueue, KeepsEachTagsRewardsInOrderUntilTheyArePoppedOnce) {
    RewardsQueue queue;
    auto first = std::make_shared<ResourceReward>();
    auto second = std::make_shared<ResourceReward>();
    queue.QueueRewardlet("Home", first, {1, 2, 0});
    queue.QueueRewardlet("Home", second);
    // The same reward may wait under two tags, since duplicates are refused per tag.
    queue.QueueRewardlet("Board", first);
    const auto home = queue.PopQueue("Home");
    ASSERT_EQ(home.size(), 2u);
    EXPECT_EQ(home[0].reward, first);
    EXPECT_EQ(home[0].startPosition, (engine::Vector3{1, 2, 0}));
    // Comes second because the rewards leave in the order in which they were queued.
    EXPECT_EQ(home[1].reward, second);
    EXPECT_FALSE(home[1].startPosition.has_value());
    EXPECT_TRUE(queue.PopQueue("Home").empty()) << "popped twice";
    EXPECT_EQ(queue.PopQueue("Board").size(), 1u);
    // A tag that was never used gives an empty list, not an error.
    EXPECT_TRUE(queue.PopQueue("Nothing").empty());
}

TEST(RewardsQueue, RefusesTheSameRewardTwiceUnderOneTag) {
    RewardsQueue queue;
    auto reward = std::make_shared<ResourceReward>();
    queue.QueueRewardlet("Home", reward);
    // Puts another reward after the first, so the duplicate is not the latest entry and a check of
    // the last one alone would miss it.
    queue.QueueRewardlet("Home", std::make_shared<ResourceReward>());
    try {
        // A different start position does not make it a different reward.
        queue.QueueRewardlet("Home", reward, {0, 0, 0});
        ADD_FAILURE() << "queued twice";
    } catch (const Halvorn::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Cannot queue a reward multiple times for the same tag.");
    }
    // The refused call changed nothing: the two earlier rewards are still queued.
    EXPECT_EQ(queue.PopQueue("Home").size(), 2u);
}

}  // namespace
