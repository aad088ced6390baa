#include "app/ApplicationLoadingScene.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

// Stands in for the launcher until the game's own start-up scene exists: it
// only reports that the runtime came up.
class StartupMarker : public engine::Component {
  public:
    StartupMarker() { receivesFrameCalls_ = false; }
    void Start() override { engine::Log::Info("Runtime started; first scene loaded.", "ApplicationLoading"); }
};

}  // namespace

void RegisterBuiltInFirstScene() {
    if (engine::SceneManager::IsRegistered(kFirstSceneName))
        return;
    engine::SceneManager::RegisterScene(kFirstSceneName, [](engine::Scene&) {
        engine::GameObject::Create("AppLauncher")->AddComponent<StartupMarker>();
    });
}
