/*
 * Obtains a main controller by loading a first scene whose setup creates one, then gives it the
 * caller's locator. The scene must be registered before it is loaded, and the destructor resets
 * the scenes before removing the registration.
 */
#include "board/testing/TestMainController.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "shell/main/AppLauncher.h"
#include "shell/main/MainController.h"

TestMainController::TestMainController(Halvorn::ServiceLocator& locator) {
    // In the first scene the controller waits for the launcher instead of starting itself.
    engine::SceneManager::RegisterScene(AppLauncher::kFirstScene, [](engine::Scene&) {
        engine::GameObject::Create("MainController")->AddComponent<MainController>();
    });
    engine::SceneManager::LoadScene(AppLauncher::kFirstScene);
    controller = MainController::instance();
    if (!controller)
        throw std::logic_error("the test's main controller did not become the instance");
    // Only the locator's address is passed on, so the locator must outlive the controller's use of
    // it.
    controller->SetServiceLocator(&locator);
}

TestMainController::~TestMainController() {
    engine::SceneManager::Reset();
    engine::SceneManager::UnregisterScene(AppLauncher::kFirstScene);
}
