// The main controller as the app's one instance across scene loads.
#include "shell/main/MainController.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"

namespace {

// Checks the three duties of the single instance in one run, since each step builds on the
// controller left by the one before.
TEST(MainControllerTest, TheFirstIsTheInstanceSurvivesSceneLoadsAndASecondDestroysItself) {
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {
        engine::GameObject::Create("MainController")->AddComponent<MainController>();
    });
    engine::SceneManager::RegisterScene("Empty", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    MainController* first = MainController::instance();
    ASSERT_NE(first, nullptr);
    engine::Ref<MainController> firstRef(first);
    // Runs the "Boot" builder a second time, so a second controller is added beside the kept one.
    // The copy must be gone by the time the load returns.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Boot"));
    EXPECT_EQ(MainController::instance(), first);
    EXPECT_TRUE(firstRef) << "kept across the load";
    EXPECT_EQ(engine::FindObjectsOfType<MainController>().size(), 1u) << "the copy destroyed itself";
    // Ends the surviving controller as well, so no instance reaches a later test.
    engine::SceneManager::Reset();
    EXPECT_EQ(MainController::instance(), nullptr);
    engine::SceneManager::UnregisterScene("Boot");
    engine::SceneManager::UnregisterScene("Empty");
}

}  // namespace
