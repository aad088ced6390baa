#pragma once

#include "engine/scene/Component.h"

namespace Halvorn {
class ServiceLocator;
}

// The services of one game scene. When it is created it takes the app's
// locator from the main controller, lets the derived context install the
// scene's own services, then injects every object of its own scene (inactive
// ones included), so the scene's consumers find those services. When it is
// destroyed the derived context uninstalls them again.
class SceneContext : public engine::Component {
  public:
    Halvorn::ServiceLocator* serviceLocator() const { return serviceLocator_; }

    // Throws InvalidOperationException when there is no main controller or it
    // has no locator yet (a scene loaded before start-up handed one over).
    void Awake() override;
    void OnDestroy() override;

    static constexpr const char* NoMainControllerMessage =
        "A scene context needs the main controller, and there is none.";
    static constexpr const char* NoServiceLocatorMessage =
        "A scene context needs the main controller's service locator, and there is none yet.";

  protected:
    // Registers the scene's services with serviceLocator(); it may fetch
    // earlier services from it.
    virtual void InstallServices() {}
    // Unregisters what InstallServices registered.
    virtual void UninstallServices() {}
    // Gives the locator to every service consumer of this context's scene, root by root.
    void InjectSceneObjects();

  private:
    Halvorn::ServiceLocator* serviceLocator_ = nullptr;
};
