// The scene-load action: asks the asset manager, hands out the request, and
// ends only on a scene of its own name.
#include "shell/actions/LoadSceneGameAction.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/actions/GameActionQueue.h"
#include "shell/testing/FakeAssets.h"

namespace {

// Scenes are registered with empty builders, so a test can load them by name without content. The
// registrations are static and are taken back in TearDown, or they would carry over into the next
// test.
class LoadSceneGameActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"MainMenu", "Other"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        locator.Register(&assetManager);
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        for (const char* name : {"MainMenu", "Other"}) engine::SceneManager::UnregisterScene(name);
    }

    // Declared before the locator, which is given its address, and so destroyed after it.
    ShellTesting::FakeAssetManager assetManager;
    Halvorn::ServiceLocator locator;
};

TEST_F(LoadSceneGameActionTest, AsksForASingleLoadAndEndsOnlyWhenItsSceneHasLoaded) {
    GameActionQueue queue(locator);
    auto action = std::make_shared<LoadSceneGameAction>("MainMenu");
    std::vector<Halvorn::AssetManagement::IAssetRequest*> started;
    action->StartEvent.Add([&](const std::shared_ptr<Halvorn::AssetManagement::IAssetRequest>& request) {
        started.push_back(request.get());
    });
    int ends = 0;
    action->EndEvent.Add([&](IGameAction&) { ++ends; });
    queue.EnqueueGameAction(action);
    // Starts the action, which only records a request in the fake asset manager. No scene loads
    // until the test calls LoadScene itself.
    queue.Update();

    ASSERT_EQ(assetManager.sceneLoads.size(), 1u);
    EXPECT_EQ(assetManager.sceneLoads[0].name, "MainMenu");
    EXPECT_EQ(assetManager.sceneLoads[0].mode, engine::LoadSceneMode::Single);
    // The listener must get the very request the asset manager returned, so the pointers are
    // compared.
    EXPECT_EQ(started, std::vector<Halvorn::AssetManagement::IAssetRequest*>{
                           assetManager.sceneLoads[0].request.get()});

    engine::SceneManager::LoadScene("Other");
    EXPECT_EQ(ends, 0) << "a scene of another name is ignored";
    EXPECT_EQ(queue.currentGameAction(), action);
    engine::SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(queue.currentGameAction(), nullptr);
    // Loading the scene a second time would raise the count to 2 if the handler were still there.
    engine::SceneManager::LoadScene("MainMenu");
    EXPECT_EQ(ends, 1) << "it stopped listening once it ended";
}

TEST_F(LoadSceneGameActionTest, AnActionDroppedBeforeItsSceneLoadedIsNotCalledByTheLoad) {
    {
        // Lives on the stack without a queue, so leaving the block destroys it while it still
        // waits for its scene.
        LoadSceneGameAction action("MainMenu");
        action.Start(locator);
    }
    // The result shows that the load really happened, so the handler's absence was put to the
    // test.
    EXPECT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
}

}  // namespace
