/*
 * Connects a scene's services to the app's locator for as long as the context lives. The stored
 * locator pointer also records that Awake passed its checks, and OnDestroy relies on that to
 * decide whether there is anything to uninstall.
 */
#include "shell/scenes/SceneContext.h"

#include "engine/scene/Scene.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "shell/main/MainController.h"

void SceneContext::Awake() {
    MainController* mainController = MainController::instance();
    if (!mainController)
        throw Halvorn::InvalidOperationException(NoMainControllerMessage);
    if (!mainController->serviceLocator())
        throw Halvorn::InvalidOperationException(NoServiceLocatorMessage);
    // Set before InstallServices, because derived contexts reach the locator through
    // serviceLocator().
    serviceLocator_ = mainController->serviceLocator();
    InstallServices();
    InjectSceneObjects();
}

void SceneContext::OnDestroy() {
    // A context that never got a locator installed nothing.
    if (serviceLocator_)
        UninstallServices();
}

void SceneContext::InjectSceneObjects() {
    engine::Scene* scene = gameObject()->scene();
    if (!scene)
        return;
    // Passes only the roots; ProvideServices is relied on to reach the objects below them.
    for (engine::GameObject* root : scene->GetRootGameObjects()) serviceLocator_->ProvideServices(*root);
}
