#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "foundation/locator/IServiceConsumer.h"

class View;
class ViewManager;

// Puts a UI trigger on every button of each screen as it is created: the button's name,
// "Tap" and the screen's name; the board screen's buttons get the board's trigger.
class ScreenAnalyticsTriggers : public engine::Component, public Halvorn::IServiceConsumer {
  public:
    // A later start injects again: the previous start's view manager is let go first.
    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void OnDestroy() override;
    // Lets go of the services of a start that is ending.
    void ReleaseServices();

    static void AttachTriggers(View& view);

  private:
    void Release();
    void OnViewCreated(View* view);

    // Weak: at a tear-down the view manager can go before this component lets go of it.
    engine::Ref<ViewManager> viewManager_;
    engine::Event<View*>::Id subscription_ = 0;
};
