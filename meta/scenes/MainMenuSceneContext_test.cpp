// The main-menu scene's context registers the rewards queue and the three rewardlet managers
// for the scene's lifetime, before the scene's objects receive their services.
#include "meta/scenes/MainMenuSceneContext.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "foundation/locator/ServiceLocator.h"
#include "meta/rewardlets/ConsumableRewardletsManager.h"
#include "meta/rewardlets/MainMenuRewardletsManager.h"
#include "meta/rewardlets/OrdersRewardletsManager.h"
#include "meta/rewardlets/RewardsQueue.h"
#include "shell/main/MainController.h"

namespace {

class MainMenuSceneContextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {
            engine::GameObject::Create("MainController")->AddComponent<MainController>();
        });
        engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {
            MainMenuSceneContext::AddTo(*engine::GameObject::Create("MainMenu"));
        });
        engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
        ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
        MainController::instance()->SetServiceLocator(&locator);
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        for (const char* name : {"Boot", "Menu", "Elsewhere"}) engine::SceneManager::UnregisterScene(name);
    }

    Halvorn::ServiceLocator locator;
};

TEST_F(MainMenuSceneContextTest, RegistersTheQueueAndTheManagersWhileTheSceneIsLoaded) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Menu"));
    auto* queue = locator.GetServiceOrDefault<RewardsQueue>();
    auto* home = locator.GetServiceOrDefault<MainMenuRewardletsManager>();
    ASSERT_NE(queue, nullptr);
    ASSERT_NE(home, nullptr);
    EXPECT_NE(locator.GetServiceOrDefault<OrdersRewardletsManager>(), nullptr);
    EXPECT_NE(locator.GetServiceOrDefault<ConsumableRewardletsManager>(), nullptr);
    EXPECT_EQ(home->rewardsQueue, queue) << "the managers were given their services after the install";

    ASSERT_TRUE(engine::SceneManager::LoadScene("Elsewhere"));
    EXPECT_EQ(locator.GetServiceOrDefault<RewardsQueue>(), nullptr);
    EXPECT_EQ(locator.GetServiceOrDefault<MainMenuRewardletsManager>(), nullptr);
    EXPECT_EQ(locator.GetServiceOrDefault<OrdersRewardletsManager>(), nullptr);
    EXPECT_EQ(locator.GetServiceOrDefault<ConsumableRewardletsManager>(), nullptr);
}

}  // namespace
