// The main-menu scene's context registers the meta game's controllers and commands, the rewards
// queue and the three rewardlet managers for the scene's lifetime, before the scene's objects
// receive their services, and keeps the main-menu flow at the bottom of the flow stack.
#include "meta/scenes/MainMenuSceneContext.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/areas/AreaController.h"
#include "meta/areas/AreaGroupController.h"
#include "meta/areas/MetaCommands.h"
#include "meta/areas/SiteController.h"
#include "meta/flows/MainMenuFlowController.h"
#include "meta/rewardlets/ConsumableRewardletsManager.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/rewardlets/OrdersRewardletsManager.h"
#include "meta/rewardlets/RewardsQueue.h"
#include "shell/flows/FlowStack.h"
#include "shell/main/MainController.h"
#include "state/commands/testing/CommandWorld.h"

namespace {

// Writes the name of each flow hook into a list owned by the fixture, so a test can compare the
// order of calls. AssignServices is emptied so the flow takes nothing from the locator. The hooks
// use trace without a null check, so it must be set before the flow can start.
class TracingFlow : public MainMenuFlowController {
  public:
    std::vector<std::string>* trace = nullptr;
    void AssignServices(Halvorn::IServiceLocator&) override {}
    void StartFlow() override { trace->push_back("Start"); }
    void StopFlow() override { trace->push_back("Stop"); }
    void TearDownFlow() override { trace->push_back("TearDown"); }
};

// Registers small scenes as builder functions and runs the real context inside them. CommandWorld
// supplies the locator with the account, event bus and validation service, and SetUp adds the flow
// stack. Loading a menu scene installs the context; loading another one takes it down again.
class MainMenuSceneContextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {
            engine::GameObject::Create("MainController")->AddComponent<MainController>();
        });
        engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {
            MainMenuSceneContext::AddTo(*engine::GameObject::Create("MainMenu"));
        });
        // A flow that stands for the main menu's: it only says when it starts and stops.
        engine::SceneManager::RegisterScene("MenuWithFlow", [this](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::Create("MainMenu");
            // Held inactive while the parts are put together: OnEnable pushes the flow, so
            // flowController and the flow's trace have to be set before the root is switched on at
            // the end.
            root->SetActive(false);
            MainMenuSceneContext* context = MainMenuSceneContext::AddTo(*root);
            auto* flow = root->AddComponent<TracingFlow>();
            flow->trace = &trace;
            context->flowController = flow;
            root->SetActive(true);
        });
        // An empty scene; loading it makes the menu scene leave.
        engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
        // The context asks for the flow stack during its install, so it goes into the locator
        // before any menu scene is loaded.
        locator.Register(&flowStack);
        MainController::instance()->SetServiceLocator(&locator);
    }
    void TearDown() override {
        // Scenes go first, while flowStack and trace still exist: a menu scene that leaves may pop
        // its flow, which writes to trace.
        engine::SceneManager::Reset();
        for (const char* name : {"Boot", "Menu", "MenuWithFlow", "Elsewhere"})
            engine::SceneManager::UnregisterScene(name);
    }

    // The account, event bus and validation service the context takes.
    CommandWorld world;
    // Refers into world, so world has to be declared above it.
    Halvorn::ServiceLocator& locator = world.locator;
    FlowStack flowStack;
    std::vector<std::string> trace;
};

TEST_F(MainMenuSceneContextTest, RegistersTheQueueAndTheManagersWhileTheSceneIsLoaded) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
    // Taken while the menu is loaded, to be compared with the pointer the home manager received.
    auto* queue = locator.GetServiceOrDefault<RewardsQueue>();
    auto* home = locator.GetServiceOrDefault<MainMenuRewardletsManager>();
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(locator.GetServiceOrDefault<OrdersRewardletsManager>(), nullptr);
    EXPECT_NE(locator.GetServiceOrDefault<ConsumableRewardletsManager>(), nullptr);
    EXPECT_EQ(home->rewardsQueue, queue) << "the managers were given their services after the install";

    ASSERT_TRUE(engine::SceneManager::LoadScene("Elsewhere"));
    // GetServiceOrDefault gives null for a type that is not registered, so these four lines show
    // that the uninstall reached the queue and each manager.
    EXPECT_EQ(locator.GetServiceOrDefault<RewardsQueue>(), nullptr);
    EXPECT_EQ(locator.GetServiceOrDefault<MainMenuRewardletsManager>(), nullptr);
    EXPECT_EQ(locator.GetServiceOrDefault<OrdersRewardletsManager>(), nullptr);
    EXPECT_EQ(locator.GetServiceOrDefault<ConsumableRewardletsManager>(), nullptr);
}

TEST_F(MainMenuSceneContextTest, RegistersTheControllersAndTheCommandsWhileTheSceneIsLoaded) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
    auto* areas = locator.GetServiceOrDefault<AreaController>();
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(areas->localUser, &world.live());
    // The group controller must hold the very AreaController that was registered, not a second
    // one.
    EXPECT_EQ(locator.GetServiceOrDefault<AreaGroupController>()->areaController, areas);
    EXPECT_NE(locator.GetServiceOrDefault<SiteController>(), nullptr);
    // GetCommand throws for a command that is not registered, so the lack of an exception proves
    // the registration. The last line of the test relies on the reverse.
    EXPECT_NO_THROW(world.validation->GetCommand<UnlockAreaGroupValidationCommand>());
    EXPECT_NO_THROW(world.validation->GetCommand<CompleteAreaGroupValidationCommand>());
    EXPECT_NO_THROW(world.validation->GetCommand<CompleteMetaTaskValidationCommand>());
    EXPECT_NO_THROW(world.validation->GetCommand<MarkMetaTaskAsSeenValidationCommand>());

    ASSERT_TRUE(engine::SceneManager::LoadScene("Elsewhere"));
    EXPECT_EQ(locator.GetServiceOrDefault<AreaController>(), nullptr);
    EXPECT_EQ(locator.GetServiceOrDefault<AreaGroupController>(), nullptr);
    EXPECT_EQ(locator.GetServiceOrDefault<SiteController>(), nullptr);
    EXPECT_ANY_THROW(world.validation->GetCommand<CompleteMetaTaskValidationCommand>());
}

// Leaves the scene twice. The first time the menu's flow is on top and OnDisable pops it, which
// gives Stop and then TearDown. The second time another flow covers it, and the stack must stay as
// it was.
TEST_F(MainMenuSceneContextTest, PushesItsFlowWhenEnabledAndPopsItOnlyFromTheTop) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("MenuWithFlow"));
    EXPECT_EQ(trace, std::vector<std::string>{"Start"});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Elsewhere"));
    EXPECT_EQ(trace, (std::vector<std::string>{"Start", "Stop", "TearDown"}));
    std::shared_ptr<IFlowController> top;
    // TryPeek returns false on an empty stack, so the pop left nothing behind.
    EXPECT_FALSE(flowStack.TryPeek(top));

    // Left while another flow is on top (the board), the stack keeps both for the next start.
    trace.clear();
    ASSERT_TRUE(engine::SceneManager::LoadScene("MenuWithFlow"));
    struct Over : IFlowController {
        void Start() override {}
        void Stop() override {}
        void TearDown() override {}
    };
    auto over = std::make_shared<Over>();
    flowStack.Push(over);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Elsewhere"));
    // No TearDown this time: with over on top, IsTopOf is false and OnDisable does not pop.
    EXPECT_EQ(trace, (std::vector<std::string>{"Start", "Stop"}));
    ASSERT_TRUE(flowStack.TryPeek(top));
    EXPECT_EQ(top, over);
    flowStack.Pop();  // the main-menu flow is gone: its handle does nothing
}

}  // namespace
