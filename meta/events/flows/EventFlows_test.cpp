/*
 * Runs the timed event's flows and screens together in a small world, with GoogleTest checking
 * what the player would see. The fixture registers prefabs and services, adds two events and puts
 * a counting flow at the bottom of the stack. Tests begin with Unlock, which pushes the unlock
 * flow and lets the world run, then drive the event with tokens or clock time. Results are read
 * from views found through the view manager, from label texts and from the flow on top of the
 * stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/events/TimedEventItem.h"
#include "meta/events/TimedEventRegistration.h"
#include "meta/events/TimedEventsController.h"
#include "meta/events/flows/EventFlows.h"
#include "meta/events/views/TimedEventTemplates.h"
#include "meta/events/views/TimedEventViews.h"
#include "meta/events/views/TimedEventWidgets.h"
#include "meta/testing/MetaCommandWorld.h"
#include "shell/flows/FlowStack.h"
#include "state/items/ItemIdConstants.h"
#include "ui/tags/UITagManager.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/ViewManager.h"
#include "ui/views/testing/FakeLocalization.h"

namespace {

// A flow at the bottom of the stack that counts its starts, as the main menu's flow would.
class CountingFlow : public IFlowController {
  public:
    int starts = 0;
    void Start() override { ++starts; }
    void Stop() override {}
    void TearDown() override {}
};

// The event screens from their templates over an event of targets 10, 25 and 50 tokens, each
// milestone paying coins at once and at completion, and the unlock and event flows on a stack
// whose bottom flow stands for the main menu.
class EventFlowsTest : public ::testing::Test {
  protected:
    static constexpr const char* kGameView = "Tests/Event/GameView";

    EventFlowsTest() {
        RegisterTimedEventTypes();
        TimedEventTemplates::Register();
        // A game view of the event bar alone (the game's own holds the event's board too).
        engine::PrefabRegistry::Register(kGameView, [] {
            auto root = ViewStyle::ViewRoot("EventGameView", 10);
            auto* view = root->AddComponent<TimedEventGameView>();
            view->viewType = ViewType::Screen;
            engine::UiNode ui(root.get());
            ui.Stretch();
            TimedEventTemplates::AddEventBar(ui, view);
            return root;
        });
        coins = &world.descriptions.AddStackable(ItemIdConstants::COIN_CURRENCY_ID, "Coins", 0, true);
        tokens =
            &world.descriptions.AddStackable(ItemIdConstants::EVENT_TOKEN_CURRENCY_ID, "Tokens", 0, true);
        // AddEvent builds its rewards from coins, so the currency must be added before the events.
        festival = &AddEvent(80001);
        other = &AddEvent(80002);
        // Services are registered before the AssignServices calls below, which look them up in the
        // locator.
        world.locator.Register(&viewManager);
        world.locator.Register(&tags);
        world.locator.Register(&localization);
        world.locator.Register(&flowStack);
        world.locator.Register(&controller);
        viewManager.AssignServices(world.locator);
        controller.AssignServices(world.locator);
        auto* flows = engine::GameObject::Create("Flows");
        eventFlow = flows->AddComponent<EventFlowController>();
        eventFlow->eventSummaryViewReference =
            Halvorn::AssetManagement::AssetReference(TimedEventTemplates::kTimedEventView);
        eventFlow->eventProgressViewReference =
            Halvorn::AssetManagement::AssetReference(TimedEventTemplates::kTimedEventProgressView);
        unlock = flows->AddComponent<UnlockEventFlowController>();
        unlock->eventFlowController = eventFlow;
        eventFlow->AssignServices(world.locator);
        unlock->AssignServices(world.locator);
        flowStack.Push(mainMenu);
    }

    // The scene goes before the services its objects hold.
    ~EventFlowsTest() override {
        // The registry is reached through static calls, so the prefab would otherwise stay
        // registered after this fixture.
        engine::PrefabRegistry::Unregister(kGameView);
        controller.StopWatchingEvent();
        // Members are destroyed in reverse order of declaration, so world, declared first, would
        // go after viewManager and controller. Resetting its ui and runtime here lets the
        // components' OnDestroy remove their subscriptions while the controller still exists.
        world.ui.reset();
        world.runtime.reset();
    }

    TimedEventItemDescription& AddEvent(int id) {
        auto description = std::make_shared<TimedEventItemDescription>();
        description->id = id;
        description->name = "Event" + std::to_string(id);
        description->duration = 3 * 24 * 3600;
        description->gameViewReference = Halvorn::AssetManagement::AssetReference(kGameView);
        // The target also sets the pay: 10 tokens give 10 coins on progress and 20 on completion,
        // 25 give 25 and 50, and 50 give 50 and 100.
        for (int target : {10, 25, 50}) {
            TimedEventMilestone milestone;
            milestone.tokenCount = target;
            milestone.progressRewards = Resources({{coins, target}});
            milestone.completeRewards = Resources({{coins, 2 * target}});
            description->milestones.push_back(milestone);
        }
        return world.descriptions.Add(description);
    }

    // Setup comes before the push because the flow needs its description when it starts. The world
    // then runs briefly so that the event, its view and the handover are in place when the test
    // looks.
    void Unlock(const TimedEventItemDescription* description) {
        unlock->Setup(description);
        flowStack.Push(unlock->flowHandle());
        world.Pass(0.1, 0.05);
    }
    static std::string Text(const engine::Ref<engine::TextGraphic>& label) { return label.Get()->text(); }

    MetaCommandWorld world;
    ViewManager viewManager;
    Halvorn::UI::UITagManager tags;
    ui_testing::FakeLocalization localization;
    FlowStack flowStack;
    TimedEventsController controller;
    std::shared_ptr<CountingFlow> mainMenu = std::make_shared<CountingFlow>();
    const ItemDescription* coins = nullptr;
    const ItemDescription* tokens = nullptr;
    const TimedEventItemDescription* festival = nullptr;
    const TimedEventItemDescription* other = nullptr;
    EventFlowController* eventFlow = nullptr;
    UnlockEventFlowController* unlock = nullptr;
};

TEST_F(EventFlowsTest, UnlockingStartsTheEventOpensItsGameViewAndHandsOverToTheEventFlow) {
    Unlock(festival);
    ASSERT_TRUE(controller.hasActiveEvent());
    EXPECT_TRUE(eventFlow->IsTopOf(flowStack));
    auto* game = viewManager.FindView<TimedEventGameView>(true);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(eventFlow->gameView(), game);
    auto* button = game->GetComponentInChildren<GameViewEventButton>(true);
    // No milestone is reached yet: milestoneIndex is 0, and the level, counted from 1, is 1.
    EXPECT_EQ(Text(button->milestoneText), "1");
}

TEST_F(EventFlowsTest, AnEventThatDoesNotStartLeavesTheStackToTheMainMenu) {
    Unlock(festival);
    // Popping takes the event flow off the stack but does not end the event, so festival is still
    // current when other is unlocked.
    flowStack.Pop();
    // Read after the pop, so that a start caused by the pop is not taken for the one this test
    // expects.
    const int startsBefore = mainMenu->starts;
    Unlock(other);
    EXPECT_FALSE(world.live().HasItem(other->Id())) << "another event is current";
    std::shared_ptr<IFlowController> top;
    ASSERT_TRUE(flowStack.TryPeek(top));
    EXPECT_EQ(top, mainMenu);
    EXPECT_GT(mainMenu->starts, startsBefore) << "the main menu's flow runs again";
}

TEST_F(EventFlowsTest, EachMilestoneReachedShowsTheProgressViewNumberedFromOne) {
    Unlock(festival);
    // 30 tokens pass the targets 10 and 25 but not 50, so two milestones are within reach; one
    // TryProgressEvent call takes just the first.
    world.Give(*tokens, 30);
    controller.TryProgressEvent();
    world.Pass(0.1, 0.05);
    auto* progress = viewManager.FindView<TimedEventProgressView>(true);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(Text(progress->milestoneLevelText), "Milestone Level 1");
    ASSERT_EQ(progress->rewards().size(), 1u);
    // 10 is the first milestone's progress reward; its complete reward would be 20.
    EXPECT_EQ(progress->rewards()[0]->count, 10);
    auto* game = eventFlow->gameView();
    EXPECT_EQ(Text(game->GetComponentInChildren<GameViewEventButton>(true)->milestoneText), "2");
    auto* tokenDisplay = game->GetComponentInChildren<TimedEventTokenProgressDisplay>(true);
    tokenDisplay->Refresh();
    EXPECT_EQ(Text(tokenDisplay->levelLabel), "2");

    // Closing it tries again: the 30 tokens also reach the second milestone.
    progress->CollectRewards();
    world.Pass(0.2, 0.05);
    // Index 2 points at the 50 token milestone, which 30 tokens do not reach, so progress stops
    // here.
    EXPECT_EQ(controller.currentEvent()->milestoneIndex, 2);
    auto* second = viewManager.FindView<TimedEventProgressView>(true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(second->milestoneLevelText), "Milestone Level 2");
}

TEST_F(EventFlowsTest, TheCompleteViewPaysTheMergedRewardsOfAnExpiredEvent) {
    Unlock(festival);
    world.Give(*tokens, 30);
    controller.TryProgressEvent();
    controller.TryProgressEvent();
    world.clock.Advance(3 * 24 * 3600);
    // The world runs on after the clock jump so that the expiry can be noticed and the event flow
    // can leave the stack.
    world.Pass(1.5);
    std::shared_ptr<IFlowController> top;
    ASSERT_TRUE(flowStack.TryPeek(top));
    EXPECT_EQ(top, mainMenu) << "the event flow ends when the event's time is up";
    // Read after the progress rewards of 10 and 25 were paid, so the difference below is the
    // completion pay alone.
    const int coinsBefore = world.live().GetItemCount(*coins);

    // SetEvent runs in the setup callback and pays as it fills the view, so the coins arrive
    // without a press of the collect button.
    auto* complete = viewManager.Show<TimedEventCompleteView>(
        Halvorn::AssetManagement::AssetReference(TimedEventTemplates::kTimedEventCompleteView),
        [this](TimedEventCompleteView* view) { view->SetEvent(controller.currentEvent()); });
    // milestoneIndex 2 plus 1: the level being worked on when time ran out, not the last one
    // reached.
    EXPECT_EQ(Text(complete->milestoneLevelText), "Milestone Level 3");
    ASSERT_EQ(complete->rewards().size(), 1u) << "merged by item";
    // Twice the reached targets 10 and 25; the unreached 50 adds nothing.
    EXPECT_EQ(complete->rewards()[0]->count, 20 + 50);
    EXPECT_EQ(world.live().GetItemCount(*coins), coinsBefore + 70);
    EXPECT_FALSE(controller.hasEvent());
    EXPECT_EQ(world.Differences(), "");
}

}  // namespace
