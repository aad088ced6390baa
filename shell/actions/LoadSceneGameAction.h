#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/SceneManager.h"
#include "state/actions/IGameAction.h"

namespace Halvorn {
class IServiceLocator;
}
namespace Halvorn::AssetManagement {
class IAssetRequest;
}

// The game action that loads a scene through the asset manager, replacing the
// loaded ones, and ends once a scene of that name has loaded; loads of other
// scenes in between leave it running.
class LoadSceneGameAction : public IGameAction {
  public:
    explicit LoadSceneGameAction(std::string sceneName);
    ~LoadSceneGameAction() override;
    LoadSceneGameAction(const LoadSceneGameAction&) = delete;
    LoadSceneGameAction& operator=(const LoadSceneGameAction&) = delete;

    // Raised once the load has been requested, with the load's request (the
    // launcher shows its progress).
    engine::Event<const std::shared_ptr<Halvorn::AssetManagement::IAssetRequest>&> StartEvent;

    // Listens for loaded scenes, asks the locator's asset manager for the load
    // and raises StartEvent with the request.
    void Start(Halvorn::IServiceLocator& serviceLocator) override;
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    const std::string& sceneName() const { return sceneName_; }

  private:
    std::string sceneName_;
    Halvorn::IServiceLocator* serviceLocator = nullptr;
};
