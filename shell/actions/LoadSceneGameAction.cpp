/*
 * Asks for a scene load in Start and ends when the scene manager's shared event reports a scene of
 * the same name, whoever loaded it.
 */
#include "shell/actions/LoadSceneGameAction.h"

#include "foundation/assets/IAssetManager.h"
#include "foundation/assets/IAssetRequest.h"
#include "foundation/locator/IServiceLocator.h"

LoadSceneGameAction::LoadSceneGameAction(std::string sceneName) : sceneName_(std::move(sceneName)) {}

LoadSceneGameAction::~LoadSceneGameAction() {
    // An action dropped before its scene loaded must not be called by the next load.
    while (engine::SceneManager::sceneLoaded.Remove(this, &LoadSceneGameAction::OnSceneLoaded)) {
    }
}

void LoadSceneGameAction::Start(Halvorn::IServiceLocator& locator) {
    serviceLocator = &locator;
    // Subscribed before the request, so a load that finishes within the call is still heard.
    engine::SceneManager::sceneLoaded.Add(this, &LoadSceneGameAction::OnSceneLoaded);
    auto* assetManager = locator.GetService<Halvorn::AssetManagement::IAssetManager>();
    const std::shared_ptr<Halvorn::AssetManagement::IAssetRequest> request =
        assetManager->LoadSceneAsync(sceneName_, engine::LoadSceneMode::Single);
    StartEvent(request);
}

void LoadSceneGameAction::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != sceneName_)
        return;
    // Unsubscribed first, so an end handler that loads the same scene again cannot end this action
    // twice.
    engine::SceneManager::sceneLoaded.Remove(this, &LoadSceneGameAction::OnSceneLoaded);
    EndEvent(*this);
}
