#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Halvorn {
class IServiceLocator;
}

// One of the game's long steps (loading a scene, running a tutorial, switching
// accounts, showing a notice), run by the game action queue one at a time. It
// is started with the service locator and raises EndEvent with itself exactly
// when it is done, which may be inside Start.
class IGameAction : public virtual engine::Object {
  public:
    engine::Event<IGameAction&> EndEvent;

    virtual void Start(Halvorn::IServiceLocator& serviceLocator) = 0;
};
