#pragma once

#include "engine/scene/Component.h"

namespace Halvorn {
class ServiceLocator;
}

// The owner of the game's services for one app start: a persistent singleton
// component of the first scene. Components that are not injected reach the
// services through MainController::instance()->serviceLocator().
class MainController : public engine::Component {
  public:
    ~MainController() override;

    // The one live controller, or null.
    static MainController* instance() { return instance_; }

    // The locator of this app start; null until the launcher hands it over.
    Halvorn::ServiceLocator* serviceLocator() const { return serviceLocator_; }
    void SetServiceLocator(Halvorn::ServiceLocator* serviceLocator) { serviceLocator_ = serviceLocator; }

    // A second controller destroys its own object at once; the first one
    // survives scene loads and becomes the instance.
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline MainController* instance_ = nullptr;
    Halvorn::ServiceLocator* serviceLocator_ = nullptr;
};
